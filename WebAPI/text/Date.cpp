#include <WebAPI/platform/PerThread.h>
#include <WebAPI/text/Date.h>

#include <unicode/gregocal.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <limits>
#include <locale>
#include <memory>
#include <sstream>

namespace Corvane::Date {
namespace {

std::unique_ptr<icu::SimpleDateFormat> makeFormatter(std::string_view pattern) {
    const icu::Locale neutral("en_US_POSIX");
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(neutral, status);
    calendar.setGregorianChange(std::numeric_limits<UDate>::lowest(), status);  // Never Julian.

    auto formatter = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8(pattern),
                                                             neutral, status);
    formatter->setCalendar(calendar);
    formatter->setLenient(false);
    return formatter;
}

/// The device's offset from UTC at that instant, in milliseconds. The C library is asked because
/// ICU finds the zone only once, and only by name.
std::int32_t localOffset(TimePoint date) {
    const auto time = static_cast<std::time_t>(
        std::chrono::floor<std::chrono::seconds>(date).time_since_epoch().count());
    std::tm local{};
    tzset();
    return localtime_r(&time, &local) ? static_cast<std::int32_t>(local.tm_gmtoff * 1000) : 0;
}

/// Making a formatter costs as much as seven parses, so each thread keeps its last one.
const icu::SimpleDateFormat& formatterFor(std::string_view pattern, std::int32_t offset) {
    struct Kept {
        std::string pattern;
        std::unique_ptr<icu::SimpleDateFormat> formatter;
    };
    auto& [lastPattern, formatter] = perThread<Kept>();
    if (!formatter || pattern != lastPattern) {
        formatter = makeFormatter(pattern);
        lastPattern = pattern;
    }
    formatter->adoptTimeZone(new icu::SimpleTimeZone(offset, u"device"));
    return *formatter;
}

/// Whether the pattern is just separators and padded numbers, so that a date has only one spelling.
bool isFixedWidth(std::string_view pattern) {
    constexpr auto numbers =
        std::to_array<std::string_view>({"yyyy", "MM", "dd", "HH", "mm", "ss", "SSS"});
    constexpr std::string_view separators = " -/:.";
    while (!pattern.empty()) {
        const std::string_view field = pattern.substr(0, pattern.find_first_not_of(pattern[0]));
        const bool isSeparator = separators.find(field[0]) != std::string_view::npos;
        if (!isSeparator && std::ranges::find(numbers, field) == numbers.end()) return false;
        pattern.remove_prefix(field.size());
    }
    return true;
}

std::optional<TimePoint> fromMilliseconds(double milliseconds) {
    const bool fits = std::abs(milliseconds) < 0x1p63;  // False for NaN too.
    if (!fits) return std::nullopt;
    return TimePoint(std::chrono::milliseconds(std::llround(milliseconds)));
}

std::optional<TimePoint> parse(const icu::UnicodeString& characters, std::string_view format,
                               std::int32_t offset) {
    icu::ParsePosition position;
    const icu::SimpleDateFormat& formatter = formatterFor(format, offset);
    const UDate date = formatter.parse(characters, position);
    if (position.getIndex() != characters.length()) return std::nullopt;

    // Even at its strictest ICU takes "NaN", "1E1" or an overflowing number for a field.
    icu::UnicodeString spelling;
    if (isFixedWidth(format) && formatter.format(date, spelling) != characters) return std::nullopt;
    return fromMilliseconds(date);
}

}  // namespace

std::optional<TimePoint> stringToDate(std::string_view text, std::string_view format) {
    if (text.empty()) return std::nullopt;
    const auto characters = icu::UnicodeString::fromUTF8(text);
    // The offset depends on the date, so guess, as `mktime` does: UTC, then one side of a change of
    // the clocks, then the other. No guess holds for a time that the clocks skip.
    std::int32_t offset = 0;
    for (int guess = 0; guess < 3; ++guess) {
        const auto date = parse(characters, format, offset);
        if (!date) break;
        const std::int32_t actual = localOffset(*date);
        if (actual == offset) return date;
        offset = actual;
    }
    return std::nullopt;
}

std::string toString(TimePoint date, std::string_view format) {
    icu::UnicodeString characters;
    formatterFor(format, localOffset(date))
        .format(static_cast<UDate>(date.time_since_epoch().count()), characters);
    std::string text;
    return characters.toUTF8String(text);
}

std::optional<TimePoint> timeIntervalSince1970(std::string_view text) {
    // libc++ has no `from_chars` for a `double`, and its streams would take "0x10" and "inf".
    if (text.find_first_not_of("0123456789+-.eE") != std::string_view::npos) return std::nullopt;
    std::istringstream stream{std::string(text)};
    stream.imbue(std::locale::classic());
    double milliseconds = 0;
    if (!(stream >> milliseconds) || !stream.eof()) return std::nullopt;
    return fromMilliseconds(milliseconds);
}

}  // namespace Corvane::Date
