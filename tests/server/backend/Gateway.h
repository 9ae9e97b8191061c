#pragma once

#include <tests/server/backend/Account.h>

namespace StandIn {

/// Carries out the admitted requests under "/tarvex/", for all cities.
class Gateway {
public:
    /// Starts with the accounts of the seeded members.
    Gateway();

    Reply answer(const World::City& city, const Request& request);

private:
    Account& accountOf(const World::City& city, const std::string& userId);

    std::map<std::string, Account> accountsByName_;
};

}  // namespace StandIn
