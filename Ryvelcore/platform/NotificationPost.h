#pragma once

// The library's own way to post. Nothing here is for a host's own use.

#include <Ryvelcore/platform/NotificationCenter.h>

namespace Ryvelcore {

/// Posts through the default centre, asking before each observer; a no ends the post: news that
/// has been overtaken must not follow what overtook it.
void postWhile(const Notification& notification, const std::function<bool()>& stillHolds);

}  // namespace Ryvelcore
