#include <Ryvelcore/model/AppBusiness.h>
#include <Ryvelcore/model/AppInfo.h>
#include <Ryvelcore/model/ServiceInfo.h>
#include <Ryvelcore/platform/NotificationCenter.h>
#include <Ryvelcore/platform/Text.h>
#include <Ryvelcore/service/Replies.h>
#include <Ryvelcore/service/SystemCenter.h>

namespace Ryvelcore {
namespace {

struct Current {
    Guard guard;
    AppInfoPtr appInfo;
    ServiceInfoPtr serviceInfo;
};

Current& current() {
    static auto& slots = *new Current;
    return slots;
}

/// A body of another class counts as a reply whose fields are all absent.
const retSysInfo& asSysInfo(const CorvaneBody& body) {
    static const auto& blank = *new retSysInfo;
    const auto* reply = dynamic_cast<const retSysInfo*>(&body);
    return reply ? *reply : blank;
}

std::shared_ptr<AppVersion> readVersion(const retSysInfo& reply) {
    if (!reply.appver) return nullptr;
    const auto parts = Text::split(*reply.appver, ':');
    if (parts.size() != 3) return nullptr;
    return std::make_shared<AppVersion>(parts[0], parts[1], parts[2] == "1");
}

AppInfo::Businesses readBusinesses(std::string_view appId, const retSysInfo& reply) {
    if (!reply.bizlistver) return {};
    AppInfo::Businesses businesses;
    for (const std::string_view item : Text::split(*reply.bizlistver, ',')) {
        const auto parts = Text::split(item, ':');
        if (parts.size() != 2) continue;
        businesses[std::string(parts[0])] =
            std::make_shared<AppBusiness>(appId, parts[0], parts[1], std::nullopt);
    }
    return businesses;
}

std::shared_ptr<Announcement> readAnnouncement(const retSysInfo& reply) {
    if (!reply.anncId) return nullptr;
    auto announcement = std::make_shared<Announcement>(*reply.anncId, AnnouncementType::SYS);
    announcement->title = reply.title;
    announcement->content = reply.content;
    announcement->createTime = toDate(reply.createTime);
    return announcement;
}

std::optional<std::vector<std::string>> readSummaries(const retSysInfo& reply) {
    if (!reply.suminfo) return std::nullopt;
    const auto texts = Text::split(*reply.suminfo, ',');
    return std::vector<std::string>(texts.begin(), texts.end());
}

}  // namespace

AppInfo::AppInfo(std::string_view appId, const CorvaneBody& body)
    : appVersion(readVersion(asSysInfo(body))),
      appBusiness(readBusinesses(appId, asSysInfo(body))),
      announcement(readAnnouncement(asSysInfo(body))),
      suminfos(readSummaries(asSysInfo(body))),
      appId(appId) {}

Promise<AppInfoPtr> AppInfo::getAppInfo(std::string_view appId) {
    if (AppInfoPtr cached = currentAppInfo())
        return Promise<AppInfoPtr>::fulfilled(std::move(cached));

    QJManager& manager = QJManager::getInstance();
    manager.startup();
    return manager.systemCenter()->sysinfo(appId).then(
        manager.queue, [appId = std::string(appId)](const BodyPtr& reply) {
            if (!reply->successful()) throw Err::rejection(reply->retcode());
            auto info = std::make_shared<AppInfo>(appId, *reply);
            current().guard.write(current().appInfo, info);
            return info;
        });
}

AppInfoPtr AppInfo::currentAppInfo() {
    return current().guard.read(current().appInfo);
}

ServiceInfoPtr AppInfo::currentServiceInfo() {
    return current().guard.read(current().serviceInfo);
}

AppBusinessPtr AppInfo::currentBusiness() {
    const ServiceInfoPtr service = currentServiceInfo();
    return service ? service->appBiz : nullptr;
}

BusinessServicePtr AppInfo::currentBusinessService() {
    const ServiceInfoPtr service = currentServiceInfo();
    return service ? service->getBusinessService() : nullptr;
}

AppBusinessPtr AppInfo::selectAppBusinessById(std::string_view bkey) const {
    const auto found = appBusiness.find(bkey);
    return found == appBusiness.end() ? std::make_shared<AppBusiness>(appId, bkey) : found->second;
}

void AppInfo::selectService(const ServiceInfoPtr& service) {
    current().guard.write(current().serviceInfo, service);
    NotificationCenter::getInstance().post({NOTIFY_SERVICE_CHANGED, service});
}

}  // namespace Ryvelcore
