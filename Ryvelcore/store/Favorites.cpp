// The store's favourite stations.

#include <Ryvelcore/bike/BikeStation.h>
#include <Ryvelcore/model/ServiceInfo.h>
#include <Ryvelcore/store/Connection.h>
#include <Ryvelcore/store/DataManager.h>

#include <set>

namespace Ryvelcore {
namespace {

bool succeeded(const Connection::Error& error, std::string* reason) {
    if (error && reason) *reason = *error;
    return !error;
}

}  // namespace

std::vector<BikeStationPtr> DataManager::loadFavoriteStations(const ServiceInfoPtr& serviceInfo,
                                                              std::string* reason) {
    const auto [rows, error] = db_->query(
        "SELECT ST_NAME_,ST_NUMBER_,ST_LAT_,ST_LON_,ST_ADDRESS_ FROM T_FAVORITE WHERE SER_ID_ = ?",
        {serviceInfo->id()});
    succeeded(error, reason);

    std::vector<BikeStationPtr> stations;
    std::set<std::string_view> numbers;
    for (const Connection::Row& row : rows) {
        // A number that an earlier release stored twice is still one favourite.
        if (!numbers.insert(row[1]).second) continue;
        stations.push_back(
            std::make_shared<BikeStation>(serviceInfo, row[0], row[1], row[2], row[3]));
        stations.back()->address = row[4];
    }
    return stations;
}

bool DataManager::removeFavorite(const ServiceInfoPtr& serviceInfo,
                                 const BikeStationPtr& bikeStation, std::string* reason) {
    const Connection::Error error =
        bikeStation ? db_->execute("DELETE FROM T_FAVORITE WHERE SER_ID_=? AND ST_NUMBER_ = ?",
                                   {serviceInfo->id(), bikeStation->number})
                    : db_->execute("DELETE FROM T_FAVORITE WHERE SER_ID_=?", {serviceInfo->id()});
    return succeeded(error, reason);
}

bool DataManager::addFavorite(const ServiceInfoPtr& serviceInfo, const BikeStationPtr& bikeStation,
                              std::string* reason) {
    // One statement, so that no other connection can store the number in between.
    const Connection::Error error = db_->execute(
        "INSERT INTO T_FAVORITE (SER_ID_,ST_NAME_,ST_NUMBER_,ST_LAT_,ST_LON_,ST_ADDRESS_) "
        "SELECT ?1,?2,?3,?4,?5,?6 WHERE NOT EXISTS "
        "(SELECT * FROM T_FAVORITE WHERE SER_ID_ = ?1 AND ST_NUMBER_ = ?3)",
        {serviceInfo->id(), bikeStation->name, bikeStation->number, bikeStation->lat,
         bikeStation->lon, bikeStation->address});
    return succeeded(error, reason);
}

}  // namespace Ryvelcore
