#pragma once

#include <Ryvelcore/Forward.h>
#include <Ryvelcore/platform/Promise.h>

namespace Ryvelcore {

/// The states by which the order list is filtered and reported.
struct PayOrderStatus {
    PayOrderStatus() = delete;

    static constexpr std::string_view NEW = "1";
    static constexpr std::string_view COMMIT = "2";
    static constexpr std::string_view FINISHED = "3";
    static constexpr std::string_view CANCELED = "4";
};

/// What an order is for.
struct PayOrderType {
    PayOrderType() = delete;

    static constexpr std::string_view OPEN_SERVICE = "1";
    static constexpr std::string_view OVER_TIME = "2";
    static constexpr std::string_view OPEN_SERVICE_REFUND = "3";
    static constexpr std::string_view OVER_TIME_REFUND = "4";
};

/// The payment providers, as the gateways call them.
struct PayChargeChannel {
    PayChargeChannel() = delete;

    static constexpr std::string_view wx = "wx";
    static constexpr std::string_view alipay = "alipay";
    static constexpr std::string_view bfb = "bfb";
    static constexpr std::string_view jdpay_wap = "jdpay_wap";
    static constexpr std::string_view upacp = "upacp";
};

/// What the host hands to a payment provider to pay an order. The library does not read it.
struct PayCharge {
    PayCharge(std::string status, std::string data)
        : status(std::move(status)), data(std::move(data)) {}

    const std::string status;
    const std::string data;
};

using PayChargePtr = std::shared_ptr<PayCharge>;

/// An order at a city's gateway. Thread-safe. It must be owned by a `shared_ptr`. Its operations
/// need a member, and fail as those of `BikeBusinessService` do.
class RYVELCORE_API PayOrder : public std::enable_shared_from_this<PayOrder> {
public:
    /// Posted with the order.
    static constexpr std::string_view NOTIFY_PAY_FINISHED = "com.qarvo.tarvex.payorder.finished";

    PayOrder(ServiceInfoPtr service, std::string_view orderId)
        : orderId(orderId), service_(std::move(service)) {}

    const std::string orderId;

    OptionalText subject() const { return guard_.read(subject_); }
    void setSubject(OptionalText value) { guard_.write(subject_, std::move(value)); }
    OptionalText body() const { return guard_.read(body_); }
    void setBody(OptionalText value) { guard_.write(body_, std::move(value)); }
    /// One of `PayOrderType`.
    OptionalText orderType() const { return guard_.read(orderType_); }
    void setOrderType(OptionalText value) { guard_.write(orderType_, std::move(value)); }
    /// One of `PayOrderStatus` in the order list, but one of `Err::ORDER_*` after `checkOrder`.
    OptionalText orderStatus() const { return guard_.read(orderStatus_); }
    void setOrderStatus(OptionalText value) { guard_.write(orderStatus_, std::move(value)); }
    OptionalText orderNO() const { return guard_.read(orderNO_); }
    void setOrderNO(OptionalText value) { guard_.write(orderNO_, std::move(value)); }
    OptionalText chargeCount() const { return guard_.read(chargeCount_); }
    void setChargeCount(OptionalText value) { guard_.write(chargeCount_, std::move(value)); }
    OptionalDate createTime() const { return guard_.read(createTime_); }
    void setCreateTime(OptionalDate value) { guard_.write(createTime_, value); }
    OptionalText orderMoney() const { return guard_.read(orderMoney_); }
    void setOrderMoney(OptionalText value) { guard_.write(orderMoney_, std::move(value)); }

    /// Renews `orderStatus` and yields this order. Posts `NOTIFY_PAY_FINISHED` first when the state
    /// is `Err::ORDER_IS_FINISHED`, which is not `PayOrderStatus::FINISHED`.
    Promise<PayOrderPtr> checkOrder();

    /// The channel is one of `PayChargeChannel`.
    Promise<PayChargePtr> getPayCharge(std::string_view channel) const;

private:
    const ServiceInfoPtr service_;

    Guard guard_;
    OptionalText subject_;
    OptionalText body_;
    OptionalText orderType_;
    OptionalText orderStatus_;
    OptionalText orderNO_;
    OptionalText chargeCount_;
    OptionalDate createTime_;
    OptionalText orderMoney_;
};

}  // namespace Ryvelcore
