#pragma once

#include <sched.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <latch>
#include <string>
#include <system_error>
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

/// Holds every thread of the process to the processor that the caller runs on, and so those that
/// they start later: a busy processor, where working threads wait for it most of the time.
inline void holdToOneProcessor() {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    for (const std::filesystem::path& thread :
         std::filesystem::directory_iterator("/proc/self/task")) {
        // A thread that has ended meanwhile needs no holding.
        if (sched_setaffinity(std::stoi(thread.filename()), sizeof one, &one) != 0 &&
            errno != ESRCH) {
            throw std::system_error(errno, std::system_category(), "sched_setaffinity");
        }
    }
}

}  // namespace Support
