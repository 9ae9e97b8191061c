// Rules, the two selection algorithms, and where a request goes.

#include <tests/Ryvelcore/City.h>
#include <tests/support/Child.h>

#include <malloc.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <set>
#include <thread>

namespace City {
namespace {

using namespace std::chrono_literals;

#if defined(__has_feature)
constexpr bool isSanitized = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
constexpr bool isSanitized = false;
#endif

std::chrono::nanoseconds threadTime() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

std::ptrdiff_t threadCount() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), {});
}

ServiceAccessPoint withRule(OptionalText rule) {
    ServiceAccessPoint point("101");
    point.rule = std::move(rule);
    return point;
}

std::string repeated(const std::string& text, int count) {
    std::string result;
    while (count-- > 0) result += text;
    return result;
}

/// ICU reads a class's name up to its own ":]", so that this is a set of letters, and what follows
/// it is read as usual.
const std::string classNameThatHidesAProperty = "[[:L}\\p{L:]]";

/// Many alternatives, each followed by a frame of many groups, which every save copies.
const std::string stepsBehindAClassName = classNameThatHidesAProperty +
                                          "?(?:" + repeated("|", 20'000) + ")" +
                                          repeated("()", 50'000) + "y";

/// A rule that lists the stations from `first` on, each between `before` and `after`.
std::string listOf(int count, const std::string& before, const std::string& after,
                   int first = 10'001) {
    std::string rule = "none";
    for (int i = 0; i < count; ++i) rule += '|' + (before + std::to_string(first + i)) + after;
    return rule;
}

TEST(Rule, IsAnchoredAtTheStartOnlyAndIgnoresCase) {
    const struct {
        OptionalText rule;
        const char* site;
        bool matches;
    } cases[] = {
        {std::nullopt, "", true},
        {"", "123", true},
        {"12", "123", true},
        {"12", "312", false},
        {"12$", "123", false},
        {"9|12", "312", false},
        {"ab\\d", "AB1", true},
        {"\\p{Han}{2}\\d", "东区1", true},
        {"[12", "12", false},
        {"*", "1", false},
        {"+1", "1", false},
        {"\\Q\\E*", "1", false},
        {repeated("2000|", 5000) + "1001", "1001", true},
        {repeated("2[0-9]{3}|", 50) + "1[0-9]{3}", "1001", true},
    };
    for (const auto& [rule, site, matches] : cases) {
        EXPECT_EQ(withRule(rule).isMatch(site), matches) << rule.value_or("none") << " on " << site;
    }
}

TEST(Rule, OneThatWouldTakeSecondsDoesNotMatchAndIsLogged) {
    const auto output = captureOutput();
    const std::pair<const char*, std::string> cases[] = {
        {"backtracking", "(a+)+b"},
        {"a run of stars", repeated("a*", 20) + "b"},
        {"nested counted loops", "((((){999}){999}){999}){999}b"},
        {"nested look-behinds", "a*+" + repeated("(?<!.{0,40}", 8) + "b" + repeated(")", 8) + "b"},
        {"a long loop body", "(?:(?:" + repeated("\\b", 15'000) + "){999}){999}b"},
        {"slow turns of a loop", "(?:(?:" + repeated("(?<!b)", 5000) + "){999}){999}b"},
        {"counted loops that are slow to compile", repeated("b{99}|", 15'000) + "b"},
        {"sets that are slow to compile", repeated("[\\S]", 15'000)},
        {"classes", "x[" + repeated("[:Any:]", 398) + "]"},
        {"properties", repeated("x\\p{Any}", 398)},
        {"escaped ranges", repeated("x[!-\\x{10FFFF}]", 398)},
        {"ranges beyond ASCII", "(?x)" + repeated("x[! - \U0010FFFF]", 398)},
        {"negated sets within sets", repeated("x[[^0]1]", 398)},
        {"sets around a wide one",
         repeated(repeated("[x", 80) + "\\S" + repeated("]", 80), 4) + "x"},
        {"brackets that close nothing", repeated("x[]\\]\\Q]\\E\\c]\\S]", 398)},
    };
    for (std::size_t lines = 0; const auto& [name, rule] : cases) {
        // Given the time, the second alternative would match.
        EXPECT_FALSE(withRule(rule + "|a").isMatch(repeated("a", 40))) << name;
        EXPECT_EQ(startingWith("A rule was given up", output).size(), ++lines) << name;
    }
}

TEST(Rule, EveryMatchKeepsItsBoundWhateverItsStepsHide) {
    const auto output = captureOutput();
    // 65,536 paths, each through all that follows, with a look at the time every 10,000.
    const std::string forks = repeated("(?:|)", 16);
    const std::pair<const char*, std::string> rules[] = {
        {"word boundaries", forks + repeated("\\B", 20'000) + "y"},
        {"word boundaries between digits",
         forks + "\\d" + repeated(repeated("\\B", 399) + "\\d", 39) + "y"},
        {"empty quotations", forks + repeated("\\B\\Q\\E", 10'000) + "y"},
        {"free spacing", "(?x)" + forks + repeated("\\B ", 13'000) + "y"},
        {"comments", forks + repeated("\\B(?#|)", 8'000) + "y"},
        {"backreferences to an empty group", forks + "()" + repeated("\\1", 20'000) + "y"},
        {"nested alternatives",
         forks + repeated("(?:", 60) + repeated(repeated("\\B", 300) + "|)", 60) + "y"},
        {"a control character that takes a backslash",
         forks + "1[^\\c\\]" + repeated("\\B", 30'000) + "]"},
        {"a comment behind an empty quotation",
         forks + "1(\\Q\\E?#[)" + repeated("\\B", 30'000) + "]"},
        {"groups that every save copies",
         repeated("()", 30'000) + "(?:" + repeated("x|", 20'000) + "y)"},
        {"groups behind a class's name", stepsBehindAClassName},
        {"states that a counted loop piles up, each taken back through a long path",
         "(?:|1" + repeated("\\B", 250) + "X){200000}X"},
    };
    for (const auto& [name, rule] : rules) {
        const auto start = threadTime();
        EXPECT_FALSE(withRule(rule).isMatch(repeated("1", 40))) << name;
        // The match's 0.3 s, and a tenth of a second until it looks at the time.
        EXPECT_LT(threadTime() - start, 500ms) << name;
    }
}

TEST(Rule, OneThatCompilesSlowlyOnABusyPhoneIsGivenUpOnlyForTheMoment) {
    const auto output = captureOutput();
    // Its compile takes about 0.1 s of its thread's time, which gets an eightieth of one processor:
    // some eight seconds.
    cpu_set_t processor;
    CPU_ZERO(&processor);
    CPU_SET(sched_getcpu(), &processor);
    ASSERT_EQ(sched_setaffinity(0, sizeof processor, &processor), 0);
    std::atomic<bool> isBusy = true;
    std::vector<std::jthread> load;
    for (int i = 0; i < 80; ++i) {
        load.emplace_back([&] {
            while (isBusy) {
            }
        });
    }

    const ServiceAccessPoint point = withRule(repeated("x\\p{Any}", 30) + "|a");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(point.isMatch("a"));
    // The wait of three seconds, well before the compile ends.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(startingWith("A rule was given up", output).size(), 1);

    isBusy = false;
    load.clear();
    // The compile goes on, and serves a later match once it is done.
    bool matches = false;
    for (int match = 0; match < 20 && !matches; ++match) matches = point.isMatch("a");
    EXPECT_TRUE(matches);
}

CHILD_PROCESS(exitsWhileRulesCompile) {
    // This compile takes minutes, and goes on after it is given up.
    EXPECT_FALSE(withRule(repeated("[\\S]", 15'000)).isMatch("a"));
    // These end while the process exits.
    std::thread([] {
        for (int i = 0;; ++i) withRule(repeated("x\\p{Any}", 3) + std::to_string(i)).isMatch("x");
    }).detach();
}

TEST(Rule, TheProcessExitsCleanlyAndPromptlyWhileRulesCompile) {
    for (int round = 0; round < 5; ++round) {
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(Support::runInChild("exitsWhileRulesCompile"));
        // The compile would take minutes; the child waits three seconds for it, and two at exit.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
    }
}

TEST(RandomSelect, AnswersTrueAtTheDrawnPlaceAndStaysThere) {
    RandomSelect select;
    select.randomIndex = 2;

    for (const bool answer : {false, false, true, true}) {
        EXPECT_EQ(select.selectAccessPoint(withRule("never"), 3), answer);
    }
    EXPECT_EQ(select.currentIndex, 2);
}

TEST(RandomSelect, DrawsEveryPlaceAndNoOther) {
    const std::pair<long, std::set<long>> cases[] = {{0, {0}}, {1, {0}}, {3, {0, 1, 2}}};
    for (const auto& [count, places] : cases) {
        std::set<long> drawn;
        for (int draw = 0; draw < 200; ++draw) {
            RandomSelect select;
            select.selectAccessPoint(withRule(""), count);
            drawn.insert(select.randomIndex.value());
        }
        EXPECT_EQ(drawn, places);
    }
}

const std::string west = "/lakeside/west";
const std::string main = "/lakeside/main";

/// A choice's three seconds and a fifth, and ample time besides for the request on a loaded
/// machine. Without its bounds, a rental took minutes.
constexpr auto mostForARental = 10s;

class Routing : public RiderTest {
protected:
    std::string baseOfRentalAt(std::string_view site) {
        server.script("request", Reply{});
        bikes->rentalBike(site, "001").get();
        return server.lastRequest("request").base;
    }

    /// Where the rentals go once one has gone to the west, or after ten. A busy machine may pass a
    /// rule over while it compiles.
    std::string baseWithinAFewRentalsAt(std::string_view site) {
        std::string base;
        for (int rental = 0; rental < 10 && base != west; ++rental) {
            const auto start = std::chrono::steady_clock::now();
            base = baseOfRentalAt(site);
            EXPECT_LT(std::chrono::steady_clock::now() - start, mostForARental);
        }
        return base;
    }
};

TEST_F(Routing, ARentalGoesToTheFirstMatchingRuleOrElseToTheDefaultAddress) {
    EXPECT_EQ(baseOfRentalAt("1001"), "/lakeside/east");
    EXPECT_EQ(baseOfRentalAt("2001"), west);
    EXPECT_EQ(baseOfRentalAt("9001"), main);
    EXPECT_EQ(city->accessPoints().size(), 2);

    city->accessPoints().front()->rule = ".";
    EXPECT_EQ(baseOfRentalAt("2001"), "/lakeside/east");
}

/// The rules of one city, the last one at the west, and a site that only the last one takes, and
/// one that none takes.
struct RealCity {
    const char* name;
    Texts rules;
    std::string site;
    std::string otherSite;
};

/// Stations that have docks by letter, or by number, each of the `count` from `first` on.
std::string withDockLetters(int count, int first = 10'001) {
    return "^(?:" + listOf(count, "", "[A-Z]?", first) + ")$";
}

std::string withDockNumbers(int first) {
    return "^(?:" + listOf(5000, "", "(?:-[0-9]{1,2})?", first) + ")$";
}

std::vector<RealCity> realCities() {
    const std::string longNumber = repeated("1", 59);
    // ICU compiles these loops in a time that grows with the square of their number, and a
    // sanitizer's checks of its memory make that seventy times as long: past the compile's second.
    const int prefixesOfAnyLength = isSanitized ? 4000 : 12'000;
    return {
        {"stations between anchors", {listOf(2000, "^", "$")}, "12000", "99999"},
        {"stations in groups that capture", {listOf(2000, "(", ")")}, "12000", "99999"},
        {"anchored stations in groups", {listOf(2000, "(?:^", "$)")}, "12000", "99999"},
        {"stations between word boundaries", {listOf(2000, "\\b", "\\b")}, "12000", "99999"},
        {"a set of digits", {listOf(2000, "", "[0-9]$")}, "120007", "999997"},
        {"two digits", {listOf(2000, "", "\\d{2}$")}, "1200077", "9999977"},
        {"escapes in a set", {listOf(1000, "", "[\\dA-F]\\w$")}, "11000ab", "99999ab"},
        {"classes", {listOf(1000, "", "[^4][[:digit:]]\\p{Nd}$")}, "11000777", "99999777"},
        {"punctuation", {listOf(1000, "", "[-\\.][-－][:-][ -\\/]$")}, "11000.－:/", "99999.－:/"},
        {"hexadecimal digits", {listOf(1000, "", "[[:xdigit:]]$")}, "11000f", "99999f"},
        {"letters", {listOf(30, "", "[[:alpha:]]$")}, "10030z", "99999z"},
        {"districts", {listOf(1000, "", "-[东西]\\S$")}, "11000-西1", "99999-西1"},
        {"properties and ranges", {listOf(24, "", "\\p{Han}[一-龥]$")}, "10024东区", "99999东区"},
        {"eight-digit stations", {listOf(6000, "^100", "$")}, "10016000", "10026000"},
        {"prefixes", {listOf(4100, "^", "\\d{10}$")}, "141001234567890", "14100123456789"},
        {"ranges of Chinese characters", {listOf(100, "^", "[一-龥]{2}$")}, "10100东区", "10100ab"},
        {"Chinese properties", {listOf(100, "^", "\\p{Han}区$")}, "10100东区", "10100东"},
        {"endings", {listOf(2000, ".*", "$")}, longNumber + "12000", longNumber + "12001"},
        {"stations in groups", {listOf(6000, "(?:^100", "$)")}, "10016000", "10026000"},
        {"stations with a suffix", {listOf(3000, "^10", "(?:-\\d+)?$")}, "1013000-7", "1013001"},
        {"more prefixes", {listOf(5000, "^", "\\d{10}$")}, "150001234567890", "15000123456789"},
        {"an intersection of sets", {"[" + repeated("\\S&&", 15'000) + "b]"}, "b", "a"},
        {"stations with dock letters", {withDockLetters(9000)}, "19000B", "19001"},
        {"three districts with dock letters",
         {withDockLetters(2000), withDockLetters(2000, 12'001), withDockLetters(2000, 14'001)},
         "15000b",
         "16001"},
        {"prefixes of any length",
         {listOf(prefixesOfAnyLength, "", "\\d+")},
         std::to_string(10'000 + prefixesOfAnyLength) + "123",
         std::to_string(10'001 + prefixesOfAnyLength) + "123"},
        {"stations with long suffixes",
         {"^(?:" + listOf(1000, "", "-\\d{1,20}") + ")$"},
         "11000-12345678901234567890",
         "11000-123456789012345678901"},
        {"escaped characters between anchors",
         {listOf(1000, "\\A", "[\\u4e00-\\x{9FA5}]?\\z")},
         "11000东",
         "99999东"},
        {"two districts with dock numbers",
         {withDockNumbers(10'001), withDockNumbers(15'001)},
         "20000-12",
         "20000-123"},
    };
}

TEST_F(Routing, TheRulesOfRealCitiesRouteRightAtTheFirstRentalThatHasTimeAndAtEveryLaterOne) {
    loadCity();
    const Texts addresses{city->defautAccessPoint().value(),
                          city->accessPoints().front()->accessPoint.value(),
                          city->accessPoints().back()->accessPoint.value()};
    for (const auto& [name, rules, site, otherSite] : realCities()) {
        // The rules of the city before go first, as they would in a process of its own.
        city->setAccessPoints({});
        baseOfRentalAt(site);
        ServiceInfo::AccessPoints points;
        for (std::size_t rule = 0; rule < rules.size(); ++rule) {
            points.push_back(std::make_shared<ServiceAccessPoint>(withRule(rules[rule])));
            points.back()->accessPoint = addresses[addresses.size() - rules.size() + rule];
        }
        city->setAccessPoints(points);

        // Only the clock of a busy machine may pass a sound rule over, once the choice has waited
        // three seconds for it.
        const auto start = std::chrono::steady_clock::now();
        const std::string first = baseOfRentalAt(site);
        if (std::chrono::steady_clock::now() - start < 3s) {
            EXPECT_EQ(first, west) << name;
        }
        EXPECT_EQ(baseWithinAFewRentalsAt(site), west) << name;
        EXPECT_EQ(baseOfRentalAt(site), west) << name;
        EXPECT_EQ(baseOfRentalAt(otherSite), main) << name;
    }
}

TEST_F(Routing, ARentalSoonPassesOverTenRulesThatAreBrokenOrSlow) {
    loadCity();
    const ServiceAccessPointPtr westPoint = city->accessPoints().back();
    for (const std::string& rule : Texts{"[2", "(\\d+)+x|2", "x[" + repeated("[:Any:]", 398) + "]",
                                         "x[" + repeated("[:Any:]", 30) + "]"}) {
        ServiceInfo::AccessPoints points(11, std::make_shared<ServiceAccessPoint>(withRule(rule)));
        points.back() = westPoint;
        city->setAccessPoints(points);
        const std::clock_t start = std::clock();

        EXPECT_EQ(baseWithinAFewRentalsAt(repeated("2", 40)), west) << rule;

        EXPECT_LT(std::clock() - start, 10 * CLOCKS_PER_SEC) << rule;
    }
}

TEST_F(Routing, ALargeCityRoutesRightPastTenRulesThatTakeSecondsToCompile) {
    loadCity();
    const ServiceAccessPointPtr westPoint = city->accessPoints().back();
    westPoint->rule = listOf(6000, "^100", "$");
    ServiceInfo::AccessPoints points;
    for (int i = 0; i < 10; ++i) {
        const std::string costly = repeated("x\\p{Any}|", 398) + std::to_string(i);
        points.push_back(std::make_shared<ServiceAccessPoint>(withRule(costly)));
    }
    points.push_back(westPoint);
    city->setAccessPoints(points);

    EXPECT_EQ(baseWithinAFewRentalsAt("10016000"), west);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(baseOfRentalAt("10016000"), west);
    EXPECT_LT(std::chrono::steady_clock::now() - start, mostForARental);
}

TEST_F(Routing, RulesThatAreCostlyToMatchAreSoonPassedOverForGood) {
    loadCity();
    const ServiceAccessPointPtr westPoint = city->accessPoints().back();
    ServiceInfo::AccessPoints points;
    for (int i = 0; i < 20; ++i) {
        points.push_back(
            std::make_shared<ServiceAccessPoint>(withRule("(\\d+)+x" + std::to_string(i))));
    }
    points.push_back(westPoint);
    city->setAccessPoints(points);

    // Each is given up once its stopped matches have had 0.3 s of its thread's time, so all are
    // once the rentals have had 6 s of the processor's, however few each gets on a busy machine.
    const std::clock_t learning = std::clock();
    std::string base;
    while (base != west && std::clock() - learning < 10 * CLOCKS_PER_SEC) {
        const auto start = std::chrono::steady_clock::now();
        base = baseOfRentalAt(repeated("2", 40));
        EXPECT_LT(std::chrono::steady_clock::now() - start, mostForARental);
    }
    EXPECT_EQ(base, west);

    // Less of the processor's time than a single match of one of them would take.
    const std::clock_t start = std::clock();
    EXPECT_EQ(baseOfRentalAt(repeated("2", 40)), west);
    EXPECT_LT(std::clock() - start, CLOCKS_PER_SEC * 3 / 10);
}

TEST_F(Routing, RulesThatHideTheirStepsAreEachPassedOverWithinAChoice) {
    loadCity();
    const ServiceAccessPointPtr westPoint = city->accessPoints().back();
    westPoint->rule = "7\\d";
    ServiceInfo::AccessPoints points;
    for (int i = 0; i < 6; ++i) {
        points.push_back(std::make_shared<ServiceAccessPoint>(
            withRule(stepsBehindAClassName + std::to_string(i))));
    }
    points.push_back(westPoint);
    city->setAccessPoints(points);

    for (int rental = 0; rental < 6; ++rental) {
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t processorStart = std::clock();
        EXPECT_EQ(baseOfRentalAt("701"), west);
        // A choice's three seconds and a fifth, in the processor's time, however busy the machine.
        EXPECT_LT(std::clock() - processorStart, CLOCKS_PER_SEC * 32 / 10);
        EXPECT_LT(std::chrono::steady_clock::now() - start, mostForARental);
    }
}

/// Access points of one station each, from `first` on, whose rules end so, and then the west's,
/// which this gives the rule `7\d`.
ServiceInfo::AccessPoints stationsThenWest(const ServiceAccessPointPtr& westPoint, int count,
                                           int first, const std::string& end) {
    ServiceInfo::AccessPoints points;
    for (int i = 0; i < count; ++i) {
        points.push_back(
            std::make_shared<ServiceAccessPoint>(withRule("^" + std::to_string(first + i) + end)));
    }
    westPoint->rule = "7\\d";
    points.push_back(westPoint);
    return points;
}

TEST_F(Routing, AFirstRentalEndsWithinItsChoiceHoweverManyAccessPointsAReplyLists) {
    loadCity();
    const ServiceAccessPointPtr westPoint = city->accessPoints().back();
    // Two cities whose rules keep memory, the second with as many as a reply may list. The numbers
    // differ, so that no compile serves the later city.
    for (const auto& [count, first] : {std::pair{60'000, 100'000}, {100'000, 200'000}}) {
        city->setAccessPoints({});
        baseOfRentalAt("701");  // Lets the rules before go.
        city->setAccessPoints(stationsThenWest(westPoint, count - 1, first, "$"));

        // A choice's three seconds and a fifth at first, and a second once the rules are kept,
        // where a sanitizer's checks take several times as long as each step.
        const std::clock_t onceKept = CLOCKS_PER_SEC * (isSanitized ? 3 : 1);
        for (const std::clock_t mostProcessorTime : {CLOCKS_PER_SEC * 32 / 10, onceKept}) {
            const auto start = std::chrono::steady_clock::now();
            const std::clock_t processorStart = std::clock();
            baseOfRentalAt("701");
            EXPECT_LT(std::clock() - processorStart, mostProcessorTime) << count;
            EXPECT_LT(std::chrono::steady_clock::now() - start, mostForARental) << count;
        }
    }
}

TEST_F(Routing, ASoundRuleRoutesBehindAsManyRulesAsAReplyMayListThatDoNotCompile) {
    loadCity();
    // Each gives its room back once compiled, so that the budget holds them all in turn. A
    // sanitizer's checks make each step ten times as long, and a choice on a busy machine then
    // hands over only some tens of thousands.
    const int count = isSanitized ? 20'000 : 99'999;
    city->setAccessPoints(stationsThenWest(city->accessPoints().back(), count, 100'000, "$)"));

    const auto start = std::chrono::steady_clock::now();
    const std::string first = baseOfRentalAt("701");
    if (std::chrono::steady_clock::now() - start < 3s) {
        EXPECT_EQ(first, west);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, mostForARental);
    EXPECT_EQ(baseWithinAFewRentalsAt("701"), west);

    // Once all are compiled, a second of the processor's time, and three under a sanitizer.
    const std::clock_t processorStart = std::clock();
    EXPECT_EQ(baseOfRentalAt("701"), west);
    EXPECT_LT(std::clock() - processorStart, CLOCKS_PER_SEC * (isSanitized ? 3 : 1));
}

TEST_F(Routing, HundredsOfRulesThatAreSlowToCompileTakeAFewThreadsAndTheSoundOneRoutesLater) {
    loadCity();
    const ServiceAccessPointPtr westPoint = city->accessPoints().back();
    ServiceInfo::AccessPoints points;
    for (int i = 0; i < 500; ++i) {
        const std::string slow = repeated("x\\p{Any}|", 398) + std::to_string(i);
        points.push_back(std::make_shared<ServiceAccessPoint>(withRule(slow)));
    }
    points.push_back(westPoint);
    city->setAccessPoints(points);
    const auto threadsBefore = threadCount();
    std::atomic<std::ptrdiff_t> mostThreads = threadsBefore;
    std::atomic<bool> isWatching = true;
    std::jthread watcher([&] {
        while (isWatching) {
            mostThreads = std::max(mostThreads.load(), threadCount());
            std::this_thread::sleep_for(5ms);
        }
    });

    const auto start = std::chrono::steady_clock::now();
    baseOfRentalAt("2001");
    EXPECT_LT(std::chrono::steady_clock::now() - start, mostForARental);
    std::string base;
    for (int rental = 0; rental < 30 && base != west; ++rental) base = baseOfRentalAt("2001");
    EXPECT_EQ(base, west);

    isWatching = false;
    watcher.join();
    // A dozen compiles, and the sampling thread.
    EXPECT_LE(mostThreads, threadsBefore + 1 + 12) << threadsBefore << " before";
}

TEST_F(Routing, WhatTheProcessKeepsCompiledStaysWithin64MiBWhateverTheRules) {
    if (isSanitized) GTEST_SKIP() << "A sanitizer's own memory would count";
    loadCity();
    const ServiceAccessPointPtr westPoint = city->accessPoints().back();
    // The largest city that may be, a rule of 128 KiB, beside rules that each keep as much as their
    // charge allows, or more, were their sets read wrong.
    westPoint->rule = listOf(11'915, "^100", "$");
    const struct {
        const char* name;
        std::string rule;
        int count;
        std::size_t leastGivenUp;
    } kinds[] = {
        {"sets of a character", repeated("x[a]", 11'900), 16, 14},
        {"sets behind an escaped brace",
         repeated("\\N{SPACE\\x7D" + repeated("[a]", 200) + "a{1}|", 212), 16, 16},
        {"sets behind a quotation in a comment", "(?x)#\\Q\n" + repeated("[\\w]", 150), 100, 60},
        {"sets behind a set's escaped letter", "[\\k<]" + repeated("[a]", 40'000) + ">]", 16, 16},
        {"sets behind a byte that starts no character", repeated("\xF4[a]|", 25'000), 16, 16},
        {"sets behind a class's name",
         classNameThatHidesAProperty + repeated("[:Mn:]", 5000) + "q1|2", 40, 40},
        {"sets behind a property's escape that ends a range, which ICU reads as a letter",
         "[a-\\p{]" + repeated("[:Mn:]", 5000) + "q1|2", 40, 40},
    };
    const auto allocated = [] {
        const struct mallinfo2 memory = mallinfo2();
        return static_cast<double>(memory.uordblks + memory.hblkhd) / (1 << 20);
    };
    for (const auto& [name, rule, count, leastGivenUp] : kinds) {
        city->setAccessPoints({});
        baseOfRentalAt("10021915");  // Lets the rules before go.
        // First, so that the others cannot take its room.
        ServiceInfo::AccessPoints points{westPoint};
        for (int i = 0; i < count; ++i) {
            points.push_back(
                std::make_shared<ServiceAccessPoint>(withRule(rule + std::to_string(i))));
        }
        city->setAccessPoints(points);
        const std::size_t givenUpBefore = startingWith("A rule was given up", output).size();
        const double before = allocated();

        EXPECT_EQ(baseWithinAFewRentalsAt("10021915"), west) << name;
        // A station that no rule takes waits for every compile.
        EXPECT_EQ(baseOfRentalAt("99999"), main) << name;

        EXPECT_LT(allocated() - before, 64) << name;
        EXPECT_GE(startingWith("A rule was given up", output).size() - givenUpBefore, leastGivenUp)
            << name;
    }
}

TEST_F(Routing, OtherRequestsSpreadOverTheAccessPointsAndUseTheDefaultOnlyWithoutAny) {
    std::set<std::string> bases;
    for (int request = 0; request < 50; ++request) {
        bikes->getStationStatus("1001").get();
        bases.insert(server.lastRequest("status").base);
    }
    EXPECT_THAT(bases, testing::ElementsAre("/lakeside/east", "/lakeside/west"));

    city->setAccessPoints({});
    bikes->getStationStatus("1001").get();
    EXPECT_EQ(server.lastRequest("status").base, main);
}

}  // namespace
}  // namespace City
