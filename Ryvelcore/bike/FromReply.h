/*
 * Declares the conversions from decoded gateway replies to the objects callers work with. Replies
 * about the account alone need no city; those that yield orders or stations also take a
 * `ServiceInfoPtr`.
 */
#pragma once

// The model objects that the gateway's replies become.

#include <Ryvelcore/bike/BikeStation.h>
#include <Ryvelcore/bike/PayOrder.h>
#include <Ryvelcore/bike/Rental.h>
#include <Ryvelcore/messages/GatewayMessages.h>

namespace Ryvelcore::FromReply {

BikeBusinessStatusPtr businessStatus(const RetCityinfo& reply);
UserRentalStatusPtr rentalStatus(const RetBizinfo& reply);
// `retDisableTrade` carries no order id, so there is no order to tie to a city.
UserRentalStatusPtr closedTrade(const retDisableTrade& reply);
std::vector<UserRentalRecordPtr> rentalRecords(const retTradeRecords& reply);

// What these make belongs to a city.

UserRentalStatusPtr openedTrade(const ServiceInfoPtr& city, const retEnableTrade& reply);
UserRentalStatusPtr rental(const ServiceInfoPtr& city, const RetGWRequest& reply);
// `PayOrder` keeps the service it is built with and posts its later checks through it.
std::vector<PayOrderPtr> orders(const ServiceInfoPtr& city, const RetGetOrders& reply);
BikeStationPtr stationStatus(const ServiceInfoPtr& city, const RetStationStatus& reply);
std::vector<BikeStationPtr> nearStations(const ServiceInfoPtr& city,
                                         const retNearStationStatus& reply);
std::vector<BikeStationPtr> namedStations(const ServiceInfoPtr& city,
                                          const retNetpointQuery& reply);

}  // namespace Ryvelcore::FromReply
