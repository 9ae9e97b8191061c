/*
 * Gives seven different operations one shape: a mark goes in, and a promise of one text comes out.
 * Each function puts the mark into a value of the request that the caller may choose, and picks
 * the text from the reply. The table names the matching fields of the messages, so a function and
 * its row must change together.
 */
#include <tests/faults/load/MarkedCalls.h>

namespace Load {
namespace {

using namespace Host;
using namespace Ryvelcore;
using std::to_string;

// Brings the different result types down to a string. Read runs only when the result is fulfilled;
// a rejection goes on to the caller.
template <class T, class Read>
Promise<std::string> textOf(const Promise<T>& result, Read read) {
    return result.then(DispatchQueue::concurrent("host"), read);
}

Promise<std::string> stationStatus(const Bikes& bikes, int mark) {
    return textOf(bikes->getStationStatus(to_string(mark)),
                  [](const auto& station) { return station->name.value(); });
}

Promise<std::string> stationsByName(const Bikes& bikes, int mark) {
    // An empty list makes at throw instead of reading past the end.
    return textOf(bikes->queryStations(to_string(mark)),
                  [](const auto& stations) { return stations.at(0)->name.value(); });
}

Promise<std::string> rental(const Bikes& bikes, int mark) {
    return textOf(bikes->rentalBike("1001", to_string(mark)),
                  [](const auto& status) { return status->payOrder->orderId; });
}

Promise<std::string> orders(const Bikes& bikes, int mark) {
    // Here the mark is passed as a number, the position at which the list is to start.
    return textOf(bikes->queryPayOrders(std::nullopt, std::nullopt, mark),
                  [](const auto& orders) { return orders.at(0)->orderId; });
}

Promise<std::string> verificationCode(const Bikes& /*bikes*/, int mark) {
    // The result is a text already, so it needs no conversion.
    return user().getRegistVCode(World::appId, to_string(mark));
}

Promise<std::string> newMail(const Bikes& bikes, int mark) {
    return UserMail(to_string(mark), "Hello").submit(World::appId, bikes->service()->id());
}

Promise<std::string> mails(const Bikes& /*bikes*/, int mark) {
    return textOf(user().queryUserMails(mark),
                  [](const auto& mails) { return mails.at(0)->content; });
}

}  // namespace

const std::vector<MarkedCall>& markedCalls() {
    using enum MarkedCall::Server;
    using enum MarkedCall::Kind;
    // Built at the first call and constant from then on, so threads may share it. The load test
    // picks rows by position and counts on four of them needing a member; adding such a row
    // changes the number it expects.
    static const std::vector<MarkedCall> calls{
        {"status", "stationId", "name", Gateway, Anonymous, stationStatus},
        {"query", "name", "name", Gateway, Anonymous, stationsByName},
        {"request", "parkNum", "orderid", Gateway, MemberAction, rental},
        {"getorders", "start", "orderid", Gateway, MemberQuery, orders},
        {"getregistvcode", "phone", "checkcode", MemberServer, Anonymous, verificationCode},
        {"submitMail", "title", "mailid", MemberServer, MemberAction, newMail},
        {"listMail", "start", "content", MemberServer, MemberQuery, mails},
    };
    return calls;
}

}  // namespace Load
