/*
 * Builds the replies about the application, its businesses and its cities from the constants in
 * World, and keeps no state. A client can go from the list of cities to the base info of one,
 * which brings the addresses and the key for that city's gateway.
 */
#include <tests/server/backend/Discovery.h>
#include <tests/server/wire/Refusal.h>

namespace StandIn::Discovery {
namespace {

Fields summaryOf(const World::City& city) {
    return {{"cityver", city.version}, {"cityid", city.id},     {"tenantid", city.tenantId},
            {"cityname", city.name},   {"citycode", city.code}, {"carrierid", city.carrierId}};
}

}  // namespace

// The reference stays good for the whole run, since it points into the constant list of cities.
const World::City& findCity(const std::string& id) {
    for (const World::City& city : World::cities) {
        if (city.id == id) return city;
    }
    throw Refusal{Code::notFound, "no such city"};
}

Reply systemInfo() {
    return {.fields = {{"bizlistver", World::bicycleBusiness + ":3," + World::otherBusiness + ":1"},
                       {"appver", World::appId + ":" + World::appVersion + ":0"},
                       {"suminfo", "绿色出行,低碳生活"},
                       {"anncId", "42"},
                       {"title", "系统公告"},
                       {"content", "欢迎使用公共自行车"},
                       {"createTime", "2024-06-01 09:00:00"},
                       {"type", "1"}}};
}

Reply cityList(const std::string& business) {
    Reply reply{.fields = {{"citylistver", "1"}}};
    // A known business without cities gets a list version and no entries, whereas an unknown
    // business is refused.
    if (business == World::otherBusiness) return reply;
    if (business != World::bicycleBusiness) throw Refusal{Code::notFound, "no such business"};
    for (const World::City& city : World::cities) reply.entries.push_back(summaryOf(city));
    return reply;
}

Reply cityBaseInfo(const World::City& city, const std::string& host) {
    Reply reply{.fields = {{"carriername", city.carrierName},
                           {"trademoney", city.tradeMoney},
                           {"serviceinfo", World::address(host, city.defaultBase)},
                           {"exchangeKey", city.exchangeKey}}};
    // merge() would keep the existing value of a shared name, but the two sets of names have none
    // in common. The summary is the same as in cityList().
    reply.fields.merge(summaryOf(city));
    // The default address is a field of the reply, and each access point is an entry with its own
    // address and rule.
    for (const World::AccessPoint& point : city.accessPoints) {
        reply.entries.push_back({{"name", point.name},
                                 {"serviceinfo", World::address(host, point.base)},
                                 {"rule", point.rule},
                                 {"remark", point.remark}});
    }
    return reply;
}

}  // namespace StandIn::Discovery
