// Rules, the two selection algorithms, and where a request goes.

#include <tests/Ryvelcore/City.h>

#include <set>

namespace City {
namespace {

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
        {repeated("2000|", 5000) + "1001", "1001", true},
        {repeated("2[0-9]{3}|", 50) + "1[0-9]{3}", "1001", true},
    };
    for (const auto& [rule, site, matches] : cases) {
        EXPECT_EQ(withRule(rule).isMatch(site), matches) << rule.value_or("none") << " on " << site;
    }
}

TEST(Rule, OneThatWouldTakeMinutesDoesNotMatch) {
    const std::pair<const char*, std::string> cases[] = {
        {"backtracking", "(a+)+b"},
        {"a run of stars", repeated("a*", 20) + "b"},
        {"nested counted loops", "((((){999}){999}){999}){999}b"},
        {"nested look-behinds", "a*+" + repeated("(?<!.{0,40}", 8) + "b" + repeated(")", 8) + "b"},
        {"a long loop body", "(?:(?:" + repeated("\\b", 15'000) + "){999}){999}b"},
        {"sets that are slow to compile", repeated("[\\S]", 15'000)},
        {"one set that is slow to compile", "[" + repeated("\\S&&", 15'000) + "b]"},
    };
    for (const auto& [name, rule] : cases) {
        // Given the time, the second alternative would match.
        EXPECT_FALSE(withRule(rule + "|a").isMatch(repeated("a", 40))) << name;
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

class Routing : public RiderTest {
protected:
    std::string baseOfRentalAt(std::string_view site) {
        server.script("request", Reply{});
        bikes->rentalBike(site, "001").get();
        return server.lastRequest("request").base;
    }
};

TEST_F(Routing, ARentalGoesToTheFirstMatchingRuleOrElseToTheDefaultAddress) {
    EXPECT_EQ(baseOfRentalAt("1001"), "/lakeside/east");
    EXPECT_EQ(baseOfRentalAt("2001"), "/lakeside/west");
    EXPECT_EQ(baseOfRentalAt("9001"), "/lakeside/main");
    EXPECT_EQ(city->accessPoints().size(), 2);

    city->accessPoints().front()->rule = ".";
    EXPECT_EQ(baseOfRentalAt("2001"), "/lakeside/east");
}

TEST_F(Routing, ARentalPassesOverARuleThatIsBrokenOrTooSlow) {
    loadCity();
    for (const char* rule : {"[2", "(\\d+)+x|2"}) {
        city->accessPoints().front()->rule = rule;
        EXPECT_EQ(baseOfRentalAt(repeated("2", 40)), "/lakeside/west") << rule;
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
    EXPECT_EQ(server.lastRequest("status").base, "/lakeside/main");
}

}  // namespace
}  // namespace City
