#pragma once

#include <Ryvelcore/Forward.h>

#include <vector>

namespace Ryvelcore {

class Connection;

/// The local store, "ryvel.sqlite3" in the data directory: a cache of businesses, cities and access
/// points, and the favourite stations. Exchange keys and tokens are stored sealed.
///
/// Thread-safe; every operation runs on the caller's thread. One that yields false has failed and
/// changed nothing. NULL reads as the empty text, and ids lose their leading zeros.
class RYVELCORE_API DataManager final {
public:
    struct Table {
        std::string_view name;
    };

    static constexpr Table FavoriteTab{"T_FAVORITE"};
    static constexpr Table businessTab{"T_BUSINESS"};
    static constexpr Table serviceTab{"T_SERVICE"};
    static constexpr Table serviceAccessTab{"T_SERVICE_ACCESS"};

    static DataManager& getInstance();

    /// Opens a connection of its own. If it cannot, it says so once and every operation fails.
    DataManager();
    ~DataManager();

    /// Installs the schema. Another recorded version empties the cache, but never the favourites.
    void checkDB();

    /// Null when none is stored, or it cannot be read.
    AppBusinessPtr getAppBusinessById(std::string_view bkey);
    /// Replaces the business and its city list, which drops the cities' details and tokens.
    bool saveAppBusiness(const AppBusinessPtr& business);
    /// Appends the stored cities, in the order of their ids.
    bool loadServices(const AppBusinessPtr& business);

    /// The token can be read back only while the saved login names the same member, by id and name.
    bool updateServiceAccessToken(const ServiceInfoPtr& service);
    /// Of every city.
    bool clearServiceAccessToken();

    /// Stores the city's details and replaces its access points.
    bool updateServiceInfo(const ServiceInfoPtr& service);
    /// Appends the stored access points.
    bool loadServiceInfo(const ServiceInfoPtr& service);

    /// In the order in which they were added, each number once, as far as they can be read.
    /// `reason` receives why they could not all be read.
    std::vector<BikeStationPtr> loadFavoriteStations(const ServiceInfoPtr& serviceInfo,
                                                     std::string* reason = nullptr);
    /// Removes the station, or with null all of the city's. `reason` receives why it failed.
    bool removeFavorite(const ServiceInfoPtr& serviceInfo, const BikeStationPtr& bikeStation,
                        std::string* reason = nullptr);
    /// Stores nothing, and succeeds, if the city has a favourite of that number already.
    /// `reason` receives why it failed.
    bool addFavorite(const ServiceInfoPtr& serviceInfo, const BikeStationPtr& bikeStation,
                     std::string* reason = nullptr);

private:
    static constexpr std::string_view dbVersion = "1.2";
    static constexpr std::string_view dbLocalStoreKey = "com.qarvo.ryvel.Data";

    bool installDB();
    bool createMissingTables();

    const std::unique_ptr<Connection> db_;
};

}  // namespace Ryvelcore
