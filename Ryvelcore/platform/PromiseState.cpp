/*
 * Settles a promise at most once and tells those who wait for it. The reject functions, like the
 * typed state's fulfil, end in settle(), which stores the outcome under the lock, wakes blocked
 * waiters and hands the listeners to tell(). Listeners are called without the lock, so they may
 * use the settlement themselves.
 */
#include <Ryvelcore/RyvelError.h>
#include <Ryvelcore/platform/CurrentException.h>
#include <Ryvelcore/platform/PromiseState.h>
#include <Ryvelcore/platform/Workers.h>

#include <iterator>

namespace Ryvelcore::Detail {
namespace {

/// A listener often settles the next promise. Its listeners then join the loop that is already
/// running on this thread, so that a chain of any length needs no more stack than a short one.
void tell(std::vector<Settlement::Listener> listeners) {
    thread_local std::vector<Settlement::Listener>* running = nullptr;
    if (running) {
        std::move(listeners.begin(), listeners.end(), std::back_inserter(*running));
        return;
    }
    running = &listeners;
    for (std::size_t next = 0; next != running->size(); ++next) {
        // The listener is moved out before it runs, as it may append to this very vector and make
        // it reallocate.
        runContained(std::exchange(listeners[next], nullptr));
    }
    running = nullptr;
}

}  // namespace

bool Settlement::isSettled() const {
    const std::scoped_lock lock(mutex_);
    return settled_;
}

void Settlement::wait() const {
    std::unique_lock lock(mutex_);
    settledChanged_.wait(lock, [this] { return settled_; });
}

void Settlement::listen(Listener listener) {
    std::unique_lock lock(mutex_);
    if (!settled_) {
        listeners_.push_back(std::move(listener));
        return;
    }
    lock.unlock();
    listener();
}

void Settlement::reject(const KxReturnInfo& error) {
    settle([&] { error_ = std::make_unique<KxReturnInfo>(error); });
}

void Settlement::rejectWithCurrentException() {
    try {
        // Rethrows the exception in flight to sort it by type; with none in flight this would end
        // the process.
        throw;
    } catch (const KxReturnInfo& error) {
        reject(error);
    } catch (...) {
        reject(
            Err::rejection(Err::OTHER_ERR, "A continuation threw: " + describeCurrentException()));
    }
}

void Settlement::rejectAsAbandoned() {
    if (isSettled()) return;
    reject(Err::rejection(Err::OTHER_ERR, "The promise was abandoned before it was settled"));
}

void Settlement::rejectAsNotPosted() {
    reject(Err::rejection(Err::OTHER_ERR,
                          "The continuation could not be posted: " + describeCurrentException()));
}

void Settlement::settle(const std::function<void()>& storeOutcome) {
    std::vector<Listener> listeners;
    {
        const std::scoped_lock lock(mutex_);
        if (settled_) return;
        // Stored before the flag is set, so whoever sees the promise settled also finds its
        // outcome. If storing throws, the promise stays unsettled and keeps its listeners.
        storeOutcome();
        settled_ = true;
        listeners.swap(listeners_);
    }
    settledChanged_.notify_all();
    tell(std::move(listeners));
}

}  // namespace Ryvelcore::Detail
