/*
 * Converts points in time to text and back, mostly checking both directions against one table. The
 * fixture puts the process in the Shanghai zone, and a test may change TZ midway because each call
 * has to follow its current value. Other tests hold parsing to whole, existing dates and let
 * threads alternate between patterns. Child processes serve for what is settled once per process,
 * such as ICU's default locale, and for work during exit.
 */
#include <WebAPI/text/Date.h>
#include <tests/support/Child.h>
#include <tests/support/Threads.h>

#include <gtest/gtest.h>
#include <unicode/locid.h>

namespace Corvane {
namespace {

using namespace std::chrono;

/// 14:07:09 in Shanghai.
constexpr Date::TimePoint instant = sys_days(2026y / March / 5) + 6h + 7min + 9s;

class Dates : public testing::Test {
protected:
    Dates() { setenv("TZ", "Asia/Shanghai", 1); }
};

TEST_F(Dates, AreInTheTimeZoneOfTheDevice) {
    EXPECT_EQ(Date::toString(instant), "2026-03-05 14:07:09");
    EXPECT_EQ(Date::stringToDate("2026-03-05 14:07:09"), instant);
}

TEST_F(Dates, FollowEveryFormOfZoneThatTheSystemKnowsAtEachCall) {
    constexpr Date::TimePoint summer = instant + days(122);
    // Clocks go from 03:00 back to 02:00 at this instant, so 02:00 to 02:59 occurs twice. 61
    // minutes earlier it is 01:59, the last minute that is not ambiguous.
    constexpr Date::TimePoint autumnChange = sys_days(2026y / October / 25) + 1h;
    // POSIX zones count westward, so CET-1 is one hour ahead of UTC. Summer time runs from the
    // last Sunday of March to the last Sunday of October at 03:00.
    const char* centralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
    const std::tuple<const char*, Date::TimePoint, const char*> cases[] = {
        {"UTC", instant, "2026-03-05 06:07:09"},
        {":/usr/share/zoneinfo/Asia/Tokyo", instant, "2026-03-05 15:07:09"},
        {"<+08>-8", instant, "2026-03-05 14:07:09"},
        {"IST-5:30", instant, "2026-03-05 11:37:09"},
        {"America/New_York", summer, "2026-07-05 02:07:09"},
        {centralEurope, instant, "2026-03-05 07:07:09"},
        {centralEurope, summer, "2026-07-05 08:07:09"},
        {centralEurope, autumnChange - 61min, "2026-10-25 01:59:00"},
        {centralEurope, autumnChange + 30min, "2026-10-25 02:30:00"},  // The later of two.
    };
    for (const auto& [zone, date, text] : cases) {
        setenv("TZ", zone, 1);
        EXPECT_EQ(Date::toString(date), text) << zone;
        EXPECT_EQ(Date::stringToDate(text), date) << zone;
    }
    // TZ still holds the Central European rule from the last case, under which 02:00 jumps to
    // 03:00 on that day.
    EXPECT_FALSE(Date::stringToDate("2026-03-29 02:30:00")) << "the clocks skip that hour";
}

TEST_F(Dates, FollowThePatternOfEachCallOnEveryThread) {
    const std::pair<const char*, const char*> cases[] = {
        {"yyyyMMddHHmmss", "20260305140709"},
        {"yyyy年M月d日 H:m:s", "2026年3月5日 14:7:9"},
        {"d MMMM yyyy, h:mm:ss a", "5 March 2026, 2:07:09 PM"},
    };
    // Every thread switches patterns at each step, so a formatter that is kept for reuse must not
    // answer with the pattern of an earlier call.
    Support::onThreads(4, [&](int) {
        for (const auto& [pattern, text] : cases) {
            EXPECT_EQ(Date::toString(instant, pattern), text);
            EXPECT_EQ(Date::stringToDate(text, pattern), instant) << text;
        }
    });
}

TEST_F(Dates, AZoneInOneTextDoesNotCarryOverToTheNextCall) {
    const char* pattern = "yyyy-MM-dd HH:mm:ss Z";
    // 07:07:09 at +0100 is 06:07:09 UTC, the same instant. A calendar that kept the parsed zone
    // would make the next call print +0100.
    EXPECT_EQ(Date::stringToDate("2026-03-05 07:07:09 +0100", pattern), instant);
    EXPECT_EQ(Date::toString(instant, pattern), "2026-03-05 14:07:09 +0800");
}

TEST_F(Dates, OnlyAWholeAndExistingDateIsRead) {
    // A calendar that changes from Julian to Gregorian in 1582 skips 10 October, so this date
    // needs a purely Gregorian one.
    for (const char* text : {"2024-02-29 00:00:00", "1582-10-10 12:00:00", "9999-12-31 23:59:59"}) {
        EXPECT_EQ(Date::toString(Date::stringToDate(text).value()), text);
    }
    // Lenient parsing would accept many of these, reading 1E1 as 10 or turning 29 February 2026
    // into 1 March. The long year is 2^32 + 2026 and would wrap to 2026 in 32 bits.
    for (const char* text : {
             "",
             "2026-03-05",
             "2026/03/05 14:07:09",
             "2026-02-29 14:07:09",
             "2026-03-05 24:00:00",
             "2026-03-05 14:07:09.0",
             " 2026-03-05 14:07:09",
             "26-03-05 14:07:09",
             "2026-Mar-05 14:07:09",
             "2026-03-05 14:07:NaN",
             "2026-03-05 14:07:1E1",
             "4294969322-03-05 14:07:09",
             "٢٠٢٦-03-05 14:07:09",
         }) {
        EXPECT_FALSE(Date::stringToDate(text)) << text;
    }
}

TEST_F(Dates, MillisecondsSince1970MustBeANumberAndNothingElse) {
    EXPECT_EQ(Date::timeIntervalSince1970("1772690829000"), instant);
    EXPECT_EQ(Date::timeIntervalSince1970("+1.5e3"), Date::TimePoint(1500ms));
    EXPECT_EQ(Date::timeIntervalSince1970("-1000"), Date::TimePoint(-1s));
    // C's strtod would take 0x10, nan and inf as numbers, and 1e30 is one, but too large for a
    // time point.
    for (const char* text :
         {"", "abc", "1000ms", "1,5", "+-1", " 1", "1 ", "1e", "0x10", "nan", "inf", "1e30"}) {
        EXPECT_FALSE(Date::timeIntervalSince1970(text)) << text;
    }
}

CHILD_PROCESS(convertsDatesUnderLocale) {
    // Must come before ICU first determines its default locale, which it then keeps; the next line
    // checks that it took effect.
    setenv("LC_ALL", argument.c_str(), 1);
    ASSERT_EQ(icu::Locale::getDefault().getName(), argument);

    EXPECT_EQ(Date::toString(instant), "2026-03-05 14:07:09");
    EXPECT_EQ(Date::stringToDate("2026-03-05 14:07:09"), instant);
}

// Thai dates, for example, use the Buddhist calendar by default, in which 2026 is the year 2569.
TEST_F(Dates, StayGregorianWithAsciiDigitsUnderAThaiOrArabicLocale) {
    for (const char* locale : {"th_TH", "ar_EG", "ar_SA"}) {
        EXPECT_TRUE(Support::runInChild("convertsDatesUnderLocale", locale)) << locale;
    }
}

// The first call creates whatever the formatting keeps, and the handler then runs after the main
// thread's thread-local objects are destroyed.
CHILD_PROCESS(formatsADateWhileExiting) {
    const auto format = [] {
        if (Date::toString(instant) != "2026-03-05 14:07:09") std::abort();
    };
    format();
    std::atexit(format);
}

TEST_F(Dates, StillWorkInAnExitHandler) {
    EXPECT_TRUE(Support::runInChild("formatsADateWhileExiting"));
}

}  // namespace
}  // namespace Corvane
