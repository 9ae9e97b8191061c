#pragma once

#include <string_view>

namespace Ryvelcore {

struct UserDefaultKeys {
    UserDefaultKeys() = delete;

    /// The seconds that any one request may take.
    static constexpr double timeout = 10.0;

    // Keys of the preferences.
    static constexpr std::string_view userTokenKey = "com.qarvo.ryvel.UserToken";
    static constexpr std::string_view ignoreAppVersion = "com.qarvo.ryvel.IgnoreAppVersion";
    static constexpr std::string_view systemAnncId = "com.qarvo.ryvel.SystemAnncId";
    static constexpr std::string_view businessAnncId = "com.qarvo.ryvel.BusinessAnncId";
    static constexpr std::string_view serviceAnncId = "com.qarvo.ryvel.ServiceAnncId";

    /// The label of `QJManager::queue`.
    static constexpr std::string_view mtmQueue = "com.qarvo.ryvel.QJManagerQueue";
    /// Marks the path of the request that ends a session.
    static constexpr std::string_view logoutKeyWord = "/clientlogout";
};

}  // namespace Ryvelcore
