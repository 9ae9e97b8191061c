#pragma once

// What the two managers have in common.

#include <Ryvelcore/platform/Promise.h>

namespace Ryvelcore {

/// Writes the message with `key`, POSTs it once, and reads the reply on `queue` with the same key;
/// without one, with the keys of the message's context. A transport failure is a `requestError`,
/// not a rejection.
Promise<BodyPtr> postMessage(std::string url, const BodyPtr& message, SecureKeyPtr key,
                             QueuePtr queue);

/// The reply that stands for one that never came: code "100", with the reason as its message.
BodyPtr requestError(const CorvaneBody& message, std::string reason);

}  // namespace Ryvelcore
