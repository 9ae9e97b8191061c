#pragma once

// What a gateway says about the account, its rentals and the city. These are plain data without a
// lock, and every text is as the gateway writes it.

#include <Ryvelcore/Forward.h>
#include <Ryvelcore/RyvelError.h>

namespace Ryvelcore {

struct UserRentalStatus {
    explicit UserRentalStatus(OptionalView bizStatus) : businessStatus(Err::get(bizStatus)) {}

    /// The shared record of the account's state, one of `Err::CARD_*`; "109" for an unknown code.
    const Err::Record businessStatus;
    /// The order that opening trade or a rental brought, else null.
    PayOrderPtr payOrder;

    // Only from `getUserRentalStatus`.
    OptionalText money;
    OptionalText rentalTime;
    OptionalText elapsedTime;
    OptionalText lowcarbon;
    OptionalText useTimes;
    OptionalText sumDuration;
    OptionalText sumCost;
};

/// A past rental.
struct UserRentalRecord {
    OptionalText bikeId;
    OptionalText hireStatus;

    OptionalDate rentTime;
    OptionalText hirestationNO;
    OptionalText hirestationName;
    OptionalText hireparkingNO;

    OptionalDate restoreTime;
    OptionalText restorestationNO;
    OptionalText restorestationName;
    OptionalText restoreparkingNO;

    OptionalText money;
    OptionalText orderId;
    OptionalText orderStatus;
};

/// A city's terms.
struct BikeBusinessStatus {
    OptionalText openmoney;  ///< What opening trade costs.
    OptionalText cityName;
    OptionalText carrierName;
};

using UserRentalStatusPtr = std::shared_ptr<UserRentalStatus>;
using UserRentalRecordPtr = std::shared_ptr<UserRentalRecord>;
using BikeBusinessStatusPtr = std::shared_ptr<BikeBusinessStatus>;

}  // namespace Ryvelcore
