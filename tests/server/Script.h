#pragma once

#include <tests/server/StandInServer.h>

#include <mutex>
#include <optional>

namespace StandIn {

/// What a test has arranged for the requests to come. Any thread may call.
class Script {
public:
    void addAction(const std::string& message, Action action);
    void setHook(StandInServer::Hook hook);
    Hold addHold(const std::string& message);

    /// The oldest action queued for the request's message, else the hook's, else `Normal`.
    Action takeAction(const Request& request);
    std::optional<Hold> takeHold(const std::string& message);
    void releaseHolds();

private:
    std::mutex mutex_;
    std::multimap<std::string, Action> queuedActions_;
    std::multimap<std::string, Hold> queuedHolds_;
    std::vector<Hold> allHolds_;
    std::shared_ptr<const StandInServer::Hook> hook_;
};

}  // namespace StandIn
