// The store's favourite stations.

#include <Ryvelcore/bike/BikeStation.h>
#include <Ryvelcore/model/ServiceInfo.h>
#include <Ryvelcore/store/Connection.h>
#include <Ryvelcore/store/DataManager.h>

namespace Ryvelcore {
namespace {

bool succeeded(const Connection::Error& error, std::string* reason) {
    if (error && reason) *reason = *error;
    return !error;
}

}  // namespace

std::vector<BikeStationPtr> DataManager::loadFavoriteStations(const ServiceInfoPtr& serviceInfo) {
    const auto stored = db_->query(
        "SELECT ST_NAME_,ST_NUMBER_,ST_LAT_,ST_LON_,ST_ADDRESS_ FROM T_FAVORITE WHERE SER_ID_ = ?",
        {serviceInfo->id()});

    std::vector<BikeStationPtr> stations;
    for (const Connection::Row& row : stored.rows) {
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
    const Connection::Error error = db_->execute(
        "INSERT INTO T_FAVORITE (SER_ID_,ST_NAME_,ST_NUMBER_,ST_LAT_,ST_LON_,ST_ADDRESS_) "
        "VALUES (?,?,?,?,?,?)",
        {serviceInfo->id(), bikeStation->name, bikeStation->number, bikeStation->lat,
         bikeStation->lon, bikeStation->address});
    return succeeded(error, reason);
}

}  // namespace Ryvelcore
