#pragma once

#include <tests/server/World.h>
#include <tests/server/wire/Formats.h>

namespace StandIn {

/// Where the path of a request leads.
struct Route {
    std::string base;
    const MessageFormat* format = nullptr;  ///< Null if nothing is served at the path.
    const World::City* city = nullptr;      ///< Null for the member server.
};

Route findRoute(const std::string& path);

}  // namespace StandIn
