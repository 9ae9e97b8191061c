#pragma once

#include <Ryvelcore/Forward.h>
#include <Ryvelcore/platform/Promise.h>

#include <map>

namespace Ryvelcore {

/// A docking station, every value as the gateway writes it. It has no lock.
class RYVELCORE_API BikeStation {
public:
    /// The state of each dock, by the dock's three characters.
    using ParkingInfo = std::map<std::string, std::string>;

    BikeStation(ServiceInfoPtr serviceInfo, std::string name, std::string number, std::string lat,
                std::string lon)
        : number(std::move(number)),
          name(std::move(name)),
          lon(std::move(lon)),
          lat(std::move(lat)),
          serviceInfo_(std::move(serviceInfo)) {}

    // Always present, though perhaps empty.
    const OptionalText number;  ///< The station's identity.
    const OptionalText name;
    const OptionalText lon;
    const OptionalText lat;

    OptionalText address;

    // Absent in a station that was found by name, or loaded as a favourite.
    OptionalText status;
    OptionalText updatetime;
    OptionalText totalCount;    ///< Docks.
    OptionalText rentCount;     ///< Bicycles to rent.
    OptionalText restoreCount;  ///< Free docks.

    /// Needs no member, and fails as the operations of `BikeBusinessService` do.
    Promise<ParkingInfo> loadParkingInfo() const;

private:
    const ServiceInfoPtr serviceInfo_;
};

}  // namespace Ryvelcore
