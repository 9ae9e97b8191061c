// The thirteen requests of the gateway manager.

#include <Ryvelcore/messages/GatewayMessages.h>
#include <Ryvelcore/messages/Routes.h>
#include <Ryvelcore/service/BikeGateWay.h>

namespace Ryvelcore {
namespace {

// The gateways expect exactly these with every rental.
constexpr std::string_view rentalTerminalType = "03";
constexpr std::string_view rentalRequestType = "0";

// An absent date stays absent and does not become an empty text. The ninth of March 2024 at
// 08:05:07 becomes "20240309080507".
OptionalText timeBound(OptionalDate date) {
    if (!date) return std::nullopt;
    return Date::toString(*date, "yyyyMMddHHmmss");
}

}  // namespace

// The message type alone makes this request: processRequest() derives the route from it, and its
// checkAccessToken() decides whether a token is fetched first. With no selection passed, a
// RandomSelect is made for the call.
Promise<BodyPtr> BikeGateWay::postBusinessInfo(const ServiceInfoPtr& service) {
    return processPrepare(service, createRequest<PostCityinfo>(*factory_));
}

Promise<BodyPtr> BikeGateWay::postEnabletrade(const ServiceInfoPtr& service) {
    return processPrepare(service, createRequest<postEnableTrade>(*factory_));
}

Promise<BodyPtr> BikeGateWay::postDisabletrade(const ServiceInfoPtr& service) {
    return processPrepare(service, createRequest<postDisableTrade>(*factory_));
}

// An absent type or status is handed on as absent, not replaced by a default. Start and limit
// travel as decimal text, so 20 becomes "20", and their range is not checked here: a negative
// number goes out with its sign.
Promise<BodyPtr> BikeGateWay::postQueryOrders(const ServiceInfoPtr& service, OptionalView orderType,
                                              OptionalView orderStatus, long start, long limit) {
    const auto body = createRequest<PostGetOrders>(*factory_);
    body->ordertype = orderType;
    body->orderstatus = orderStatus;
    body->start = std::to_string(start);
    body->limit = std::to_string(limit);
    return processPrepare(service, body);
}

// The order id is passed on as given; an empty one is not caught here and still leads to a
// request.
Promise<BodyPtr> BikeGateWay::postCheckOrder(const ServiceInfoPtr& service,
                                             std::string_view orderId) {
    const auto body = createRequest<PostCheckOrderStatus>(*factory_);
    body->orderId = orderId;
    return processPrepare(service, body);
}

// Differs from the order check by its message type and the added channel. Neither text is compared
// with a list of known values, so a new channel needs no change here.
Promise<BodyPtr> BikeGateWay::postOrderCharge(const ServiceInfoPtr& service,
                                              std::string_view orderId, std::string_view channel) {
    const auto body = createRequest<PostGetCharge>(*factory_);
    body->orderId = orderId;
    body->channel = channel;
    return processPrepare(service, body);
}

// The paging values go into fields named differently from those of the order query: start into
// beginindex and limit into retcount. Each time bound is converted on its own, so a range may be
// open at either end, and a start later than the end is not refused.
Promise<BodyPtr> BikeGateWay::postRentalRecorders(const ServiceInfoPtr& service, long start,
                                                  long limit, OptionalDate startTime,
                                                  OptionalDate endTime) {
    const auto body = createRequest<postTradeRecords>(*factory_);
    body->beginindex = std::to_string(start);
    body->retcount = std::to_string(limit);
    body->starttime = timeBound(startTime);
    body->endtime = timeBound(endTime);
    return processPrepare(service, body);
}

// The coordinates and the range stay text from end to end, so no digits are lost or rounded by a
// detour through a floating-point number. The range is sent as len.
Promise<BodyPtr> BikeGateWay::postNearStataion(const ServiceInfoPtr& service, std::string_view lat,
                                               std::string_view lon, std::string_view range) {
    const auto body = createRequest<postNearStationStatus>(*factory_);
    body->lat = lat;
    body->lon = lon;
    body->len = range;
    return processPrepare(service, body);
}

Promise<BodyPtr> BikeGateWay::postQueryStation(const ServiceInfoPtr& service,
                                               std::string_view name) {
    const auto body = createRequest<postNetpointQuery>(*factory_);
    body->name = name;
    return processPrepare(service, body);
}

Promise<BodyPtr> BikeGateWay::postGetStationStatus(const ServiceInfoPtr& service,
                                                   std::string_view stationId) {
    const auto body = createRequest<PostStationStatus>(*factory_);
    body->stationId = stationId;
    return processPrepare(service, body);
}

// The same station id that the status request sends as stationId goes out as pointid here, so the
// two bodies cannot be swapped.
Promise<BodyPtr> BikeGateWay::postParkingInfo(const ServiceInfoPtr& service,
                                              std::string_view stationId) {
    const auto body = createRequest<PostNetpointInfo>(*factory_);
    body->pointid = stationId;
    return processPrepare(service, body);
}

// The site number has two uses: it is sent in the body, and it steers the choice of access point
// in place of the random default. Both must come from the same argument, or the rental could go to
// an access point chosen for another site.
Promise<BodyPtr> BikeGateWay::postRentalRequest(const ServiceInfoPtr& service,
                                                std::string_view siteNumber,
                                                std::string_view parkNumber) {
    const auto body = createRequest<PostGWRequest>(*factory_);
    body->terminalType = rentalTerminalType;
    body->requestType = rentalRequestType;
    body->siteNum = siteNumber;
    body->parkNum = parkNumber;
    return processPrepare(service, body, std::make_shared<SiteNumberSelect>(siteNumber));
}

// Carries no fields of its own. The service passed in supplies the tenant, the token and the
// access point.
Promise<BodyPtr> BikeGateWay::postUserBusinessStatus(const ServiceInfoPtr& service) {
    return processPrepare(service, createRequest<PostBizinfo>(*factory_));
}

}  // namespace Ryvelcore
