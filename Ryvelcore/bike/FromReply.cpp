#include <Ryvelcore/bike/FromReply.h>
#include <Ryvelcore/service/Replies.h>

namespace Ryvelcore::FromReply {

BikeBusinessStatusPtr businessStatus(const RetCityinfo& reply) {
    return std::make_shared<BikeBusinessStatus>(BikeBusinessStatus{
        .openmoney = reply.openmoney,
        .cityName = reply.cityname,
        .carrierName = reply.carriername,
    });
}

UserRentalStatusPtr rentalStatus(const RetBizinfo& reply) {
    auto status = std::make_shared<UserRentalStatus>(reply.bizStatus);
    status->money = reply.money;
    status->rentalTime = reply.rentTime;
    status->elapsedTime = reply.elapsedTime;
    status->lowcarbon = reply.lowcarbon;
    status->useTimes = reply.useTimes;
    status->sumDuration = reply.sumDuration;
    status->sumCost = reply.sumCost;
    return status;
}

UserRentalRecordPtr rentalRecord(const retTradeRecords::TradeRecrod& entry) {
    return std::make_shared<UserRentalRecord>(UserRentalRecord{
        .bikeId = entry.bikeid,
        .hireStatus = entry.hirestatus,
        .rentTime = toDate(entry.renttime),
        .hirestationNO = entry.hirestationid,
        .hirestationName = entry.hirestationnm,
        .hireparkingNO = entry.hireparkNum,
        .restoreTime = toDate(entry.restoretime),
        .restorestationNO = entry.restorestationid,
        .restorestationName = entry.restorestationnm,
        .restoreparkingNO = entry.restoreparkNum,
        .money = entry.money,
        .orderId = entry.orderid,
        .orderStatus = entry.orderstatus,
    });
}

PayOrderPtr order(const ServiceInfoPtr& city, const RetGetOrders::PayOrderInfo& entry) {
    auto result = std::make_shared<PayOrder>(city, Optional::toString(entry.orderid));
    result->setSubject(entry.subject);
    result->setBody(entry.body);
    result->setOrderType(entry.ordertype);
    result->setOrderStatus(entry.orderstatus);
    result->setOrderNO(entry.orderno);
    result->setChargeCount(entry.chargecount);
    result->setOrderMoney(entry.ordermoney);
    result->setCreateTime(toDate(entry.createtime));
    return result;
}

}  // namespace Ryvelcore::FromReply
