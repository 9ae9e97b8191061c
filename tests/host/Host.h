#pragma once

// What the tests do as a host application would: only through the public interface.

#include <Ryvelcore/Ryvelcore.h>
#include <tests/server/StandInServer.h>
#include <tests/support/Sandbox.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace Host {

namespace World = StandIn::World;

using Bikes = std::shared_ptr<Ryvelcore::BikeBusinessService>;

/// A test with a stand-in server at the address that the libraries use.
class ServerTest : public testing::Test {
protected:
    StandIn::StandInServer server{Support::host()};
};

Ryvelcore::UserInfo& user();

// These wait for their requests, and throw a rejection.
void logIn(const World::Member& member);
Ryvelcore::AppBusinessPtr bicycleBusiness();
/// Neither selects the city nor loads its details.
Ryvelcore::ServiceInfoPtr cityOf(const World::City& city);
Bikes bikesOf(const World::City& city);

/// A request, "getresetpwdvcode", that needs a session but no member and may be repeated.
Ryvelcore::Promise<std::string> askForResetCode();
/// Starts the library as if an earlier run had saved this member's login.
void startWithSavedLogin(const World::Member& member);

struct Rejection {
    std::string code;
    Ryvelcore::OptionalText detail;

    bool operator==(const Rejection&) const = default;
};

void PrintTo(const Rejection& rejection, std::ostream* out);

/// Waits for the promise. The code is "fulfilled" if it was not rejected.
template <class T>
Rejection rejectionOf(const Ryvelcore::Promise<T>& promise) {
    try {
        promise.get();
        return {"fulfilled"};
    } catch (const Ryvelcore::KxReturnInfo& error) {
        return {error.retCode, error.detail()};
    }
}

/// Any operation, so that one table can hold operations of different results.
class Operation {
public:
    template <class Start>
    Operation(Start start)
        : start_([start] {
              return start().then(Ryvelcore::DispatchQueue::main(), [](const auto& /*value*/) {});
          }) {}

    Ryvelcore::Promise<void> operator()() const { return start_(); }

private:
    std::function<Ryvelcore::Promise<void>()> start_;
};

/// What other threads report, in order.
template <class T>
class Collected {
public:
    void add(T item) const {
        const std::scoped_lock lock(state_->mutex);
        state_->items.push_back(std::move(item));
    }

    std::vector<T> all() const {
        const std::scoped_lock lock(state_->mutex);
        return state_->items;
    }

private:
    struct State {
        std::mutex mutex;
        std::vector<T> items;
    };

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

/// Collects the posts of these names from now on, on the posting thread.
Collected<Ryvelcore::Notification> observe(std::initializer_list<std::string_view> names);

std::vector<std::string> namesOf(const Collected<Ryvelcore::Notification>& posts);

/// Collects the libraries' console and log entries. Call it before anything else uses them.
Collected<std::string> captureOutput();

}  // namespace Host
