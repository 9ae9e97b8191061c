/*
 * Keeps observers in the order of registration and offers each post to those whose name and object
 * match. A plain post is a postWhile whose condition always holds. An observer with a queue is
 * called there later, one without on the posting thread. The list changes only under the guard.
 */
#include <Ryvelcore/platform/NotificationCenter.h>
#include <Ryvelcore/platform/NotificationPost.h>
#include <Ryvelcore/platform/Workers.h>

#include <algorithm>
#include <atomic>

namespace Ryvelcore {

struct NotificationCenter::Observer {
    ObserverToken token{};
    std::string name;
    const void* object = nullptr;
    QueuePtr queue;
    Callback callback;
    std::atomic<bool> removed = false;

    bool wants(const Notification& notification) const {
        // An observer of object A takes neither posts of B nor posts without an object, whose
        // address is null.
        return name == notification.name && (!object || object == notification.address());
    }

    void deliver(const Notification& notification) const {
        if (!removed) runContained([&] { callback(notification); });
    }
};

NotificationCenter& NotificationCenter::getInstance() {
    static auto& center = *new NotificationCenter;
    return center;
}

ObserverToken NotificationCenter::addObserver(std::string_view name, const void* object,
                                              QueuePtr queue, Callback callback) {
    auto observer = std::make_shared<Observer>();
    observer->name = name;
    observer->object = object;
    observer->queue = std::move(queue);
    observer->callback = std::move(callback);

    const std::scoped_lock lock(guard_);
    // Counts from 1, so a value-initialised token matches no observer.
    observer->token = ObserverToken{++lastToken_};
    observers_.push_back(observer);
    return observer->token;
}

void NotificationCenter::removeObserver(ObserverToken token) {
    std::shared_ptr<Observer> observer;  // Outlives the lock: its callback may own other observers.
    const std::scoped_lock lock(guard_);
    const auto found = std::ranges::find(observers_, token, &Observer::token);
    if (found == observers_.end()) return;
    observer = *found;
    // Erasing alone would not stop deliveries already queued, since each holds the observer
    // itself.
    observer->removed = true;
    observers_.erase(found);
}

void NotificationCenter::post(const Notification& notification) {
    postWhile(notification, [] { return true; });
}

void postWhile(const Notification& notification, const std::function<bool()>& stillHolds) {
    const NotificationCenter& center = NotificationCenter::getInstance();
    for (const auto& observer : center.guard_.read(center.observers_)) {
        if (!observer->wants(notification)) continue;
        // Asked on the posting thread and for matching observers only; a queued delivery does not
        // ask again when it runs.
        if (!stillHolds()) return;
        if (observer->queue) {
            // The captured copies keep observer and notification alive until the queue has run
            // them.
            observer->queue->async([observer, notification] { observer->deliver(notification); });
        } else {
            observer->deliver(notification);
        }
    }
}

}  // namespace Ryvelcore
