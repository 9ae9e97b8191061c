#pragma once

#include <Ryvelcore/platform/Promise.h>

namespace Ryvelcore {

/// Lets loads that overlap share one outcome. Thread-safe.
template <class T>
class SharedLoad {
public:
    /// Yields the load under way. Only if there is none is `start` called, on this thread.
    template <class Start>
    Promise<T> join(Start start) {
        std::unique_lock lock(mutex_);
        if (latest_ && !latest_->isSettled()) return *latest_;
        const Resolver<T> resolver;
        latest_ = resolver.promise();
        lock.unlock();

        resolver.settleWith(start);
        return resolver.promise();
    }

private:
    std::mutex mutex_;
    std::optional<Promise<T>> latest_;
};

}  // namespace Ryvelcore
