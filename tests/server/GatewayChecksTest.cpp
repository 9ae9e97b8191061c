// The other tests prove something only if the stand-in gateway refuses what a real one would.

#include <tests/Ryvelcore/City.h>

#include <httplib.h>

namespace City {
namespace {

using testing::HasSubstr;

using StandInGateway = RiderTest;

TEST_F(StandInGateway, RefusesARequestThatWasAlteredAfterSigning) {
    bikes->rentalBike("1001", "001").get();
    StandIn::Request request = server.lastRequest("request");
    request.body.replace(request.body.find("[001]"), 5, "[003]");

    const httplib::Result reply =
        httplib::Client(Support::host(), World::port)
            .Post(request.base + "/tarvex/bike/request?" + request.query, request.body, "text/xml");

    ASSERT_TRUE(reply);
    EXPECT_THAT(reply->body, HasSubstr("wrong sign"));
}

TEST_F(StandInGateway, RefusesTheTenantTokenOrKeyOfAnotherCity) {
    const Bikes hillcrest = bikesOf(World::hillcrest);
    hillcrest->getUserRentalStatus().get();
    loadCity();

    city->setAccessToken(hillcrest->service()->accessToken());
    EXPECT_EQ(rejectionOf(bikes->getUserRentalStatus()), (Rejection{"105", "invalid token"}));

    city->setTenantId(World::hillcrest.tenantId);
    EXPECT_EQ(rejectionOf(bikes->getStationStatus("1001")), (Rejection{"2005", "wrong tenant"}));

    city->setExchageKey(World::hillcrest.exchangeKey);
    EXPECT_EQ(rejectionOf(bikes->getStationStatus("1001")).code, "102");
}

}  // namespace
}  // namespace City
