#include <Ryvelcore/bike/BikeBusinessService.h>
#include <Ryvelcore/bike/FromReply.h>
#include <Ryvelcore/model/LogoutObserver.h>
#include <Ryvelcore/service/BikeGateWay.h>
#include <Ryvelcore/service/Membership.h>
#include <Ryvelcore/service/Replies.h>
#include <Ryvelcore/store/DataManager.h>

namespace Ryvelcore {
namespace {

BikeGateWay& gateway() {
    return BikeGateWay::getInstance();
}

bool isNews(const UserRentalStatus& status, const UserRentalStatusPtr& cached) {
    return !cached || status.businessStatus->retCode != cached->businessStatus->retCode ||
           Optional::toString(status.elapsedTime) != Optional::toString(cached->elapsedTime) ||
           Optional::toString(status.money) != Optional::toString(cached->money);
}

}  // namespace

struct BikeBusinessService::State {
    ServiceInfoPtr city() const { return guard.read(service); }

    UserRentalStatusPtr cachedStatus() const {
        const std::scoped_lock lock(guard);
        return status.get();
    }

    void cacheStatus(UserRentalStatusPtr value,
                     const Membership& membership = Membership::current()) {
        const std::scoped_lock lock(guard);
        status.set(std::move(value), membership);
    }

    Guard guard;
    ServiceInfoPtr service;
    MemberBound<UserRentalStatusPtr> status;
};

BikeBusinessService::BikeBusinessService(const ServiceInfoPtr& service)
    : favoriteStations(DataManager::getInstance().loadFavoriteStations(service)),
      state_(std::make_shared<State>()) {
    setService(service);
    ob = observeLogout([state = state_] { state->cacheStatus(nullptr); });
}

BikeBusinessService::~BikeBusinessService() {
    NotificationCenter::getInstance().removeObserver(ob);
}

ServiceInfoPtr BikeBusinessService::service() const {
    return state_->city();
}

void BikeBusinessService::setService(ServiceInfoPtr service) {
    state_->guard.write(state_->service, std::move(service));
}

UserRentalStatusPtr BikeBusinessService::currentUserRentalStatus() const {
    return state_->cachedStatus();
}

void BikeBusinessService::setCurrentUserRentalStatus(UserRentalStatusPtr status) {
    state_->cacheStatus(std::move(status));
}

Promise<BikeBusinessStatusPtr> BikeBusinessService::getBikeBusinessStatus() const {
    return onSuccess<RetCityinfo>(gateway().postBusinessInfo(service()), FromReply::businessStatus);
}

Promise<BikeBusinessService::Stations> BikeBusinessService::queryNearStations(
    std::string_view lat, std::string_view lon, std::string_view range) const {
    return onSuccess<retNearStationStatus>(
        gateway().postNearStataion(service(), lat, lon, range),
        [state = state_](const retNearStationStatus& reply) {
            return convertEach(reply.getStationInfoAndStatus(),
                               [city = state->city()](const auto& entry) {
                                   return FromReply::stationWithStatus(city, entry);
                               });
        });
}

Promise<BikeStationPtr> BikeBusinessService::getStationStatus(std::string_view stationId) const {
    return onSuccess<RetStationStatus>(gateway().postGetStationStatus(service(), stationId),
                                       [state = state_](const RetStationStatus& reply) {
                                           return FromReply::stationWithStatus(state->city(),
                                                                               reply);
                                       });
}

Promise<BikeBusinessService::Stations> BikeBusinessService::queryStations(
    std::string_view name) const {
    return onSuccess<retNetpointQuery>(gateway().postQueryStation(service(), name),
                                       [state = state_](const retNetpointQuery& reply) {
                                           return convertEach(
                                               reply.getNetpointBaseInfo(),
                                               [city = state->city()](const auto& entry) {
                                                   return FromReply::station(city, entry);
                                               });
                                       });
}

Promise<UserRentalStatusPtr> BikeBusinessService::enabletrade() const {
    return onSuccess<retEnableTrade>(gateway().postEnabletrade(service()),
                                     [state = state_](const retEnableTrade& reply) {
                                         return FromReply::statusWithOrder(state->city(), reply);
                                     });
}

Promise<UserRentalStatusPtr> BikeBusinessService::disabletrade() const {
    return onSuccess<retDisableTrade>(
        gateway().postDisabletrade(service()), [](const retDisableTrade& reply) {
            return std::make_shared<UserRentalStatus>(reply.bizstatus);
        });
}

Promise<UserRentalStatusPtr> BikeBusinessService::rentalBike(std::string_view siteNumber,
                                                             std::string_view parkNumber) const {
    return onSuccess<RetGWRequest>(gateway().postRentalRequest(service(), siteNumber, parkNumber),
                                   [state = state_](const RetGWRequest& reply) {
                                       return FromReply::statusWithOrder(state->city(), reply);
                                   });
}

Promise<UserRentalStatusPtr> BikeBusinessService::getUserRentalStatus() {
    const auto read = [state = state_, membership = Membership::current()](const BodyPtr& reply) {
        membership.ensureCurrent();
        NotificationCenter& notifications = NotificationCenter::getInstance();
        if (!reply->successful()) notifications.post(Notification(NOTIFY_USER_STATUS_CHANGED));
        UserRentalStatusPtr status = FromReply::rentalStatus(acceptReply<RetBizinfo>(reply));

        if (isNews(*status, state->cachedStatus()))
            notifications.post({NOTIFY_USER_STATUS_CHANGED, status});
        state->cacheStatus(status, membership);
        return status;
    };
    return gateway().postUserBusinessStatus(service()).then(QJManager::getInstance().queue, read);
}

Promise<std::vector<UserRentalRecordPtr>> BikeBusinessService::queryRentalRecorders(
    long start, long limit, OptionalDate startTime, OptionalDate endTime) const {
    const Membership membership = Membership::current();
    return onSuccess<retTradeRecords>(
        membership, gateway().postRentalRecorders(service(), start, limit, startTime, endTime),
        [](const retTradeRecords& reply) {
            return convertEach(reply.getTradeRecrod(), FromReply::rentalRecord);
        });
}

Promise<std::vector<PayOrderPtr>> BikeBusinessService::queryPayOrders(OptionalView orderType,
                                                                      OptionalView orderStatus,
                                                                      long start,
                                                                      long limit) const {
    const Membership membership = Membership::current();
    return onSuccess<RetGetOrders>(
        membership, gateway().postQueryOrders(service(), orderType, orderStatus, start, limit),
        [state = state_](const RetGetOrders& reply) {
            return convertEach(reply.getPayOrderInfo(), [city = state->city()](const auto& entry) {
                return FromReply::order(city, entry);
            });
        });
}

}  // namespace Ryvelcore
