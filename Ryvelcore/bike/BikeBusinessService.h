#pragma once

#include <Ryvelcore/Forward.h>
#include <Ryvelcore/bike/BikeStation.h>
#include <Ryvelcore/bike/PayOrder.h>
#include <Ryvelcore/bike/Rental.h>
#include <Ryvelcore/model/BusinessService.h>
#include <Ryvelcore/platform/NotificationCenter.h>
#include <Ryvelcore/platform/Promise.h>

#include <vector>

namespace Ryvelcore {

/// The bicycles of one city: stations, rentals, orders and favourites.
///
/// An operation that yields a promise may be called from any thread and sends its request once. It
/// rejects with the gateway's code, and its message as the detail; with "100" when the transport
/// fails and "109" when the reply is unreadable, both of which leave the outcome unknown. One that
/// needs a member rejects with "103" when there is none, when the member leaves before it is sent
/// and, if it is a query, before the reply.
class RYVELCORE_API BikeBusinessService : public BusinessService {
public:
    using Stations = std::vector<BikeStationPtr>;

    /// Posted with the new `UserRentalStatus`, or with no object when asking for it failed.
    static constexpr std::string_view NOTIFY_USER_STATUS_CHANGED =
        "com.qarvo.tarvex.user.statusChanged";
    /// Posted with a `bool`, whether the station was added, or with no object when all were
    /// removed. The selection of a city is posted under the same name, with the `ServiceInfo`.
    static constexpr std::string_view NOTIFY_FAVORITE_CHANGED = "com.qarvo.tarvex.favorite.changed";

    /// Loads the favourites. A host normally asks `ServiceInfo::getBusinessService` instead.
    explicit BikeBusinessService(const ServiceInfoPtr& service);
    ~BikeBusinessService() override;
    BikeBusinessService(const BikeBusinessService&) = delete;
    BikeBusinessService& operator=(const BikeBusinessService&) = delete;

    ServiceInfoPtr service() const;
    void setService(ServiceInfoPtr service);

    /// The observer that drops the cached status at a logout.
    ObserverToken ob{};

    // These need no member.

    Promise<BikeBusinessStatusPtr> getBikeBusinessStatus() const;
    Promise<Stations> queryNearStations(std::string_view lat, std::string_view lon,
                                        std::string_view range) const;
    Promise<BikeStationPtr> getStationStatus(std::string_view stationId) const;
    Promise<Stations> queryStations(std::string_view name) const;

    // These need a member.

    /// The status carries the order to pay.
    Promise<UserRentalStatusPtr> enabletrade() const;
    Promise<UserRentalStatusPtr> disabletrade() const;
    /// The status carries the rental's order. After "100" or "109" the lock may have opened: ask
    /// for the status before trying again.
    Promise<UserRentalStatusPtr> rentalBike(std::string_view siteNumber,
                                            std::string_view parkNumber) const;
    /// Posts `NOTIFY_USER_STATUS_CHANGED` if state, elapsed time or money differ from the cached
    /// status, and only then renews the cache.
    Promise<UserRentalStatusPtr> getUserRentalStatus();
    Promise<std::vector<UserRentalRecordPtr>> queryRentalRecorders(
        long start = 0, long limit = 10, OptionalDate startTime = std::nullopt,
        OptionalDate endTime = std::nullopt) const;
    /// The filters are one of `PayOrderType` and one of `PayOrderStatus`.
    Promise<std::vector<PayOrderPtr>> queryPayOrders(OptionalView orderType = std::nullopt,
                                                     OptionalView orderStatus = std::nullopt,
                                                     long start = 0, long limit = 10) const;

    /// What `getUserRentalStatus` received last; null before that, and once the member has left.
    UserRentalStatusPtr currentUserRentalStatus() const;
    /// One set while nobody is logged in lasts through logins, until the next logout or failed
    /// typed login.
    void setCurrentUserRentalStatus(UserRentalStatusPtr status);
    UserRentalStatusPtr getCurrentUserRentalStatus() const { return currentUserRentalStatus(); }

    // Favourites belong to the device, not the member, and are told apart by station number. Use
    // them from one thread at a time; the store is written and the notification posted on it. When
    // the store fails, nothing changes, nothing is posted and a console line gives the reason.
    // Favourites that could not be read are read again by the next of these four operations, and
    // cannot be changed until then.

    /// Assigning to it stores nothing and posts nothing.
    Stations favoriteStations;

    Stations queryFavoriteStations();
    bool isFavorite(const BikeStationPtr& bikeStation);
    /// Yields whether the station is a favourite now.
    bool addOrRemoveFavorite(const BikeStationPtr& bikeStation);
    void removeAllFavorite();

private:
    struct State;

    /// Reads the stored favourites into the list, unless that succeeded already. Yields why they
    /// cannot be read.
    OptionalText readFavorites();
    Stations::const_iterator findFavorite(const BikeStation& bikeStation) const;

    bool favoritesAreRead_ = false;

    /// Shared with the replies and the logout observer, which may run when this object has gone.
    const std::shared_ptr<State> state_;
};

}  // namespace Ryvelcore
