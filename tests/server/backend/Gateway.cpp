/*
 * Maps each gateway message to a station lookup or to an operation on the member's account in that
 * city. Accounts are created on first use and kept for the life of the gateway.
 */
#include <tests/server/backend/Gateway.h>
#include <tests/server/backend/Stations.h>

#include <stdexcept>

namespace StandIn {
namespace {

Reply cityInfo(const World::City& city) {
    return {.fields = {{"openmoney", city.tradeMoney},
                       {"cityname", city.name},
                       {"carriername", city.carrierName}}};
}

}  // namespace

Gateway::Gateway() {
    // Members are seeded in one city only; elsewhere they start with a new account like everybody
    // else.
    for (const World::Member& member : {World::alice, World::bob}) {
        accountOf(World::lakeside, member.userId).seed(member.figures);
    }
}

Reply Gateway::answer(const World::City& city, const Request& request) {
    const std::string& message = request.message;
    const Fields& fields = request.fields;
    // Finds the station whose number is in the given field, which is named differently from
    // message to message.
    const auto station = [&](const char* field) { return Stations::find(city, fields.at(field)); };

    if (message == "cityinfo") return cityInfo(city);
    if (message == "nearstationstatus") return Stations::nearby(city);
    if (message == "query") return Stations::named(city, fields.at("name"));
    if (message == "status") return Stations::status(station("stationId"));
    if (message == "posinfo") return Stations::docks(station("pointid"));

    // Messages that concern no member must be answered above, as this line creates an account for
    // whatever member id it gets.
    Account& account = accountOf(city, request.member);
    if (message == "bizinfo") return account.reportStatus();
    if (message == "enabletrade") return account.openTrade();
    if (message == "disabletrade") return account.closeTrade();
    if (message == "request") return account.rent(station("siteNum"), fields.at("parkNum"));
    if (message == "records") return account.listRides(fields);
    if (message == "getcharge") return account.pay(fields.at("orderId"), fields.at("channel"));
    if (message == "checkOrderStatus") return account.checkOrder(fields.at("orderId"));
    if (message == "getorders") return account.listOrders(fields);
    // Not a Refusal, so Backend::answer() does not turn it into a reply.
    throw std::logic_error("the gateway has no answer to " + message);
}

Account& Gateway::accountOf(const World::City& city, const std::string& userId) {
    // The name is both the key and the start of the order ids, as in "101-u1001". An existing
    // account is returned untouched.
    const std::string name = city.id + "-" + userId;
    return accountsByName_.try_emplace(name, city, name).first->second;
}

}  // namespace StandIn
