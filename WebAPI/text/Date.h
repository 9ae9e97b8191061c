#pragma once

#include <WebAPI/Export.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

/// Dates as text. Patterns are ICU's. The time zone is the C library's at each call, and a pattern
/// shows it as an offset. The calendar is always Gregorian and the digits ASCII, whatever the
/// locale: these texts go to servers.
namespace Corvane::Date {

using TimePoint = std::chrono::sys_time<std::chrono::milliseconds>;

inline constexpr std::string_view defaultFormat = "yyyy-MM-dd HH:mm:ss";

/// Absent unless the whole text is an existing date in the pattern.
CORVANE_API std::optional<TimePoint> stringToDate(std::string_view text,
                                                  std::string_view format = defaultFormat);

CORVANE_API std::string toString(TimePoint date, std::string_view format = defaultFormat);

/// Reads the text as a number of milliseconds since 1970 UTC; absent when it is not a number.
CORVANE_API std::optional<TimePoint> timeIntervalSince1970(std::string_view text);

}  // namespace Corvane::Date
