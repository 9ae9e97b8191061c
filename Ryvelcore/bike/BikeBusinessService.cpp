#include <Ryvelcore/bike/BikeBusinessService.h>
#include <Ryvelcore/bike/FromReply.h>
#include <Ryvelcore/model/LogoutObserver.h>
#include <Ryvelcore/model/UserInfo.h>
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

struct BikeBusinessService::State : std::enable_shared_from_this<State> {
    ServiceInfoPtr city() const { return guard.read(service); }

    /// Gives a reader of replies the city as its first argument.
    template <class Read>
    auto withCity(Read read) const {
        return [self = shared_from_this(), read](const auto& reply) {
            return read(self->city(), reply);
        };
    }

    UserRentalStatusPtr cachedStatus() const {
        const std::scoped_lock lock(guard);
        return status.get();
    }

    void cacheStatus(UserRentalStatusPtr value, const Membership& membership) {
        const std::scoped_lock lock(guard);
        status.set(std::move(value), membership);
    }

    /// What the host sets while nobody is logged in is nobody's, and lasts until the next logout or
    /// failed typed login.
    void keepHostsStatus(UserRentalStatusPtr value, bool isNobodys) {
        const std::scoped_lock lock(guard);
        isNobodys ? status.setNobodys(std::move(value)) : status.set(std::move(value));
    }

    void dropGoneStatus() {
        const std::scoped_lock lock(guard);
        status.dropIfGone();
    }

    UserRentalStatusPtr receiveStatus(const Membership& membership, const BodyPtr& reply) {
        membership.ensureCurrent();
        NotificationCenter& notifications = NotificationCenter::getInstance();
        if (!reply->successful()) notifications.post(Notification(NOTIFY_USER_STATUS_CHANGED));
        UserRentalStatusPtr fresh = FromReply::rentalStatus(acceptReply<RetBizinfo>(reply));

        if (isNews(*fresh, cachedStatus())) notifications.post({NOTIFY_USER_STATUS_CHANGED, fresh});
        cacheStatus(fresh, membership);
        return fresh;
    }

    Guard guard;
    ServiceInfoPtr service;
    MemberBound<UserRentalStatusPtr> status;
};

BikeBusinessService::BikeBusinessService(const ServiceInfoPtr& service)
    : state_(std::make_shared<State>()) {
    setService(service);
    readFavorites();
    ob = observeLogout([state = state_] { state->dropGoneStatus(); });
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
    const bool isNobodys = !UserInfo::getUserInfo().isLogin();
    state_->keepHostsStatus(std::move(status), isNobodys);
}

Promise<BikeBusinessStatusPtr> BikeBusinessService::getBikeBusinessStatus() const {
    return onSuccess<RetCityinfo>(gateway().postBusinessInfo(service()), FromReply::businessStatus);
}

Promise<BikeBusinessService::Stations> BikeBusinessService::queryNearStations(
    std::string_view lat, std::string_view lon, std::string_view range) const {
    const auto reply = gateway().postNearStataion(service(), lat, lon, range);
    return onSuccess<retNearStationStatus>(reply, state_->withCity(FromReply::nearStations));
}

Promise<BikeStationPtr> BikeBusinessService::getStationStatus(std::string_view stationId) const {
    const auto reply = gateway().postGetStationStatus(service(), stationId);
    return onSuccess<RetStationStatus>(reply, state_->withCity(FromReply::stationStatus));
}

Promise<BikeBusinessService::Stations> BikeBusinessService::queryStations(
    std::string_view name) const {
    const auto reply = gateway().postQueryStation(service(), name);
    return onSuccess<retNetpointQuery>(reply, state_->withCity(FromReply::namedStations));
}

Promise<UserRentalStatusPtr> BikeBusinessService::enabletrade() const {
    const auto reply = gateway().postEnabletrade(service());
    return onSuccess<retEnableTrade>(reply, state_->withCity(FromReply::openedTrade));
}

Promise<UserRentalStatusPtr> BikeBusinessService::disabletrade() const {
    const auto reply = gateway().postDisabletrade(service());
    return onSuccess<retDisableTrade>(reply, FromReply::closedTrade);
}

Promise<UserRentalStatusPtr> BikeBusinessService::rentalBike(std::string_view siteNumber,
                                                             std::string_view parkNumber) const {
    const auto reply = gateway().postRentalRequest(service(), siteNumber, parkNumber);
    return onSuccess<RetGWRequest>(reply, state_->withCity(FromReply::rental));
}

Promise<UserRentalStatusPtr> BikeBusinessService::getUserRentalStatus() {
    const auto receive = std::bind_front(&State::receiveStatus, state_, Membership::current());
    const auto reply = gateway().postUserBusinessStatus(service());
    return reply.then(QJManager::getInstance().queue, receive);
}

Promise<std::vector<UserRentalRecordPtr>> BikeBusinessService::queryRentalRecorders(
    long start, long limit, OptionalDate startTime, OptionalDate endTime) const {
    const Membership membership = Membership::current();
    const auto reply = gateway().postRentalRecorders(service(), start, limit, startTime, endTime);
    return onSuccess<retTradeRecords>(membership, reply, FromReply::rentalRecords);
}

Promise<std::vector<PayOrderPtr>> BikeBusinessService::queryPayOrders(OptionalView orderType,
                                                                      OptionalView orderStatus,
                                                                      long start,
                                                                      long limit) const {
    const Membership membership = Membership::current();
    const auto reply = gateway().postQueryOrders(service(), orderType, orderStatus, start, limit);
    return onSuccess<RetGetOrders>(membership, reply, state_->withCity(FromReply::orders));
}

}  // namespace Ryvelcore
