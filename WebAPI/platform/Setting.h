#pragma once

#include <cstdlib>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

namespace Corvane {

/// Something that the host may hand over once, before its first use; else it gets a default.
/// Thread-safe. Keep it where it is never destroyed: workers may still use it during exit.
template <class T>
class Setting {
public:
    Setting(const char* name, T (*makeDefault)()) : name_(name), makeDefault_(makeDefault) {}

    /// Throws `std::logic_error` when the value has been set or used before.
    void set(T value) {
        const std::scoped_lock lock(mutex_);
        if (value_) {
            throw std::logic_error(std::string(name_) +
                                   " can be set only once, before its first use");
        }
        value_ = std::move(value);
    }

    const T& get() {
        const std::scoped_lock lock(mutex_);
        if (!value_) value_ = makeDefault_();
        return *value_;
    }

private:
    const char* name_;
    T (*makeDefault_)();

    std::mutex mutex_;
    std::optional<T> value_;
};

/// Absent when the variable is not set, or empty.
inline std::optional<std::string> environmentVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return value;
}

}  // namespace Corvane
