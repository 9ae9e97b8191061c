#include <Ryvelcore/bike/FromReply.h>
#include <Ryvelcore/service/Replies.h>

namespace Ryvelcore::FromReply {
namespace {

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

template <class Reply>
UserRentalStatusPtr statusWithOrder(const ServiceInfoPtr& city, const Reply& reply) {
    auto status = std::make_shared<UserRentalStatus>(reply.bizstatus);
    status->payOrder = std::make_shared<PayOrder>(city, Optional::toString(reply.orderid));
    return status;
}

template <class Record>
BikeStationPtr station(const ServiceInfoPtr& city, const Record& record) {
    auto result = std::make_shared<BikeStation>(
        city, Optional::toString(record.name), Optional::toString(record.number),
        Optional::toString(record.lat), Optional::toString(record.lon));
    result->address = record.address;
    return result;
}

template <class Record>
BikeStationPtr stationWithStatus(const ServiceInfoPtr& city, const Record& record) {
    BikeStationPtr result = station(city, record);
    result->status = record.status;
    result->updatetime = record.updatetime;
    result->totalCount = record.totalcount;
    result->rentCount = record.rentcount;
    result->restoreCount = record.restorecount;
    return result;
}

}  // namespace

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

UserRentalStatusPtr closedTrade(const retDisableTrade& reply) {
    return std::make_shared<UserRentalStatus>(reply.bizstatus);
}

std::vector<UserRentalRecordPtr> rentalRecords(const retTradeRecords& reply) {
    return convertEach(reply.getTradeRecrod(), rentalRecord);
}

UserRentalStatusPtr openedTrade(const ServiceInfoPtr& city, const retEnableTrade& reply) {
    return statusWithOrder(city, reply);
}

UserRentalStatusPtr rental(const ServiceInfoPtr& city, const RetGWRequest& reply) {
    return statusWithOrder(city, reply);
}

std::vector<PayOrderPtr> orders(const ServiceInfoPtr& city, const RetGetOrders& reply) {
    const auto convert = [&](const auto& entry) { return order(city, entry); };
    return convertEach(reply.getPayOrderInfo(), convert);
}

BikeStationPtr stationStatus(const ServiceInfoPtr& city, const RetStationStatus& reply) {
    return stationWithStatus(city, reply);
}

std::vector<BikeStationPtr> nearStations(const ServiceInfoPtr& city,
                                         const retNearStationStatus& reply) {
    const auto convert = [&](const auto& entry) { return stationWithStatus(city, entry); };
    return convertEach(reply.getStationInfoAndStatus(), convert);
}

std::vector<BikeStationPtr> namedStations(const ServiceInfoPtr& city,
                                          const retNetpointQuery& reply) {
    const auto convert = [&](const auto& entry) { return station(city, entry); };
    return convertEach(reply.getNetpointBaseInfo(), convert);
}

}  // namespace Ryvelcore::FromReply
