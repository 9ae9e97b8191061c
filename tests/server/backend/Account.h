#pragma once

#include <tests/server/Messages.h>
#include <tests/server/World.h>
#include <tests/server/wire/Refusal.h>

namespace StandIn {

/// One member's business with one city: new, opening, valid, riding and valid again, closed.
/// An operation that the state does not allow is refused with the state as its code.
class Account {
public:
    /// The order ids begin with `name`.
    Account(const World::City& city, std::string name) : city_(city), name_(std::move(name)) {}

    /// Makes this a valid account with one past ride.
    void seed(const World::Figures& figures);

    /// Yields the order that must be paid before the account is valid.
    Reply openTrade();
    Reply closeTrade();
    Reply rent(const World::Station& station, const std::string& dock);
    /// A ride ends once it has been reported.
    Reply reportStatus();
    Reply listRides(const Fields& filter) const;

    /// Asking for the charge counts as paying it.
    Reply pay(const std::string& orderId, const std::string& channel);
    Reply checkOrder(const std::string& orderId);
    Reply listOrders(const Fields& filter) const;

private:
    struct OrderKind;

    void requireValid() const;
    void startRide(const World::Station& station, const std::string& dock, const std::string& time);
    void endRide(const std::string& time);
    void addOrder(const OrderKind& kind, const std::string& money, const std::string& time);
    Fields& findOrder(const std::string& orderId);

    const World::City& city_;
    const std::string name_;
    std::string state_ = Code::accountNew;
    World::Figures figures_;
    std::vector<Fields> rides_;   ///< Oldest first.
    std::vector<Fields> orders_;  ///< Oldest first.
};

}  // namespace StandIn
