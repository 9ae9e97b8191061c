#pragma once

#include <ctime>
#include <iomanip>
#include <sstream>
#include <string>

namespace StandIn {

/// The local time, as replies state it.
inline std::string now() {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    std::ostringstream text;
    text << std::put_time(localtime_r(&seconds, &local), "%Y-%m-%d %H:%M:%S");
    return text.str();
}

}  // namespace StandIn
