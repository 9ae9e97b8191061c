#pragma once

#include <memory>

namespace StandIn {

/// Keeps back the reply to one request, which is carried out on arrival all the same. Copies share
/// one state. A hold that nobody releases makes a silent server.
class Hold {
public:
    Hold();

    /// Waits until the request has been carried out; false if `patience` runs out first.
    [[nodiscard]] bool waitForArrival() const;
    /// Lets the reply leave.
    void release() const;

    /// The server's side: announces the request and waits for the release.
    void arriveAndWait() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace StandIn
