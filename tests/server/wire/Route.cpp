#include <tests/server/wire/Route.h>

#include <algorithm>

namespace StandIn {
namespace {

const World::City* cityAt(const std::string& base) {
    for (const World::City& city : World::cities) {
        if (base == city.defaultBase ||
            std::ranges::count(city.accessPoints, base, &World::AccessPoint::base) > 0) {
            return &city;
        }
    }
    return nullptr;
}

}  // namespace

Route findRoute(const std::string& path) {
    for (const MessageFormat& format : messageFormats()) {
        if (!path.ends_with(format.path)) continue;
        const std::string base = path.substr(0, path.size() - format.path.size());
        const World::City* city = cityAt(base);
        const bool isServed =
            format.path.starts_with("/tarvex/") ? city != nullptr : base == World::memberServerBase;
        return {base, isServed ? &format : nullptr, city};
    }
    return {};
}

}  // namespace StandIn
