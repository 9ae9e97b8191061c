#pragma once

#include <utility>

namespace Corvane {

/// The calling thread's own `T`. A plain `thread_local` would be dead by the time the host's exit
/// handlers and static destructors run; this one is then made anew, and left to the system.
template <class T>
T& perThread() {
    thread_local T* instance = nullptr;
    struct Owner {
        ~Owner() { delete std::exchange(instance, nullptr); }
    };
    if (!instance) {
        instance = new T;
        thread_local const Owner owner;
    }
    return *instance;
}

}  // namespace Corvane
