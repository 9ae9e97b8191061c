/*
 * Tracks one member's trade with one city as a state code, running totals and two growing lists.
 * openTrade() leads to opening, pay() to valid, rent() to riding, and reportStatus() ends the ride
 * and leads back to valid, from where closeTrade() ends the trade. Deposits, fares and refunds are
 * all recorded through addOrder(), and a ride refers to its fare by order id. Nothing here locks,
 * so callers must take turns.
 */
#include <tests/server/backend/Account.h>
#include <tests/server/backend/Clock.h>
#include <tests/server/backend/Lists.h>
#include <tests/server/backend/Stations.h>

#include <set>

namespace StandIn {

struct Account::OrderKind {
    const char* type;
    const char* subject;
    const char* firstStatus;

    static const OrderKind deposit, fare, refund;
};

namespace {

constexpr const char* unpaid = "1";
constexpr const char* paid = "3";
// Every ride counts as this long, whatever its recorded times say; only the seeded ride, 08:00 to
// 08:25, really lasts it.
constexpr int rideMinutes = 25;
constexpr int rideFare = 2;
const std::set<std::string> channels{"wx", "alipay", "bfb", "jdpay_wap", "upacp"};

// Totals are kept as decimal text, so "150" with -2 becomes "148".
void add(std::string& figure, int amount) {
    figure = std::to_string(std::stoi(figure) + amount);
}

/// A time in the form that requests use, which sorts as text.
std::string digitsOf(std::string time) {
    // "2024-05-01 08:00:00" becomes "20240501080000": fixed width with the year first, so
    // comparing texts compares times.
    std::erase_if(time, [](char character) { return character < '0' || character > '9'; });
    return time;
}

}  // namespace

// Only a deposit starts unpaid and waits for pay(); fares and refunds are settled when they are
// created.
const Account::OrderKind Account::OrderKind::deposit{"1", "开通押金", unpaid};
const Account::OrderKind Account::OrderKind::fare{"2", "租车费用", paid};
const Account::OrderKind Account::OrderKind::refund{"3", "退还押金", paid};

// Goes through the normal ride steps so that the ride and its fare order exist, and skips the
// check for a valid account. The figures must be set last, because endRide() has just changed
// them.
void Account::seed(const World::Figures& figures) {
    startRide(city_.stations.front(), "001", World::pastRideStart);
    endRide(World::pastRideEnd);
    figures_ = figures;
}

// Asking again while the deposit is unpaid yields the same order instead of a second one. It is
// still the last order then, since renting and closing are refused in that state.
Reply Account::openTrade() {
    if (state_ == Code::accountNew || state_ == Code::accountClosed) {
        addOrder(OrderKind::deposit, city_.tradeMoney, now());
        state_ = Code::accountOpening;
    }
    if (state_ != Code::accountOpening) throw Refusal{state_, "trade is already open"};
    return {.fields = {{"bizstatus", state_},
                       {"orderid", orders_.back().at("orderid")},
                       {"orderno", orders_.back().at("orderno")}}};
}

// The refund order has to take the balance before it is cleared. The other totals survive, and
// openTrade() may follow with a new deposit.
Reply Account::closeTrade() {
    requireValid();
    addOrder(OrderKind::refund, figures_.money, now());
    figures_.money = "0";
    state_ = Code::accountClosed;
    return {.fields = {{"bizstatus", state_}}};
}

// The dock is checked before the account, and both before anything is recorded.
Reply Account::rent(const World::Station& station, const std::string& dock) {
    Stations::checkHasBicycle(station, dock);
    requireValid();
    startRide(station, dock, now());
    return {.fields = {{"bizstatus", state_}, {"orderid", rides_.back().at("orderid")}}};
}

// The reply is built before the ride ends, so it still shows riding and the old totals. With money
// "150" and useTimes "7", the first report after renting says just that, and the next one says
// "148" and "8".
Reply Account::reportStatus() {
    const bool isRiding = state_ == Code::accountRiding;
    Reply reply{.fields = {{"bizStatus", state_},
                           {"money", figures_.money},
                           {"rentTime", isRiding ? rides_.back().at("renttime") : ""},
                           {"elapsedTime", std::to_string(isRiding ? rideMinutes : 0)},
                           {"lowcarbon", figures_.lowCarbon},
                           {"useTimes", figures_.useTimes},
                           {"sumDuration", figures_.sumDuration},
                           {"sumCost", figures_.sumCost}}};
    if (isRiding) endRide(now());
    return reply;
}

// Both bounds are inclusive and must be given as bare digits. An empty start needs no test, as no
// text sorts before it; an empty end does, as every time sorts after it.
Reply Account::listRides(const Fields& filter) const {
    std::vector<Fields> rides = rides_;
    std::erase_if(rides, [&](const Fields& ride) {
        const std::string time = digitsOf(ride.at("renttime"));
        const std::string& end = filter.at("endtime");
        return time < filter.at("starttime") || (!end.empty() && time > end);
    });
    return pageOf(rides, filter.at("beginindex"), filter.at("retcount"));
}

// The order is changed in place. Its amount replaces the balance rather than adding to it, which
// is the same here: the balance is "0" in a new account and after closing.
Reply Account::pay(const std::string& orderId, const std::string& channel) {
    Fields& order = findOrder(orderId);
    if (order.at("orderstatus") == paid) throw Refusal{Code::orderFinished, "already paid"};
    if (!channels.contains(channel)) throw Refusal{Code::chargeFailed, "no such channel"};
    order["orderstatus"] = paid;
    add(order["chargecount"], 1);
    figures_.money = order.at("ordermoney");  // Only a deposit is ever unpaid.
    state_ = Code::accountValid;
    return {.fields = {{"chargestatus", "1"}, {"chargedata", channel + ":" + orderId}}};
}

Reply Account::checkOrder(const std::string& orderId) {
    const bool isPaid = findOrder(orderId).at("orderstatus") == paid;
    return {.fields = {{"orderstatus", isPaid ? Code::orderFinished : Code::orderNew}}};
}

// The filter fields are named like the order fields, so one loop serves both. An empty value
// matches everything: type "1" with an empty status gives all deposits, paid or not.
Reply Account::listOrders(const Fields& filter) const {
    std::vector<Fields> orders = orders_;
    for (const char* name : {"ordertype", "orderstatus"}) {
        const std::string& wanted = filter.at(name);
        if (wanted.empty()) continue;
        std::erase_if(orders, [&](const Fields& order) { return order.at(name) != wanted; });
    }
    return pageOf(orders, filter.at("start"), filter.at("limit"));
}

// The refusal carries the current state as its code, so a member who is riding can be told from
// one without open trade.
void Account::requireValid() const {
    if (state_ == Code::accountRiding) throw Refusal{state_, "a bicycle is still out"};
    if (state_ != Code::accountValid) throw Refusal{state_, "trade is not open"};
}

void Account::startRide(const World::Station& station, const std::string& dock,
                        const std::string& time) {
    // The order comes first, because the ride takes its id from the last order. The fare counts as
    // paid already, but leaves the balance only in endRide().
    addOrder(OrderKind::fare, std::to_string(rideFare), time);
    rides_.push_back({{"bikeid", 'B' + station.number + dock},
                      {"hirestatus", "1"},
                      {"renttime", time},
                      {"hirestationid", station.number},
                      {"hirestationnm", station.name},
                      {"hireparkNum", dock},
                      {"money", std::to_string(rideFare)},
                      {"orderid", orders_.back().at("orderid")},
                      {"orderstatus", paid}});
    state_ = Code::accountRiding;
}

// Completes the latest ride, so there must be one. The bicycle returns to the station and dock
// where it was hired.
void Account::endRide(const std::string& time) {
    Fields& ride = rides_.back();
    ride["hirestatus"] = '2';
    ride["restoretime"] = time;
    ride["restorestationid"] = ride.at("hirestationid");
    ride["restorestationnm"] = ride.at("hirestationnm");
    ride["restoreparkNum"] = ride.at("hireparkNum");
    add(figures_.money, -rideFare);
    add(figures_.lowCarbon, 1);
    add(figures_.useTimes, 1);
    add(figures_.sumDuration, rideMinutes);
    add(figures_.sumCost, rideFare);
    state_ = Code::accountValid;
}

void Account::addOrder(const OrderKind& kind, const std::string& money, const std::string& time) {
    // Orders are never removed, so the count gives each a new number, which also keeps apart
    // orders of the same second. The first order at "2024-05-01 08:00:00" gets the orderno
    // "202405010800001".
    const std::string number = std::to_string(orders_.size() + 1);
    orders_.push_back({{"orderid", name_ + "-" + number},
                       {"orderno", digitsOf(time) + number},
                       {"subject", kind.subject},
                       {"body", city_.name + kind.subject},
                       {"ordertype", kind.type},
                       {"orderstatus", kind.firstStatus},
                       {"chargecount", "0"},
                       {"createtime", time},
                       {"ordermoney", money}});
}

// The reference points into the list and may dangle once addOrder() has appended to it.
Fields& Account::findOrder(const std::string& orderId) {
    for (Fields& order : orders_) {
        if (order.at("orderid") == orderId) return order;
    }
    throw Refusal{Code::unknownOrder, "no such order"};
}

}  // namespace StandIn
