#pragma once

#include <Ryvelcore/Forward.h>
#include <Ryvelcore/platform/NotificationCenter.h>
#include <Ryvelcore/platform/Promise.h>

#include <vector>

namespace Ryvelcore {

/// The business keys.
struct AppBusinessType {
    AppBusinessType() = delete;

    /// Public bicycles.
    static constexpr std::string_view Dovrel = "1";
};

/// A line of business with its cities. Thread-safe. It must be owned by a `shared_ptr`; once it has
/// cities, it and they keep each other alive for the rest of the process.
class RYVELCORE_API AppBusiness : public std::enable_shared_from_this<AppBusiness> {
public:
    using Services = std::vector<ServiceInfoPtr>;

    AppBusiness(std::string_view appId, std::string_view bkey, OptionalView version = std::nullopt,
                OptionalView anncId = std::nullopt);
    ~AppBusiness();
    AppBusiness(const AppBusiness&) = delete;
    AppBusiness& operator=(const AppBusiness&) = delete;

    const std::string appId;
    const std::string bkey;
    /// The observer that drops the cities' tokens at a logout.
    ObserverToken ob{};

    /// The name to show.
    std::string bName() const;

    bool loaded() const;
    void setLoaded(bool loaded);
    /// The version of the city list.
    OptionalText version() const;
    void setVersion(OptionalText version);
    OptionalText anncId() const;
    void setAnncId(OptionalText anncId);
    Services services() const;
    void setServices(Services services);

    /// Appends the cities of a city-list reply that have an id; any other body changes nothing.
    void fillFromBody(const CorvaneBody& body);

    /// Loads the cities once: from the store, on this thread, when the stored list is of this
    /// version or there is no version; else, and when the store cannot be read, from the server.
    /// Calls that overlap share one load.
    Promise<Services> loadServices();

    /// Selects the first city whose name occurs within `name`, makes it the current one and posts
    /// `AppInfo::NOTIFY_SERVICE_CHANGED`. Rejects with "106" when there is none.
    Promise<ServiceInfoPtr> selectServiceByName(std::string_view name);
    /// The same for the city with exactly this id.
    Promise<ServiceInfoPtr> selectServiceById(std::string_view id);

private:
    struct State;

    bool isStoredListCurrent() const;
    bool loadServicesFromDB();
    Promise<Services> loadServicesFromServer();
    Promise<ServiceInfoPtr> selectService(std::function<bool(const ServiceInfo&)> matches);

    /// Shared with the logout observer, which may still run when this object has gone.
    const std::shared_ptr<State> state_;
};

}  // namespace Ryvelcore
