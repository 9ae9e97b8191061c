#pragma once

#include <Ryvelcore/platform/DispatchQueue.h>

#include <cstdint>
#include <typeinfo>
#include <vector>

namespace Ryvelcore {

/// A name, and perhaps an object.
class RYVELCORE_API Notification {
public:
    explicit Notification(std::string_view name) : name(name) {}

    template <class T>
    Notification(std::string_view name, std::shared_ptr<T> object)
        : name(name), object_(std::move(object)), type_(&typeid(T)) {}

    const std::string name;

    /// The object if it was posted as a `T`, else null.
    template <class T>
    std::shared_ptr<T> object() const {
        return *type_ == typeid(T) ? std::static_pointer_cast<T>(object_) : nullptr;
    }

    /// The object's identity; null when there is none.
    const void* address() const { return object_.get(); }

private:
    std::shared_ptr<void> object_;
    const std::type_info* type_ = &typeid(void);
};

enum class ObserverToken : std::uint64_t {};

/// Hands notifications to their observers, in the order of registration. Thread-safe, and an
/// observer may post, add and remove from inside its callback.
class RYVELCORE_API NotificationCenter final {
public:
    using Callback = std::function<void(const Notification&)>;

    static NotificationCenter& getInstance();

    /// `object`, unless null, admits only posts of that very object. The callback runs on `queue`,
    /// or with null on the posting thread before `post` returns. What it throws is logged.
    ObserverToken addObserver(std::string_view name, const void* object, QueuePtr queue,
                              Callback callback);

    /// Also drops posts that still wait on the observer's queue. It does not wait for a callback
    /// that another thread has already begun.
    void removeObserver(ObserverToken token);

    void post(const Notification& notification);

private:
    friend void postWhile(const Notification& notification,
                          const std::function<bool()>& stillHolds);

    struct Observer;

    NotificationCenter() = default;

    Guard guard_;
    std::vector<std::shared_ptr<Observer>> observers_;
    std::uint64_t lastToken_ = 0;
};

}  // namespace Ryvelcore
