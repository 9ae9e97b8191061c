/*
 * Checks where a ServiceInfo gets its values: a summary from the city list, then details and
 * access points from the base information, which the first request through its facade loads. The
 * second test relies on cityOf and bikesOf reaching the same ServiceInfo for the same city. The
 * last one asks for the facade from several threads at once.
 */
#include <tests/host/Host.h>
#include <tests/support/Threads.h>

namespace Ryvelcore {
namespace {

using namespace Host;
using namespace testing;
using World::lakeside;

using ServiceInfoTest = ServerTest;

TEST_F(ServiceInfoTest, TakesItsSummaryFromTheCityList) {
    const ServiceInfoPtr city = cityOf(lakeside);

    EXPECT_EQ(city->version(), lakeside.version);
    EXPECT_EQ(city->name(), lakeside.name);
    EXPECT_EQ(city->code(), lakeside.code);
    EXPECT_EQ(city->type(), "1");
    EXPECT_EQ(city->carrierId(), lakeside.carrierId);
    EXPECT_EQ(city->tenantId(), lakeside.tenantId);
    EXPECT_EQ(city->exchageKey(), std::nullopt);
    EXPECT_FALSE(city->loaded());
    EXPECT_EQ(city->serverInfo(), QJManager::getInstance().serverInfo);
}

TEST_F(ServiceInfoTest, TakesItsDetailsFromTheBaseInformationAndAppendsTheAccessPoints) {
    const ServiceInfoPtr city = cityOf(lakeside);
    const auto earlier = std::make_shared<ServiceAccessPoint>(lakeside.id);
    earlier->accessPoint = World::address(Support::host(), lakeside.defaultBase);
    city->setAccessPoints({earlier});
    // Overwrites the id from the city list, so that finding it right again below proves that the
    // base information sets it.
    city->setTenantId("0");

    // The status itself does not matter; asking for it makes the city load its base information.
    bikesOf(lakeside)->getStationStatus("1001").get();

    EXPECT_EQ(city->carrierName(), lakeside.carrierName);
    EXPECT_EQ(city->tradeMoney(), lakeside.tradeMoney);
    EXPECT_EQ(city->defautAccessPoint(), World::address(Support::host(), lakeside.defaultBase));
    EXPECT_EQ(city->exchageKey(), lakeside.exchangeKey);
    EXPECT_EQ(city->tenantId(), lakeside.tenantId);
    // The point set beforehand stays first, and the two loaded ones follow it.
    ASSERT_THAT(city->accessPoints(), ElementsAre(earlier, _, _));
    EXPECT_THAT(*city->accessPoints()[2],
                FieldsAre("101", "west", World::address(Support::host(), "/lakeside/west"),
                          "2[0-9]{3}", "西区"));
}

TEST_F(ServiceInfoTest, MakesOneFacadeAndOnlyForTheBicycleBusiness) {
    const auto output = captureOutput();
    const ServiceInfoPtr city = cityOf(lakeside);
    const auto other = std::make_shared<ServiceInfo>(
        "7", std::make_shared<AppBusiness>(World::appId, World::otherBusiness));

    const Collected<BusinessServicePtr> facades;
    Support::onThreads(4, [&](int) { facades.add(city->getBusinessService()); });

    EXPECT_THAT(facades.all(), Each(AllOf(NotNull(), city->bizService())));
    EXPECT_EQ(other->getBusinessService(), nullptr);
    // Equal pointers alone would not reveal a second facade that was made and thrown away; a
    // second message would.
    EXPECT_THAT(output.all(), Contains("create new BusinessService").Times(1));
}

}  // namespace
}  // namespace Ryvelcore
