#pragma once

#include <Ryvelcore/model/UserInfo.h>
#include <Ryvelcore/platform/NotificationCenter.h>

namespace Ryvelcore {

/// Runs the action, on a queue of its own, whenever the user object announces a logout.
inline ObserverToken observeLogout(std::function<void()> action) {
    return NotificationCenter::getInstance().addObserver(
        UserInfo::NOTIFY_USER_LOGOUT, &UserInfo::getUserInfo(),
        DispatchQueue::serial("logout observer"),
        [action = std::move(action)](const Notification& /*logout*/) { action(); });
}

}  // namespace Ryvelcore
