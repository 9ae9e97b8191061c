#pragma once

#include <Ryvelcore/Common.h>

namespace Ryvelcore {

/// What one key exchange yields. A request is stamped, written and read with one of these.
struct Session {
    std::string clientId;
    SecureKeyPtr key;
};

using SessionPtr = std::shared_ptr<const Session>;

/// The session that new requests use, if there is one. Thread-safe.
///
/// The server ties a login to its session, and may take requests in any order. Two members on one
/// session could therefore be served as each other, so a session serves one user name for life.
/// Requests that are nobody's in particular give no name and may use any session.
class CurrentSession {
public:
    /// Null when there is none, or it serves somebody else.
    SessionPtr claim(const OptionalText& userName);

    /// Like `claim`, after a key exchange: `fresh` becomes current if nothing is, and is the
    /// request's own if the current one serves somebody else.
    SessionPtr claimOr(const SessionPtr& fresh, const OptionalText& userName);

    /// Makes the session on which the member has just logged in the current one.
    void adopt(SessionPtr session, std::string userName);

    /// Hands the session over, so that no other request gets it.
    SessionPtr take();

    /// Forgets the session if it is still the current one.
    void end(const SessionPtr& session);

private:
    SessionPtr claimLocked(const OptionalText& userName);

    Guard guard_;
    SessionPtr session_;
    OptionalText userName_;
};

}  // namespace Ryvelcore
