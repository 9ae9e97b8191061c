#include <tests/faults/load/MarkedCalls.h>
#include <tests/faults/load/UnreliableServer.h>

#include <algorithm>

namespace Load {

using Ryvelcore::Err;

void UnreliableServer::becomeUnreliable() {
    server_.stopRecording();
    server_.setHook([this](const StandIn::Request& request) { return decide(request); });
}

std::vector<Arrival> UnreliableServer::arrivalsOf(int mark) {
    const std::scoped_lock lock(mutex_);
    return arrivalsByMark_[std::to_string(mark)];
}

StandIn::Action UnreliableServer::decide(const StandIn::Request& request) {
    const std::scoped_lock lock(mutex_);
    const std::string code = drawCode();
    const auto call = std::ranges::find(markedCalls(), request.message, &MarkedCall::message);
    if (call == markedCalls().end()) {
        if (code == Err::REQUEST_ERR) return StandIn::Drop{};
        if (code == Err::ILLEGAL_ACCESS) return StandIn::Reply{code, "unknown client id"};
        return StandIn::Normal{};
    }

    const std::string& mark = request.fields.at(call->markField);
    const bool isUndecrypted = mark.find_first_not_of("0123456789") != std::string::npos;
    const bool lacksMember = call->kind != MarkedCall::Anonymous && request.member.empty();
    if (isUndecrypted || lacksMember) return StandIn::Normal{};  // It is refused.

    const std::string text = std::string(replyPrefix) + mark;
    arrivalsByMark_[mark].push_back({request.base, request.member, {code, text}});
    if (code == Err::REQUEST_ERR) return StandIn::Drop{};
    const StandIn::Fields result{{call->replyField, text}};
    return StandIn::Reply{code, text, result, {result}};
}

std::string UnreliableServer::drawCode() {
    const auto percent = random_() % 100;
    if (percent < 1) return std::string(Err::ILLEGAL_ACCESS);
    if (percent < 5) return std::string(Err::REQUEST_ERR);
    if (percent < 25) return std::string(Err::SERVER_ERR);
    return std::string(Err::OK);
}

}  // namespace Load
