/*
 * Prints how many bicycles each station near a fixed point has to rent. Each step waits for the
 * one before: the app gives the business, the business the city, and the city the service that is
 * asked for stations.
 */
#include <Ryvelcore/Ryvelcore.h>

#include <iostream>

using namespace Ryvelcore;

// The try block spans the whole function, so a rejection thrown by whichever `get` reaches the one
// handler.
int main() try {
    const auto app = AppInfo::getAppInfo("ryvel-demo").get();
    const auto business = app->selectAppBusinessById(AppBusinessType::Dovrel);
    const auto city = business->selectServiceByName("湖滨市").get();
    const auto bikes = std::dynamic_pointer_cast<BikeBusinessService>(city->getBusinessService());

    const auto show = [](const std::vector<BikeStationPtr>& stations) {
        for (const auto& station : stations) {
            std::cout << *station->name << ": " << *station->rentCount << " to rent\n";
        }
    };
    bikes->queryNearStations("30.27", "120.15", "2000").then(DispatchQueue::main(), show).get();
} catch (const KxReturnInfo& error) {
    std::cerr << error.retCode << ' ' << error.retMsg << ' ' << error.detail().value_or("") << '\n';
    return 1;
}
