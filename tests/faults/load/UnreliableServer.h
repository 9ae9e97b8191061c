#pragma once

#include <tests/host/Host.h>

#include <map>
#include <random>

namespace Load {

/// How a call ended: with "0" and its result, or with a rejection's code and detail.
struct Outcome {
    std::string code;
    std::string text;
};

/// A marked request as it arrived, and the outcome that the server meant it to have.
struct Arrival {
    std::string base;
    std::string member;
    Outcome outcome;
};

/// Answers each marked request with a text of its own, as a result or as an error's message. Now
/// and then it drops a connection or says "101" instead, to logins and key exchanges too.
class UnreliableServer {
public:
    /// Every text for a marked request starts with this.
    static constexpr std::string_view replyPrefix = "reply to ";

    /// Until then it is the ordinary stand-in server.
    void becomeUnreliable();

    std::vector<Arrival> arrivalsOf(int mark);

private:
    StandIn::Action decide(const StandIn::Request& request);
    std::string drawCode();

    std::mutex mutex_;
    std::mt19937 random_{std::random_device()()};
    std::map<std::string, std::vector<Arrival>> arrivalsByMark_;

    StandIn::StandInServer server_{Support::host()};  // Last, because its threads use the others.
};

}  // namespace Load
