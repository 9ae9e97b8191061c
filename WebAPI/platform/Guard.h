#pragma once

#include <mutex>
#include <utility>

namespace Corvane {

/// The lock of the members declared below it, with their one-line getters and setters in mind.
/// For anything longer, hold it with `std::scoped_lock`.
class Guard {
public:
    void lock() const { mutex_.lock(); }
    void unlock() const { mutex_.unlock(); }

    template <class T>
    T read(const T& member) const {
        const std::scoped_lock lock(mutex_);
        return member;
    }

    /// The old value is destroyed after the lock has been released.
    template <class T>
    void write(T& member, std::type_identity_t<T> value) {
        std::unique_lock lock(mutex_);
        [[maybe_unused]] const T old = std::exchange(member, std::move(value));
        lock.unlock();
    }

private:
    mutable std::mutex mutex_;
};

}  // namespace Corvane
