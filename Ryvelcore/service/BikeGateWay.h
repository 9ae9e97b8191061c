#pragma once

#include <Ryvelcore/Forward.h>
#include <Ryvelcore/platform/Promise.h>
#include <Ryvelcore/service/SelectAlgorithm.h>

namespace Ryvelcore {

/// The client of the cities' gateways. It keeps no state from a reply. Thread-safe.
///
/// Each request yields its reply, with code "100" after a transport failure or for an unusable
/// tenant id. It rejects, unsent, only when the city's token or details cannot be had.
class BikeGateWay final {
public:
    static BikeGateWay& getInstance();

    /// Makes this the current exchange key and yields its AES key, which is a new one only when
    /// the text has changed. A request keeps what it was given, whatever city comes next.
    SecureKeyPtr setExchangeKey(const std::string& key);

    Promise<BodyPtr> postBusinessInfo(const ServiceInfoPtr& service);
    Promise<BodyPtr> postEnabletrade(const ServiceInfoPtr& service);
    Promise<BodyPtr> postDisabletrade(const ServiceInfoPtr& service);
    Promise<BodyPtr> postQueryOrders(const ServiceInfoPtr& service, OptionalView orderType,
                                     OptionalView orderStatus, long start, long limit);
    Promise<BodyPtr> postCheckOrder(const ServiceInfoPtr& service, std::string_view orderId);
    Promise<BodyPtr> postOrderCharge(const ServiceInfoPtr& service, std::string_view orderId,
                                     std::string_view channel);
    Promise<BodyPtr> postRentalRecorders(const ServiceInfoPtr& service, long start, long limit,
                                         OptionalDate startTime, OptionalDate endTime);
    Promise<BodyPtr> postNearStataion(const ServiceInfoPtr& service, std::string_view lat,
                                      std::string_view lon, std::string_view range);
    Promise<BodyPtr> postQueryStation(const ServiceInfoPtr& service, std::string_view name);
    Promise<BodyPtr> postGetStationStatus(const ServiceInfoPtr& service,
                                          std::string_view stationId);
    Promise<BodyPtr> postParkingInfo(const ServiceInfoPtr& service, std::string_view stationId);
    Promise<BodyPtr> postRentalRequest(const ServiceInfoPtr& service, std::string_view siteNumber,
                                       std::string_view parkNumber);
    Promise<BodyPtr> postUserBusinessStatus(const ServiceInfoPtr& service);

private:
    BikeGateWay();

    Promise<BodyPtr> processPrepare(
        const ServiceInfoPtr& service, const BodyPtr& message,
        const std::shared_ptr<SelectAlgorithm>& select = std::make_shared<RandomSelect>());
    Promise<BodyPtr> processRequest(const ServiceInfo& service, const std::string& accessPoint,
                                    const BodyPtr& message, const SecureKeyPtr& key);

    const QueuePtr queue_;
    const std::shared_ptr<Corvane::CorvaneContext> factory_;

    Guard guard_;
    OptionalText currentKey_;
    SecureKeyPtr currentCipher_;
};

}  // namespace Ryvelcore
