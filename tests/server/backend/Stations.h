#pragma once

#include <tests/server/Messages.h>
#include <tests/server/World.h>

/// What a gateway tells about its stations.
namespace StandIn::Stations {

/// Refuses an unknown number.
const World::Station& find(const World::City& city, const std::string& number);
/// Refuses a dock that is unknown or empty.
void checkHasBicycle(const World::Station& station, const std::string& dock);

/// The cities are small: every station is near, wherever the client stands.
Reply nearby(const World::City& city);
Reply named(const World::City& city, const std::string& partOfName);
Reply status(const World::Station& station);
Reply docks(const World::Station& station);

}  // namespace StandIn::Stations
