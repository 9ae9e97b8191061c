/*
 * Two cities with different exchange keys are queried in turn, overlapping and from many threads,
 * and each reply must be read with the key of the city it came from. The log shows when the key in
 * use changes.
 */
#include <tests/Ryvelcore/City.h>
#include <tests/support/Threads.h>

namespace City {
namespace {

using ExchangeKey = CityTest;

void expectStationsOf(const World::City& city, const std::vector<BikeStationPtr>& stations) {
    ASSERT_EQ(stations.size(), city.stations.size());
    for (std::size_t i = 0; i < stations.size(); ++i) {
        EXPECT_EQ(identityOf(*stations[i]), identityOf(city.stations[i]));
        EXPECT_EQ(stations[i]->updatetime, World::stationUpdateTime);
        EXPECT_EQ(stations[i]->totalCount, std::to_string(city.stations[i].docks.size()));
    }
}

TEST_F(ExchangeKey, AReplyIsReadWithItsOwnCitysKeyThoughAnotherCityCameBetween) {
    const StandIn::Hold reply = server.hold("query");
    const auto lakeside = bikes->queryStations("人民广场");
    // Hillcrest may ask only once this request is under way. Its key is then the latest in use
    // when Lakeside's reply is read.
    ASSERT_TRUE(reply.waitForArrival());

    bikesOf(World::hillcrest)->getStationStatus("3001").get();
    reply.release();

    EXPECT_EQ(numbersOf(lakeside.get()), Texts{"1001"});
}

TEST_F(ExchangeKey, TwoCitiesAreQueriedAtOnceFromManyThreads) {
    const Bikes hillcrestBikes = bikesOf(World::hillcrest);

    Support::onThreads(8, [&](int /*thread*/) {
        for (int round = 0; round < 20; ++round) {
            // Both queries start before either is waited for, so the cities overlap within a
            // thread too.
            const auto lakeside = bikes->queryNearStations("30.2", "120.1", "900");
            const auto hillcrest = hillcrestBikes->queryNearStations("29.5", "106.5", "900");
            expectStationsOf(World::lakeside, lakeside.get());
            expectStationsOf(World::hillcrest, hillcrest.get());
        }
    });
}

TEST_F(ExchangeKey, OnlyAChangeOfKeyIsAnnouncedAndNeverWithItsValue) {
    const Bikes hillcrestBikes = bikesOf(World::hillcrest);

    for (const Bikes& asked : {bikes, bikes, hillcrestBikes, hillcrestBikes, bikes}) {
        asked->getBikeBusinessStatus().get();
    }

    // Of the five requests the first, third and fifth change the key, hence three lines. Whole
    // lines are compared, so a value after the equals sign would fail.
    EXPECT_EQ(startingWith("---->setExchangeKey", output), Texts(3, "---->setExchangeKey = "));
}

}  // namespace
}  // namespace City
