#pragma once

#include <functional>
#include <latch>
#include <thread>
#include <vector>

namespace Support {

/// Starts `work(0)` to `work(count - 1)` together, each on a thread of its own, and waits for all.
inline void onThreads(int count, const std::function<void(int thread)>& work) {
    std::latch start(count);
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < count; ++thread) {
        threads.emplace_back([&, thread] {
            start.arrive_and_wait();
            work(thread);
        });
    }
}

}  // namespace Support
