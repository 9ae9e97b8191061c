#pragma once

#include <functional>

namespace Ryvelcore {

/// Runs `work` on a thread of its own, until it returns or the process exits. Then `stop` is
/// called, which must make `work` return soon, and the exit waits for that: OpenSSL's own clean-up
/// follows, and would crash a thread that still used it.
void startWorker(std::function<void()> work, std::function<void()> stop);

/// Runs the host's code, logging what it throws: that must not end a worker or fail an operation.
void runContained(const std::function<void()>& task);

}  // namespace Ryvelcore
