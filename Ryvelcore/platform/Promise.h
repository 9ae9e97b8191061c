#pragma once

#include <Ryvelcore/platform/DispatchQueue.h>
#include <Ryvelcore/platform/PromiseState.h>

#include <stdexcept>

namespace Ryvelcore {

template <class T>
class Promise;

template <class T>
class Resolver;

namespace Detail {

template <class Result>
struct Flattened {
    using Type = Result;
};

template <class T>
struct Flattened<Promise<T>> {
    using Type = T;
};

/// A null queue would otherwise crash later, on another thread.
inline void requireQueue(const QueuePtr& queue) {
    if (!queue) throw std::invalid_argument("The queue cannot be null");
}

}  // namespace Detail

/// A result to come: a value, or a `KxReturnInfo` that says why there is none. Copies share the
/// result, any number of continuations may attach, and all of it is thread-safe.
///
/// A continuation may return a value, nothing, or a promise, which is then waited for. It always
/// runs on the queue it names, never in place; naming a null one throws `std::invalid_argument`.
/// A continuation that throws a `KxReturnInfo`, as `get` does, rejects with it; anything else that
/// is thrown rejects with "109".
template <class T>
class Promise {
    using State = Detail::PromiseState<T>;

public:
    static Promise fulfilled(typename State::Value value = {}) {
        Promise promise;
        promise.state_->fulfill(std::move(value));
        return promise;
    }

    static Promise rejected(const KxReturnInfo& error) {
        Promise promise;
        promise.state_->reject(error);
        return promise;
    }

    /// Calls `onValue(const T&)` once fulfilled. A rejection skips it and is passed on.
    template <class OnValue>
    auto then(QueuePtr queue, OnValue onValue) const {
        Detail::requireQueue(queue);
        using Result = decltype(state_->passValueTo(onValue));
        Resolver<typename Detail::Flattened<Result>::Type> next;
        state_->listen([state = state_, queue = std::move(queue), onValue = std::move(onValue),
                        next]() mutable {
            if (state->error()) return next.reject(*state->error());
            post(*queue, next, [state, onValue = std::move(onValue), next]() mutable {
                next.settleWith([&] { return state->passValueTo(onValue); });
            });
        });
        return next.promise();
    }

    /// Calls `onError(const KxReturnInfo&)` once rejected. It either yields a `T` to go on with, or
    /// nothing, which makes the result a `Promise<void>`. A value skips it and is passed on.
    template <class OnError>
    auto catchError(QueuePtr queue, OnError onError) const {
        Detail::requireQueue(queue);
        using Result = decltype(onError(*state_->error()));
        Resolver<typename Detail::Flattened<Result>::Type> next;
        state_->listen([state = state_, queue = std::move(queue), onError = std::move(onError),
                        next]() mutable {
            if (!state->error()) return next.takeValueOf(*state);
            post(*queue, next, [state, onError = std::move(onError), next]() mutable {
                next.settleWith([&] { return onError(*state->error()); });
            });
        });
        return next.promise();
    }

    bool isSettled() const { return state_->isSettled(); }

    /// Blocks until settled, then yields the value or throws the `KxReturnInfo`. Only for threads
    /// that may wait: not for a user interface, a continuation or an observer.
    T get() const {
        state_->wait();
        if (state_->error()) throw KxReturnInfo(*state_->error());
        if constexpr (!std::is_void_v<T>) return state_->value();
    }

private:
    friend class Resolver<T>;

    Promise() = default;

    /// A queue that cannot take the step, for want of memory say, rejects its promise at once.
    template <class U, class Step>
    static void post(DispatchQueue& queue, const Resolver<U>& next, Step step) {
        try {
            queue.async(std::move(step));
        } catch (...) {
            next.state().rejectAsNotPosted();
        }
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

/// The settling end of a promise. The first settlement counts. When the last copy goes without
/// one, the promise is rejected with "109", so nobody waits for ever.
template <class T>
class Resolver {
    using State = Detail::PromiseState<T>;

public:
    Promise<T> promise() const { return owner_->promise; }

    void fulfill(typename State::Value value = {}) const { state().fulfill(std::move(value)); }
    void reject(const KxReturnInfo& error) const { state().reject(error); }

    /// Calls the step now, and settles with what it returns or throws, as for a continuation.
    template <class Step>
    void settleWith(Step&& step) const {
        try {
            if constexpr (std::is_void_v<decltype(step())>) {
                step();
                fulfill();
            } else if constexpr (std::is_same_v<decltype(step()), Promise<T>>) {
                follow(step());
            } else {
                fulfill(step());
            }
        } catch (...) {
            state().rejectWithCurrentException();
        }
    }

private:
    template <class>
    friend class Promise;

    struct Owner {
        Promise<T> promise = pending();

        ~Owner() { promise.state_->rejectAsAbandoned(); }
    };

    static Promise<T> pending() { return {}; }

    State& state() const { return *owner_->promise.state_; }

    void follow(const Promise<T>& inner) const {
        inner.state_->listen([state = inner.state_, self = *this] {
            state->error() ? self.reject(*state->error()) : self.takeValueOf(*state);
        });
    }

    template <class OtherState>
    void takeValueOf(const OtherState& other) const {
        if constexpr (std::is_void_v<T>) {
            fulfill();
        } else {
            fulfill(other.value());
        }
    }

    std::shared_ptr<Owner> owner_ = std::make_shared<Owner>();
};

}  // namespace Ryvelcore
