// The facade's favourites. The store goes first, so the list never claims what was not stored.

#include <Ryvelcore/bike/BikeBusinessService.h>
#include <Ryvelcore/store/DataManager.h>
#include <WebAPI/platform/Console.h>

#include <algorithm>

namespace Ryvelcore {
namespace {

void printFailure(const std::string& reason) {
    Corvane::Console::print("The favourites were not changed: " + reason);
}

}  // namespace

BikeBusinessService::Stations BikeBusinessService::queryFavoriteStations() {
    readFavorites();
    return favoriteStations;
}

bool BikeBusinessService::isFavorite(const BikeStationPtr& bikeStation) {
    readFavorites();
    return findFavorite(*bikeStation) != favoriteStations.end();
}

bool BikeBusinessService::addOrRemoveFavorite(const BikeStationPtr& bikeStation) {
    // Unread favourites may hold the station: the list cannot tell whether to add or remove it.
    const OptionalText unread = readFavorites();
    const auto found = findFavorite(*bikeStation);
    const bool wasFavorite = found != favoriteStations.end();

    DataManager& store = DataManager::getInstance();
    std::string reason;
    const bool stored =
        !unread && (wasFavorite ? store.removeFavorite(service(), bikeStation, &reason)
                                : store.addFavorite(service(), bikeStation, &reason));
    if (!stored) {
        printFailure(unread ? *unread : reason);
        return wasFavorite;
    }

    if (wasFavorite) {
        favoriteStations.erase(found);
    } else {
        favoriteStations.push_back(bikeStation);
    }
    NotificationCenter::getInstance().post(
        {NOTIFY_FAVORITE_CHANGED, std::make_shared<bool>(!wasFavorite)});
    return !wasFavorite;
}

void BikeBusinessService::removeAllFavorite() {
    std::string reason;
    if (!DataManager::getInstance().removeFavorite(service(), nullptr, &reason))
        return printFailure(reason);
    favoriteStations.clear();
    favoritesAreRead_ = true;  // None is stored.
    NotificationCenter::getInstance().post(Notification(NOTIFY_FAVORITE_CHANGED));
}

OptionalText BikeBusinessService::readFavorites() {
    if (favoritesAreRead_) return std::nullopt;
    std::string reason;
    favoriteStations = DataManager::getInstance().loadFavoriteStations(service(), &reason);
    favoritesAreRead_ = reason.empty();
    return favoritesAreRead_ ? OptionalText() : OptionalText(std::move(reason));
}

BikeBusinessService::Stations::const_iterator BikeBusinessService::findFavorite(
    const BikeStation& bikeStation) const {
    return std::ranges::find(favoriteStations, bikeStation.number, &BikeStation::number);
}

}  // namespace Ryvelcore
