/*
 * Builds what the gateway tests compare against. A table pairs each call on the facade with the
 * message it sends, the kind of access it needs and the fields expected in the request. The other
 * helpers bring results into a form that compares directly: requests lose their token and sign,
 * output is narrowed to one kind of entry, and stations from the library and from the test world
 * become equal lists.
 */
#include <tests/Ryvelcore/City.h>

namespace City {

void CityTest::loadCity() {
    // Waiting for the answer puts the request into the server's record before that is cleared.
    // Otherwise it could arrive later and be counted among the test's own.
    bikes->getBikeBusinessStatus().get();
    server.clearRequests();
}

// Nothing is sent while the table is built; a request goes out when a test calls an entry's start.
// The lambdas capture by copy, so the station and the order live as long as the entries that use
// them.
std::vector<GatewayOperation> operationsOf(const Bikes& bikes) {
    using enum GatewayOperation::Kind;
    // Made by hand, so no query has to run first. Its number, 1002, is what posinfo must send as
    // pointid.
    const auto station = std::make_shared<BikeStation>(bikes->service(), "name", "1002", "0", "0");
    const auto order = std::make_shared<PayOrder>(bikes->service(), "o-1");
    // A row without fields expects none besides token and sign. Rows can also list fields that the
    // call does not pass: records and getorders are called without arguments, so they pin the
    // defaults of start 0, ten entries and empty filters, and request pins terminalType 03 and
    // requestType 0.
    return {
        {"cityinfo", Public, [=] { return bikes->getBikeBusinessStatus(); }},
        {"nearstationstatus",
         Public,
         [=] { return bikes->queryNearStations("30.27", "120.15", "500"); },
         {{"lat", "30.27"}, {"lon", "120.15"}, {"len", "500"}}},
        {"query", Public, [=] { return bikes->queryStations("广场"); }, {{"name", "广场"}}},
        {"status",
         Public,
         [=] { return bikes->getStationStatus("1001"); },
         {{"stationId", "1001"}}},
        {"posinfo", Public, [=] { return station->loadParkingInfo(); }, {{"pointid", "1002"}}},

        {"bizinfo", MemberQuery, [=] { return bikes->getUserRentalStatus(); }},
        {"records",
         MemberQuery,
         [=] { return bikes->queryRentalRecorders(); },
         {{"beginindex", "0"},
          {"retcount", "10"},
          {"starttime", ""},
          {"endtime", ""},
          {"featurecode", ""}}},
        {"getorders",
         MemberQuery,
         [=] { return bikes->queryPayOrders(); },
         {{"ordertype", ""}, {"orderstatus", ""}, {"start", "0"}, {"limit", "10"}}},

        {"enabletrade", MemberAction, [=] { return bikes->enabletrade(); }},
        {"disabletrade", MemberAction, [=] { return bikes->disabletrade(); }},
        {"request",
         MemberAction,
         [=] { return bikes->rentalBike("1001", "003"); },
         {{"terminalType", "03"}, {"requestType", "0"}, {"siteNum", "1001"}, {"parkNum", "003"}}},
        {"checkOrderStatus",
         MemberAction,
         [=] { return order->checkOrder(); },
         {{"orderId", "o-1"}}},
        {"getcharge",
         MemberAction,
         [=] { return order->getPayCharge(PayChargeChannel::wx); },
         {{"orderId", "o-1"}, {"channel", "wx"}}},
    };
}

// Works on a copy, so the recorded request keeps its token and sign. Erasing a name that is absent
// does nothing, so public messages need no case of their own.
Fields argumentsOf(const StandIn::Request& request) {
    Fields fields = request.fields;
    fields.erase("accessToken");
    fields.erase("sign");
    return fields;
}

// Filters a copy and keeps the order; the collected output itself stays as it was.
Texts startingWith(std::string_view start, const Collected<std::string>& output) {
    Texts entries = output.all();
    std::erase_if(entries, [&](const std::string& entry) { return !entry.starts_with(start); });
    return entries;
}

// The order of the fields must match the overload for World::Station, as tests can only compare
// the two lists place by place.
std::vector<OptionalText> identityOf(const BikeStation& station) {
    return {station.number, station.name, station.lon, station.lat, station.address};
}

std::vector<OptionalText> identityOf(const World::Station& station) {
    return {station.number, station.name, station.lon, station.lat, station.address};
}

// Keeps the order of the stations, so a comparison also covers how they are sorted. A station must
// have a number, since value() offers no substitute for a missing one.
Texts numbersOf(const std::vector<BikeStationPtr>& stations) {
    Texts numbers;
    for (const BikeStationPtr& station : stations) numbers.push_back(station->number.value());
    return numbers;
}

}  // namespace City
