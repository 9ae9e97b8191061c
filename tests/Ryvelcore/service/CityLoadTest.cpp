// The first gateway request of a city loads its details.

#include <tests/Ryvelcore/City.h>
#include <tests/support/Child.h>
#include <tests/support/Threads.h>

namespace City {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using CityLoad = CityTest;

// Compares the access points by position, so their order must survive the load as well. The ASSERT
// on the size returns from this helper alone: it keeps the loop within both lists, while the
// calling test goes on.
void expectDetailsOfLakeside(const ServiceInfo& city) {
    const World::City& expected = World::lakeside;
    EXPECT_TRUE(city.loaded());
    EXPECT_EQ(city.carrierName(), expected.carrierName);
    EXPECT_EQ(city.tradeMoney(), expected.tradeMoney);
    EXPECT_EQ(city.exchageKey(), expected.exchangeKey);
    EXPECT_EQ(city.defautAccessPoint(), World::address(Support::host(), expected.defaultBase));

    const ServiceInfo::AccessPoints points = city.accessPoints();
    ASSERT_EQ(points.size(), expected.accessPoints.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto& [name, base, rule, remark] = expected.accessPoints[i];
        EXPECT_EQ(points[i]->serId, expected.id);
        EXPECT_EQ(points[i]->name, name);
        EXPECT_EQ(points[i]->accessPoint, World::address(Support::host(), base));
        EXPECT_EQ(points[i]->rule, rule);
        EXPECT_EQ(points[i]->remark, remark);
    }
}

TEST_F(CityLoad, OverlappingRequestsShareOneLoad) {
    // Taken before any request, so that the load cannot finish while the threads still add theirs.
    // Otherwise a late request might find the city loaded, and a single load would prove nothing
    // about overlapping ones.
    const StandIn::Hold details = server.hold("citybaseinfo");
    const Collected<Promise<BikeStationPtr>> requests;

    // The threads only collect promises. A get() here would wait for a reply that is let go only
    // after this call.
    Support::onThreads(8, [&](int /*thread*/) { requests.add(bikes->getStationStatus("1001")); });
    details.release();

    for (const auto& request : requests.all()) EXPECT_EQ(request.get()->name, "人民广场");
    ASSERT_EQ(server.requests("citybaseinfo").size(), 1);
    EXPECT_EQ(server.lastRequest("citybaseinfo").fields.at("cityid"), World::lakeside.id);
    EXPECT_EQ(server.lastRequest("citybaseinfo").fields.at("appid"), World::appId);
    expectDetailsOfLakeside(*city);
}

TEST_F(CityLoad, AFailedLoadRejectsTheRequestAndTheNextOneTriesAgain) {
    server.script("citybaseinfo", Reply{"104", "not now"});

    // The load's own code and text reach the caller, though it asked for something else.
    EXPECT_EQ(rejectionOf(bikes->getBikeBusinessStatus()), (Rejection{"104", "not now"}));
    EXPECT_FALSE(city->loaded());
    EXPECT_THAT(startingWith("---->setExchangeKey", output), IsEmpty());

    bikes->getBikeBusinessStatus().get();
    // One citybaseinfo failed and one succeeded, but cityinfo appears once: the rejected request
    // was never sent on, and the second attempt did not need another getclientkey.
    EXPECT_THAT(server.messages(),
                ElementsAre("getclientkey", "citybaseinfo", "citybaseinfo", "cityinfo"));
    expectDetailsOfLakeside(*city);
}

CHILD_PROCESS(queriesLakesideFromSeveralThreads) {
    const Bikes bikes = bikesOf(World::lakeside);
    Support::onThreads(4, [&](int /*thread*/) {
        EXPECT_EQ(bikes->getStationStatus("1001").get()->name, "人民广场");
    });
    expectDetailsOfLakeside(*bikes->service());
}

TEST_F(CityLoad, AfterARestartTheDetailsComeFromTheStore) {
    loadCity();

    // The child starts with nothing in memory, so its four threads all meet a city that is not
    // loaded yet.
    ASSERT_TRUE(Support::runInChild("queriesLakesideFromSeveralThreads"));

    // One status for each thread, and neither getclientkey nor citybaseinfo.
    EXPECT_THAT(server.messages(), ElementsAre("sysinfo", "status", "status", "status", "status"));
}

TEST_F(CityLoad, OnlyACityOfTheBicycleBusinessMakesAFacadeAndOnlyOne) {
    const auto otherBusiness = std::make_shared<AppBusiness>(World::appId, World::otherBusiness);
    EXPECT_EQ(std::make_shared<ServiceInfo>("303", otherBusiness)->getBusinessService(), nullptr);

    EXPECT_EQ(city->getBusinessService(), bikes);
    EXPECT_EQ(bikes->service(), city);
    // The second getBusinessService() above must add no line here.
    EXPECT_THAT(startingWith("create new", output), ElementsAre("create new BusinessService"));
}

}  // namespace
}  // namespace City
