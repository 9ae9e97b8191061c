#pragma once

#include <Ryvelcore/model/UserInfo.h>
#include <Ryvelcore/platform/NotificationCenter.h>

namespace Ryvelcore {

/// Runs the action whenever the user object announces a logout, on a queue of this observer's own.
/// It may run after a later login, so it must clear only what is gone already.
inline ObserverToken observeLogout(std::function<void()> action) {
    return NotificationCenter::getInstance().addObserver(
        UserInfo::NOTIFY_USER_LOGOUT, &UserInfo::getUserInfo(),
        DispatchQueue::serial("com.qarvo.ryvel.LogoutObserver"),
        [action = std::move(action)](const Notification& /*logout*/) { action(); });
}

}  // namespace Ryvelcore
