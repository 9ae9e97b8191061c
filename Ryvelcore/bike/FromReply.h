#pragma once

// The model objects that the gateway's replies become.

#include <Ryvelcore/bike/BikeStation.h>
#include <Ryvelcore/bike/PayOrder.h>
#include <Ryvelcore/bike/Rental.h>
#include <Ryvelcore/messages/GatewayMessages.h>

namespace Ryvelcore::FromReply {

BikeBusinessStatusPtr businessStatus(const RetCityinfo& reply);
UserRentalStatusPtr rentalStatus(const RetBizinfo& reply);
UserRentalRecordPtr rentalRecord(const retTradeRecords::TradeRecrod& entry);
PayOrderPtr order(const ServiceInfoPtr& city, const RetGetOrders::PayOrderInfo& entry);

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

}  // namespace Ryvelcore::FromReply
