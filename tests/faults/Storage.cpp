/*
 * Writes records whose content follows from a number, and reads them back in a way that exposes
 * missing, mixed or shortened ones. The readers use EXPECT, so a mismatch fails the running test
 * or child process while the count or edition is still returned. Records pass through DataManager;
 * only the integrity check opens the database file directly.
 */
#include <Ryvelcore/RyvelDB.h>
#include <tests/faults/Storage.h>

#include <SQLiteCpp/Database.h>

namespace Storage {
namespace {

using namespace Host;
using namespace Ryvelcore;

/// Enough to fill several pages of the database.
constexpr int citiesInList = 100;
const std::string longText(200, 'x');

AppBusinessPtr emptyBusiness(OptionalView version) {
    return std::make_shared<AppBusiness>(World::appId, World::otherBusiness, version);
}

}  // namespace

BikeStationPtr station(const Bikes& bikes, int number) {
    return std::make_shared<BikeStation>(bikes->service(), longText, std::to_string(number), "30",
                                         "120");
}

int countFavorites(const Bikes& bikes) {
    int count = 0;
    for (const auto& favorite : DataManager::getInstance().loadFavoriteStations(bikes->service())) {
        // Relies on the favourites being loaded in the order of their numbers; a gap or a
        // duplicate fails as well.
        EXPECT_EQ(favorite->number, std::to_string(count++));
        EXPECT_EQ(favorite->name, longText);
    }
    return count;
}

bool saveCityList(int edition) {
    constexpr int firstId = 1000;
    const AppBusinessPtr business = emptyBusiness(std::to_string(edition));
    AppBusiness::Services cities;
    // Every edition uses the ids 1000 to 1099, so leftovers of an older list can be told only by
    // their version.
    for (int id = firstId; id < firstId + citiesInList; ++id) {
        ServiceInfo& city =
            *cities.emplace_back(std::make_shared<ServiceInfo>(std::to_string(id), business));
        city.setVersion(business->version());
        city.setName(longText);
        city.setCode("0");
        city.setType("1");
        city.setCarrierId("1");
    }
    business->setServices(cities);
    return DataManager::getInstance().saveAppBusiness(business);
}

int editionOfCityList() {
    const auto stored = DataManager::getInstance().getAppBusinessById(World::otherBusiness);
    // With nothing stored, an empty business of edition 0 stands in. Its cities are still loaded,
    // so that cities left without their business are noticed.
    const AppBusinessPtr business = stored ? stored : emptyBusiness("0");
    DataManager::getInstance().loadServices(business);

    EXPECT_EQ(std::ssize(business->services()), stored ? citiesInList : 0);
    for (const auto& city : business->services()) EXPECT_EQ(city->version(), business->version());
    return std::stoi(business->version().value());
}

std::string integrity() {
    SQLite::Database database((Support::home() / "ryvel.sqlite3").string());
    return database.execAndGet("PRAGMA integrity_check").getString();
}

}  // namespace Storage
