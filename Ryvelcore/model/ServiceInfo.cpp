#include <Ryvelcore/bike/BikeBusinessService.h>
#include <Ryvelcore/model/AppBusiness.h>
#include <Ryvelcore/model/ServiceInfo.h>
#include <Ryvelcore/model/UserInfo.h>
#include <Ryvelcore/platform/Pattern.h>
#include <Ryvelcore/service/BikeGateWay.h>
#include <Ryvelcore/service/Replies.h>
#include <Ryvelcore/service/ServiceCenter.h>
#include <Ryvelcore/store/DataManager.h>
#include <WebAPI/platform/Console.h>

namespace Ryvelcore {

BusinessServicePtr ServiceInfo::getBusinessService() {
    const std::scoped_lock lock(facadeGuard_);
    if (!bizService_ && appBiz->bkey == AppBusinessType::Dovrel) {
        Corvane::Console::log("create new BusinessService");
        bizService_ = std::make_shared<BikeBusinessService>(shared_from_this());
    }
    return bizService_;
}

std::string ServiceInfo::serverInfo() const {
    return QJManager::getInstance().serverInfo;
}

void ServiceInfo::fillFromBody(const CorvaneBody& body) {
    const std::scoped_lock lock(guard_);
    if (const auto* city = dynamic_cast<const retCityListInfo::CityList*>(&body)) {
        version_ = city->cityver;
        name_ = city->cityname;
        code_ = city->citycode;
        type_ = "1";
        carrierId_ = city->carrierid;
        tenantId_ = city->tenantid;
    } else if (const auto* details = dynamic_cast<const retCityBaseInfo*>(&body)) {
        carrierName_ = details->carriername;
        tradeMoney_ = details->trademoney;
        defautAccessPoint_ = details->serviceinfo;
        exchageKey_ = details->exchangeKey;
        tenantId_ = details->tenantid;
        for (const auto& entry : details->getServiceInfoList()) {
            ServiceAccessPoint& point =
                *accessPoints_.emplace_back(std::make_shared<ServiceAccessPoint>(id_));
            point.name = entry->name;
            point.accessPoint = entry->serviceinfo;
            point.rule = entry->rule;
            point.remark = entry->remark;
        }
    }
}

// The way to the gateway.

Promise<ServiceInfo::Destination> ServiceInfo::selectAccessPoint(
    const std::shared_ptr<SelectAlgorithm>& select) {
    return ensureLoaded().then(QJManager::getInstance().queue, [self = shared_from_this(), select] {
        SecureKeyPtr key =
            BikeGateWay::getInstance().setExchangeKey(Optional::toString(self->exchageKey()));
        return Destination{self->chooseAccessPoint(*select), std::move(key)};
    });
}

ServiceAccessPointPtr ServiceInfo::chooseAccessPoint(SelectAlgorithm& select) {
    const AccessPoints points = accessPoints();
    // Begun before the rules are handed over, which for the 100,000 that a reply may list takes a
    // while, so that the rental waits no longer in all: those not handed over in its time are
    // passed over, and handed over by a later choice.
    const Pattern::Choice choice;
    // Side by side, in the order in which they are tried, since each may take up to a second.
    std::vector<std::string_view> rules;
    for (const ServiceAccessPointPtr& point : points) {
        if (point->rule) rules.emplace_back(*point->rule);
    }
    guard_.write(compiledRules_, Pattern::compile(rules, choice.end));

    for (const ServiceAccessPointPtr& point : points) {
        if (select.selectAccessPoint(*point, std::ssize(points))) return point;
    }
    auto fallback = std::make_shared<ServiceAccessPoint>(id());
    fallback->accessPoint = defautAccessPoint();
    fallback->name = "default";
    fallback->remark = "default";
    return fallback;
}

Promise<void> ServiceInfo::ensureLoaded() {
    return load_.join([this] {
        if (loaded()) return Promise<void>::fulfilled();
        // A key can only have come from the store, so the access points are there too.
        const bool isStored = !String::isEmpty(exchageKey()) &&
                              DataManager::getInstance().loadServiceInfo(shared_from_this());
        if (!isStored) return loadExtraDataFromServer();
        setLoaded(true);
        return Promise<void>::fulfilled();
    });
}

Promise<void> ServiceInfo::loadExtraDataFromServer() {
    return onSuccess<retCityBaseInfo>(
        QJManager::getInstance().serviceCenter()->postServiceInfo(appBiz->appId, id()),
        [self = shared_from_this()](const retCityBaseInfo& reply) {
            self->fillFromBody(reply);
            DataManager::getInstance().updateServiceInfo(self);
            self->setLoaded(true);
        });
}

// The access token.

OptionalText ServiceInfo::accessToken() const {
    const std::scoped_lock lock(guard_);
    return accessToken_.get();
}

void ServiceInfo::setAccessToken(OptionalText value) {
    keepAccessToken(std::move(value), Membership::current());
}

void ServiceInfo::keepAccessToken(OptionalText value, const Membership& membership) {
    const std::scoped_lock lock(guard_);
    accessToken_.set(std::move(value), membership);
}

void ServiceInfo::dropGoneAccessToken() {
    const std::scoped_lock lock(guard_);
    accessToken_.dropIfGone();
}

void ServiceInfo::checkToken(const QueuePtr& on, HaveToken haveToken, NoToken noToken) {
    Detail::requireQueue(on);
    const Promise<void> token = ensureToken();
    token.then(on,
               [self = shared_from_this(), haveToken = std::move(haveToken)] { haveToken(self); });
    token.catchError(on, std::move(noToken));
}

void ServiceInfo::checkToken(HaveToken haveToken, NoToken noToken) {
    checkToken(DispatchQueue::main(), std::move(haveToken), std::move(noToken));
}

Promise<void> ServiceInfo::ensureToken() {
    if (!String::isEmpty(accessToken())) return Promise<void>::fulfilled();
    if (UserInfo::getUserInfo().canAutoLogin()) return getServiceToken();
    return Promise<void>::rejected(Err::rejection(Err::USER_NOT_LOGIN));
}

Promise<void> ServiceInfo::getServiceToken() {
    const Membership membership = Membership::current();
    return onSuccess<retCityToken>(
        membership, QJManager::getInstance().serviceCenter()->postServiceAccessToken(id()),
        [self = shared_from_this(), membership](const retCityToken& reply) {
            self->keepAccessToken(reply.accesstoken, membership);
            DataManager::getInstance().updateServiceAccessToken(self);
        });
}

}  // namespace Ryvelcore
