#pragma once

#include <tests/server/Messages.h>
#include <tests/server/World.h>

/// What the member server tells about the application and its cities.
namespace StandIn::Discovery {

/// Refuses an unknown id.
const World::City& findCity(const std::string& id);

Reply systemInfo();
Reply cityList(const std::string& business);
Reply cityBaseInfo(const World::City& city, const std::string& host);

}  // namespace StandIn::Discovery
