#pragma once

#include <Ryvelcore/Forward.h>
#include <Ryvelcore/model/Announcement.h>
#include <Ryvelcore/model/AppVersion.h>
#include <Ryvelcore/model/BusinessService.h>
#include <Ryvelcore/platform/Promise.h>

#include <map>
#include <vector>

namespace Ryvelcore {

/// What the member server says about the application; a host's work starts here.
/// Thread-safe as long as nobody changes `appBusiness`.
class RYVELCORE_API AppInfo {
public:
    using Businesses = std::map<std::string, AppBusinessPtr, std::less<>>;

    /// Posted with the `ServiceInfo` that was selected. The name is also that of
    /// `BikeBusinessService::NOTIFY_FAVORITE_CHANGED`; the object tells the two apart.
    static constexpr std::string_view NOTIFY_SERVICE_CHANGED = "com.qarvo.tarvex.favorite.changed";

    /// From a system-information reply; any other body gives only `appId`.
    AppInfo(std::string_view appId, const CorvaneBody& body);

    /// Starts the library and asks the server. After one success it answers at once from the cache,
    /// whatever the id. A rejection has no detail.
    static Promise<AppInfoPtr> getAppInfo(std::string_view appId);

    /// Null before the first successful `getAppInfo`.
    static AppInfoPtr currentAppInfo();
    /// The city service selected last, its business and its facade; null before any selection.
    static ServiceInfoPtr currentServiceInfo();
    static AppBusinessPtr currentBusiness();
    static BusinessServicePtr currentBusinessService();

    const std::shared_ptr<AppVersion> appVersion;      ///< Null when the server names none.
    Businesses appBusiness;                            ///< By business key.
    const std::shared_ptr<Announcement> announcement;  ///< Its id is empty when there is none.
    const std::optional<std::vector<std::string>> suminfos;
    const std::string appId;

    /// Never null: an unknown key yields a new business, which knows only the stored cities.
    AppBusinessPtr selectAppBusinessById(std::string_view bkey) const;

private:
    friend class AppBusiness;

    static void selectService(const ServiceInfoPtr& service);
};

}  // namespace Ryvelcore
