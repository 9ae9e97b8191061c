#pragma once

#include <Ryvelcore/service/Membership.h>

namespace Ryvelcore {

/// What it takes to log in again without asking.
struct UserToken : Member {
    std::string passWord;  ///< As it was typed.
};

/// Keeps the login across restarts: id and name in the preferences, the password in the key store.
/// Whenever it is interrupted, a whole login or none remains. The user centre's lock guards it.
namespace SavedLogin {

/// Moves a login that an earlier release kept, password and all, in the preferences.
std::optional<UserToken> restore();
/// If it fails, the next start finds no login.
void save(const UserToken& token);
/// Logs a line if something stays, which the next start may then find.
void forget();

}  // namespace SavedLogin
}  // namespace Ryvelcore
