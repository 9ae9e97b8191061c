#pragma once

#include <Ryvelcore/model/UserInfo.h>
#include <Ryvelcore/platform/NotificationCenter.h>

namespace Ryvelcore {

/// Runs the action whenever the user object announces a logout. It runs in place: any later, it
/// could drop what the host or the next member has set since.
inline ObserverToken observeLogout(std::function<void()> action) {
    return NotificationCenter::getInstance().addObserver(
        UserInfo::NOTIFY_USER_LOGOUT, &UserInfo::getUserInfo(),
        /*queue=*/nullptr,
        [action = std::move(action)](const Notification& /*logout*/) { action(); });
}

}  // namespace Ryvelcore
