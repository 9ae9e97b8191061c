#pragma once

#include <tests/host/Host.h>

namespace Load {

/// An operation that carries a mark to the server, and a text of the reply back to its caller.
struct MarkedCall {
    enum Server { MemberServer, Gateway };
    /// A member's query is rejected when the member leaves before the reply; an action is not.
    enum Kind { Anonymous, MemberQuery, MemberAction };

    std::string message;
    std::string markField;   ///< Of the request.
    std::string replyField;  ///< Of the reply, or of its list's entry.
    Server server;
    Kind kind;
    std::function<Ryvelcore::Promise<std::string>(const Host::Bikes& bikes, int mark)> start;
};

const std::vector<MarkedCall>& markedCalls();

}  // namespace Load
