#include <tests/Ryvelcore/City.h>

namespace City {
namespace {

class Orders : public RiderTest {
protected:
    const PayOrderPtr order = std::make_shared<PayOrder>(city, "o-1");
    const Collected<Notification> posts = observe({"com.qarvo.tarvex.payorder.finished"});
};

TEST_F(Orders, AreAskedForByTypeStateAndPage) {
    // The enumerators travel as numbers in text form, "2" for the type and "4" for the state, and
    // the page as start and limit.
    bikes->queryPayOrders(PayOrderType::OVER_TIME, PayOrderStatus::CANCELED, 20, 5).get();

    EXPECT_EQ(argumentsOf(server.lastRequest("getorders")),
              (Fields{{"ordertype", "2"}, {"orderstatus", "4"}, {"start", "20"}, {"limit", "5"}}));
}

TEST_F(Orders, AListedOrderCarriesEveryFieldOfItsEntry) {
    // No two values are alike, so a field filled from the wrong key would show.
    const Fields entry{
        {"orderid", "o-7"},   {"subject", "押金"},   {"body", "开通押金"},
        {"ordertype", "1"},   {"orderstatus", "3"},  {"orderno", "N77"},
        {"chargecount", "2"}, {"ordermoney", "200"}, {"createtime", "2024-05-01 08:00:00"},
    };
    // The second entry has no id and a time that cannot be parsed. It is still listed, with an
    // empty id and no time.
    server.script("getorders", Reply{.entries = {entry, {{"createtime", "yesterday"}}}});

    const auto orders = bikes->queryPayOrders().get();

    ASSERT_EQ(orders.size(), 2);
    const PayOrder& listed = *orders[0];
    EXPECT_EQ(listed.orderId, "o-7");
    EXPECT_EQ(listed.subject(), "押金");
    EXPECT_EQ(listed.body(), "开通押金");
    EXPECT_EQ(listed.orderType(), "1");
    EXPECT_EQ(listed.orderStatus(), "3");
    EXPECT_EQ(listed.orderNO(), "N77");
    EXPECT_EQ(listed.chargeCount(), "2");
    EXPECT_EQ(listed.orderMoney(), "200");
    EXPECT_EQ(Date::toString(listed.createTime().value()), "2024-05-01 08:00:00");

    EXPECT_EQ(orders[1]->orderId, "");
    EXPECT_FALSE(orders[1]->createTime());
}

TEST_F(Orders, ACheckPostsTheOrderOnceItIsPaid) {
    const PayOrderPtr deposit = bikesOf(World::hillcrest)->enabletrade().get()->payOrder;
    // The check hands back the same object, updated in place, and not a new order.
    EXPECT_EQ(deposit->checkOrder().get(), deposit);
    EXPECT_EQ(deposit->orderStatus(), Err::ORDER_IS_NEW);

    const PayChargePtr charge = deposit->getPayCharge(PayChargeChannel::upacp).get();
    EXPECT_EQ(charge->status, "1");
    EXPECT_EQ(charge->data, "upacp:" + deposit->orderId);
    EXPECT_EQ(deposit->orderStatus(), Err::ORDER_IS_NEW);
    EXPECT_EQ(posts.all().size(), 0);

    deposit->checkOrder().get();
    EXPECT_EQ(deposit->orderStatus(), "1013");
    ASSERT_EQ(posts.all().size(), 1);
    EXPECT_EQ(posts.all()[0].object<PayOrder>(), deposit);
}

TEST_F(Orders, NoOtherStateCountsAsFinishedNotEvenThatOfTheOrderList) {
    // States are compared as text, so "01013" is not "1013". Each one is still stored in the
    // order, whether it is posted or not.
    for (const std::string state : {"3", "1014", "01013", ""}) {
        server.script("checkOrderStatus", Reply{.fields = {{"orderstatus", state}}});
        EXPECT_EQ(order->checkOrder().get()->orderStatus(), state);
    }
    EXPECT_EQ(posts.all().size(), 0);
}

TEST_F(Orders, AFailedCheckChangesAndPostsNothing) {
    order->setOrderStatus("1011");
    // The failed reply carries the paid state, so reading its fields despite the code "107" would
    // change the order and post it.
    server.script("checkOrderStatus", Reply{"107", "later", {{"orderstatus", "1013"}}});

    EXPECT_EQ(rejectionOf(order->checkOrder()), (Rejection{"107", "later"}));
    EXPECT_EQ(order->orderStatus(), "1011");
    EXPECT_EQ(posts.all().size(), 0);
}

}  // namespace
}  // namespace City
