#pragma once

#include <tests/server/backend/Gateway.h>
#include <tests/server/backend/MemberServer.h>
#include <tests/server/backend/Sessions.h>
#include <tests/server/http/HttpRequest.h>
#include <tests/server/wire/Refusal.h>
#include <tests/server/wire/Route.h>
#include <tests/server/wire/Xml.h>

#include <mutex>

namespace StandIn {

/// A request that has been read and checked, but not yet carried out.
struct Call {
    Route route;
    Request request;
    Encryptor encrypt;               ///< For the reply; empty if no key is known.
    std::optional<Refusal> refusal;  ///< The first check that failed.
};

/// The member server and the gateways behind one lock. Any thread may call.
class Backend {
public:
    explicit Backend(const std::string& host) : memberServer_(host, sessions_) {}

    /// Reads and checks a request, and changes nothing.
    Call admit(const HttpRequest& received);
    /// Carries the call out, or refuses it.
    Reply answer(const Call& call);
    void expireSessions();

private:
    void admitToMemberServer(Call& call);
    void admitToGateway(Call& call);

    std::mutex mutex_;
    Sessions sessions_;
    MemberServer memberServer_;
    Gateway gateway_;
};

}  // namespace StandIn
