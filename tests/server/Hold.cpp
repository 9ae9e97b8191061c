#include <tests/server/Hold.h>
#include <tests/server/Messages.h>

#include <condition_variable>
#include <mutex>

namespace StandIn {

struct Hold::State {
    std::mutex mutex;
    std::condition_variable changed;
    bool arrived = false;
    bool released = false;
};

Hold::Hold() : state_(std::make_shared<State>()) {}

bool Hold::waitForArrival() const {
    std::unique_lock lock(state_->mutex);
    return state_->changed.wait_for(lock, patience, [this] { return state_->arrived; });
}

void Hold::release() const {
    const std::lock_guard lock(state_->mutex);
    state_->released = true;
    state_->changed.notify_all();
}

void Hold::arriveAndWait() const {
    std::unique_lock lock(state_->mutex);
    state_->arrived = true;
    state_->changed.notify_all();
    state_->changed.wait(lock, [this] { return state_->released; });
}

}  // namespace StandIn
