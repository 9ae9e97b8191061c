// The city's terms, the trade switches, a rental and its records.

#include <tests/Ryvelcore/City.h>

namespace City {
namespace {

using Rental = RiderTest;

TEST_F(Rental, TheCityStatesItsTerms) {
    const BikeBusinessStatusPtr terms = bikes->getBikeBusinessStatus().get();

    EXPECT_EQ(terms->openmoney, World::lakeside.tradeMoney);
    EXPECT_EQ(terms->cityName, World::lakeside.name);
    EXPECT_EQ(terms->carrierName, World::lakeside.carrierName);
}

TEST_F(Rental, ANewAccountOpensPaysRentsAndCloses) {
    // The rider's account is new in this city, so the test can go through all the steps from the
    // deposit to the closing.
    const Bikes hillcrest = bikesOf(World::hillcrest);

    const UserRentalStatusPtr opened = hillcrest->enabletrade().get();
    EXPECT_EQ(opened->businessStatus, Err::get(Err::CARD_OPEN_PAYING));
    // The number at the end counts this member's orders in the city: the deposit gets 1 and the
    // rental below gets 2.
    EXPECT_EQ(opened->payOrder->orderId, "202-u1001-1");
    opened->payOrder->getPayCharge(PayChargeChannel::alipay).get();

    const UserRentalStatusPtr rented = hillcrest->rentalBike("3001", "001").get();
    EXPECT_EQ(rented->businessStatus, Err::get(Err::CARD_RENT));
    EXPECT_EQ(rented->payOrder->orderId, "202-u1001-2");
    EXPECT_EQ(rented->money, std::nullopt);
    // Opening and renting return a status to their caller but do not put it in the cache.
    EXPECT_EQ(hillcrest->getCurrentUserRentalStatus(), nullptr);
    hillcrest->getUserRentalStatus().get();  // The stand-in server ends the ride at this.

    const UserRentalStatusPtr closed = hillcrest->disabletrade().get();
    EXPECT_EQ(closed->businessStatus, Err::get(Err::CARD_LOGOFF));
    // Closing creates no order, so the pointer is null and must be tested before use.
    EXPECT_EQ(closed->payOrder, nullptr);
}

TEST_F(Rental, AReplyWithoutStateOrOrderYieldsTheOtherErrorAndAnEmptyOrderId) {
    server.script("enabletrade", Reply{});
    server.script("request", Reply{});

    // Both requests finish before the loop body first runs. A missing state becomes the general
    // error, and the order is still created, so callers find an empty id and not a null pointer.
    for (const auto& status :
         {bikes->enabletrade().get(), bikes->rentalBike("1001", "001").get()}) {
        EXPECT_EQ(status->businessStatus, Err::get(Err::OTHER_ERR));
        EXPECT_EQ(status->payOrder->orderId, "");
    }
}

TEST_F(Rental, RecordsAreAskedForByPageAndTimeRange) {
    // Times are sent as fourteen digits without separators, so 2024-01-02 03:04:05 becomes
    // 20240102030405. The request also carries an empty "featurecode", for which the caller passes
    // nothing.
    bikes
        ->queryRentalRecorders(20, 5, Date::stringToDate("2024-01-02 03:04:05"),
                               Date::stringToDate("2024-12-31 23:59:58"))
        .get();

    EXPECT_EQ(argumentsOf(server.lastRequest("records")), (Fields{{"beginindex", "20"},
                                                                  {"retcount", "5"},
                                                                  {"starttime", "20240102030405"},
                                                                  {"endtime", "20241231235958"},
                                                                  {"featurecode", ""}}));
}

TEST_F(Rental, ARecordCarriesEveryFieldOfItsEntry) {
    // All values differ, so a mix-up between the hire and the restore side would show. The keys
    // are not spelled like the members: "hireparkNum" fills `hireparkingNO`, and "hirestationnm"
    // fills `hirestationName`.
    const Fields entry{
        {"bikeid", "B7"},
        {"hirestatus", "2"},
        {"renttime", "2024-05-01 08:00:00"},
        {"hirestationid", "1001"},
        {"hirestationnm", "人民广场"},
        {"hireparkNum", "003"},
        {"restoretime", "2024-05-01 18:25:00"},
        {"restorestationid", "2001"},
        {"restorestationnm", "火车西站"},
        {"restoreparkNum", "002"},
        {"money", "4.50"},
        {"orderid", "o-9"},
        {"orderstatus", "3"},
    };
    // The second entry writes its time in the digits-only pattern that requests use. Replies are
    // read in the pattern with dashes and colons, so this time stays absent, and the record itself
    // is still listed.
    server.script("records", Reply{.entries = {entry, {{"renttime", "20240501080000"}}}});

    const auto records = bikes->queryRentalRecorders().get();

    ASSERT_EQ(records.size(), 2);
    const UserRentalRecord& record = *records[0];
    EXPECT_EQ(record.bikeId, "B7");
    EXPECT_EQ(record.hireStatus, "2");
    EXPECT_EQ(Date::toString(record.rentTime.value()), "2024-05-01 08:00:00");
    EXPECT_EQ(record.hirestationNO, "1001");
    EXPECT_EQ(record.hirestationName, "人民广场");
    EXPECT_EQ(record.hireparkingNO, "003");
    EXPECT_EQ(Date::toString(record.restoreTime.value()), "2024-05-01 18:25:00");
    EXPECT_EQ(record.restorestationNO, "2001");
    EXPECT_EQ(record.restorestationName, "火车西站");
    EXPECT_EQ(record.restoreparkingNO, "002");
    EXPECT_EQ(record.money, "4.50");
    EXPECT_EQ(record.orderId, "o-9");
    EXPECT_EQ(record.orderStatus, "3");

    EXPECT_FALSE(records[1]->rentTime) << "in another pattern";
    EXPECT_FALSE(records[1]->restoreTime) << "missing";
}

}  // namespace
}  // namespace City
