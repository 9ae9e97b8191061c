#pragma once

// What a promise and its resolvers share. Nothing here is for a host's own use.

#include <Ryvelcore/Common.h>

#include <condition_variable>
#include <functional>
#include <variant>
#include <vector>

namespace Ryvelcore::Detail {

/// The part of the state that does not depend on the type of the value.
class RYVELCORE_API Settlement {
public:
    using Listener = std::function<void()>;

    bool isSettled() const;
    void wait() const;
    /// The listener runs on the settling thread, or here and now, and must be brief.
    void listen(Listener listener);

    void reject(const KxReturnInfo& error);
    /// For use inside a `catch (...)`.
    void rejectWithCurrentException();
    void rejectAsAbandoned();
    /// For use inside a `catch (...)`, when a queue did not take a continuation.
    void rejectAsNotPosted();

    /// Null when fulfilled. Like the value, it is read only after the settlement, without a lock.
    const KxReturnInfo* error() const { return error_.get(); }

protected:
    /// The first call stores its outcome and tells the listeners; later ones do nothing.
    void settle(const std::function<void()>& storeOutcome);

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable settledChanged_;
    bool settled_ = false;
    std::unique_ptr<const KxReturnInfo> error_;
    std::vector<Listener> listeners_;
};

template <class T>
class PromiseState : public Settlement {
public:
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    void fulfill(Value value) {
        settle([&] { value_.emplace(std::move(value)); });
    }

    const Value& value() const { return *value_; }

    /// Calls the function with the value, or with nothing for `void`.
    template <class Function>
    auto passValueTo(Function& function) const {
        if constexpr (std::is_void_v<T>) {
            return function();
        } else {
            return function(value());
        }
    }

private:
    std::optional<Value> value_;
};

}  // namespace Ryvelcore::Detail
