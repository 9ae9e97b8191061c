/*
 * Asks the gateway about one order and turns the replies into the renewed order or a `PayCharge`.
 */
#include <Ryvelcore/bike/PayOrder.h>
#include <Ryvelcore/messages/GatewayMessages.h>
#include <Ryvelcore/platform/NotificationCenter.h>
#include <Ryvelcore/service/BikeGateWay.h>
#include <Ryvelcore/service/Replies.h>

namespace Ryvelcore {

Promise<PayOrderPtr> PayOrder::checkOrder() {
    // The callback holds this pointer, so the order outlives the wait for the reply even if the
    // caller drops it.
    PayOrderPtr self = shared_from_this();
    return onSuccess<RetCheckOrderStatus>(
        BikeGateWay::getInstance().postCheckOrder(service_, orderId),
        [self](const RetCheckOrderStatus& reply) -> PayOrderPtr {
            // Stored before the post, so an observer already reads the new state. Each check that
            // finds the order finished posts again.
            self->setOrderStatus(reply.orderstatus);
            if (reply.orderstatus == Err::ORDER_IS_FINISHED) {
                NotificationCenter::getInstance().post({NOTIFY_PAY_FINISHED, self});
            }
            return self;
        });
}

Promise<PayChargePtr> PayOrder::getPayCharge(std::string_view channel) const {
    return onSuccess<RetGetCharge>(
        BikeGateWay::getInstance().postOrderCharge(service_, orderId, channel),
        [](const RetGetCharge& reply) {
            return std::make_shared<PayCharge>(Optional::toString(reply.chargestatus),
                                               Optional::toString(reply.chargedata));
        });
}

}  // namespace Ryvelcore
