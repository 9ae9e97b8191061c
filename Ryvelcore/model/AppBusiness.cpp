#include <Ryvelcore/model/AppBusiness.h>
#include <Ryvelcore/model/AppInfo.h>
#include <Ryvelcore/model/LogoutObserver.h>
#include <Ryvelcore/model/ServiceInfo.h>
#include <Ryvelcore/platform/SharedLoad.h>
#include <Ryvelcore/service/Replies.h>
#include <Ryvelcore/service/ServiceCenter.h>
#include <Ryvelcore/store/DataManager.h>

namespace Ryvelcore {

struct AppBusiness::State {
    SharedLoad<Services> load;

    Guard guard;
    bool loaded = false;
    OptionalText version;
    OptionalText anncId;
    Services services;
};

AppBusiness::AppBusiness(std::string_view appId, std::string_view bkey, OptionalView version,
                         OptionalView anncId)
    : appId(appId), bkey(bkey), state_(std::make_shared<State>()) {
    state_->version = version;
    state_->anncId = anncId;
    ob = observeLogout([state = state_] {
        for (const auto& service : state->guard.read(state->services))
            service->dropGoneAccessToken();
    });
}

AppBusiness::~AppBusiness() {
    NotificationCenter::getInstance().removeObserver(ob);
}

std::string AppBusiness::bName() const {
    return bkey == AppBusinessType::Dovrel ? "公共自行车" : "其他";
}

bool AppBusiness::loaded() const {
    return state_->guard.read(state_->loaded);
}

void AppBusiness::setLoaded(bool loaded) {
    state_->guard.write(state_->loaded, loaded);
}

OptionalText AppBusiness::version() const {
    return state_->guard.read(state_->version);
}

void AppBusiness::setVersion(OptionalText version) {
    state_->guard.write(state_->version, std::move(version));
}

OptionalText AppBusiness::anncId() const {
    return state_->guard.read(state_->anncId);
}

void AppBusiness::setAnncId(OptionalText anncId) {
    state_->guard.write(state_->anncId, std::move(anncId));
}

AppBusiness::Services AppBusiness::services() const {
    return state_->guard.read(state_->services);
}

void AppBusiness::setServices(Services services) {
    state_->guard.write(state_->services, std::move(services));
}

void AppBusiness::fillFromBody(const CorvaneBody& body) {
    const auto* reply = dynamic_cast<const retCityListInfo*>(&body);
    if (!reply) return;
    const std::scoped_lock lock(state_->guard);
    for (const auto& city : reply->getCityList()) {
        if (String::isEmpty(city->cityid)) continue;  // One such city would fail the whole save.
        auto service = std::make_shared<ServiceInfo>(*city->cityid, shared_from_this());
        service->fillFromBody(*city);
        state_->services.push_back(std::move(service));
    }
}

Promise<AppBusiness::Services> AppBusiness::loadServices() {
    return state_->load.join([this] {
        if (loaded() || loadServicesFromDB()) return Promise<Services>::fulfilled(services());
        return loadServicesFromServer();
    });
}

bool AppBusiness::isStoredListCurrent() const {
    const AppBusinessPtr stored = DataManager::getInstance().getAppBusinessById(bkey);
    const OptionalText wanted = version();
    return !wanted || (stored && Optional::toString(stored->version()) == *wanted);
}

bool AppBusiness::loadServicesFromDB() {
    if (!isStoredListCurrent() || !DataManager::getInstance().loadServices(shared_from_this()))
        return false;
    setLoaded(true);
    return true;
}

Promise<AppBusiness::Services> AppBusiness::loadServicesFromServer() {
    return onSuccess<retCityListInfo>(
        QJManager::getInstance().serviceCenter()->postServiceList(appId, bkey),
        [self = shared_from_this()](const retCityListInfo& reply) {
            self->fillFromBody(reply);
            self->setLoaded(true);
            DataManager::getInstance().saveAppBusiness(self);
            return self->services();
        });
}

Promise<ServiceInfoPtr> AppBusiness::selectServiceByName(std::string_view name) {
    return selectService([text = std::string(name)](const ServiceInfo& service) {
        const std::string cityName = Optional::toString(service.name(), "_");
        return !cityName.empty() && text.find(cityName) != std::string::npos;
    });
}

Promise<ServiceInfoPtr> AppBusiness::selectServiceById(std::string_view id) {
    return selectService(
        [id = std::string(id)](const ServiceInfo& service) { return service.id() == id; });
}

Promise<ServiceInfoPtr> AppBusiness::selectService(
    std::function<bool(const ServiceInfo&)> matches) {
    const auto select = [matches = std::move(matches)](const Services& services) {
        for (const ServiceInfoPtr& service : services) {
            if (!matches(*service)) continue;
            AppInfo::selectService(service);
            return service;
        }
        throw Err::rejection(Err::OBJ_NOT_EXIST);
    };
    return loadServices().then(QJManager::getInstance().queue, select);
}

}  // namespace Ryvelcore
