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

/// Collects the libraries' console and log entries. Call it before anything else uses them.
Collected<std::string> captureOutput();

}  // namespace Host
