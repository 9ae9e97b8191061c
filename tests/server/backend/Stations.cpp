/*
 * Answers questions about a city's stations from the World data, where each dock is a string that
 * ends in its state. Counting bicycles and checking a dock both work on that last character. The
 * list replies differ in depth: nearby gives the full status fields of each station, named only
 * those that identify it. A failed lookup throws a Refusal, whereas a search by name without a
 * match gives an empty list.
 */
#include <tests/server/backend/Lists.h>
#include <tests/server/backend/Stations.h>
#include <tests/server/wire/Refusal.h>

#include <algorithm>

namespace StandIn::Stations {
namespace {

// A dock string is the dock's name followed by one of these digits: for a dock 07, "071" means
// that it holds a bicycle and "070" that it does not.
constexpr char withBicycle = '1';
constexpr char withoutBicycle = '0';

std::string countDocks(const World::Station& station, char state) {
    return std::to_string(std::ranges::count_if(
        station.docks, [&](const std::string& dock) { return dock.ends_with(state); }));
}

Fields identityOf(const World::Station& station) {
    return {{"number", station.number},
            {"name", station.name},
            {"lon", station.lon},
            {"lat", station.lat},
            {"address", station.address}};
}

}  // namespace

const World::Station& find(const World::City& city, const std::string& number) {
    for (const World::Station& station : city.stations) {
        if (station.number == number) return station;
    }
    throw Refusal{Code::unknownStation, "no such station"};
}

// Tries the name with each state in turn: for dock 07 it looks for "070", then for "071". If
// neither is there, the station has no such dock.
void checkHasBicycle(const World::Station& station, const std::string& dock) {
    const auto is = [&](char state) { return std::ranges::count(station.docks, dock + state) > 0; };
    if (is(withoutBicycle)) throw Refusal{Code::emptyDock, "no bicycle in this dock"};
    if (!is(withBicycle)) throw Refusal{Code::unknownDock, "no such dock"};
}

Reply nearby(const World::City& city) {
    std::vector<Fields> entries;
    for (const World::Station& station : city.stations) entries.push_back(status(station).fields);
    return listOf(std::move(entries));
}

Reply named(const World::City& city, const std::string& partOfName) {
    std::vector<Fields> entries;
    for (const World::Station& station : city.stations) {
        // Case matters, and an empty partOfName is found in every name, so it lists all stations.
        if (station.name.find(partOfName) != std::string::npos) {
            entries.push_back(identityOf(station));
        }
    }
    return listOf(std::move(entries));
}

Reply status(const World::Station& station) {
    Reply reply{.fields = {{"status", World::stationStatus},
                           {"updatetime", World::stationUpdateTime},
                           {"totalcount", std::to_string(station.docks.size())},
                           {"rentcount", countDocks(station, withBicycle)},
                           {"restorecount", countDocks(station, withoutBicycle)}}};
    reply.fields.merge(identityOf(station));
    return reply;
}

Reply docks(const World::Station& station) {
    std::string list;
    for (const std::string& dock : station.docks) list += (list.empty() ? "" : ",") + dock;
    return {.fields = {{"posinfos", list}}};
}

}  // namespace StandIn::Stations
