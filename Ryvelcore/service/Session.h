#pragma once

#include <Ryvelcore/service/Membership.h>

#include <set>
#include <vector>

namespace Ryvelcore {

/// What one key exchange yields. A request is stamped, written and read with one of these.
class Session {
public:
    Session(std::string clientId, SecureKeyPtr key)
        : clientId(std::move(clientId)), key(std::move(key)) {}

    const std::string clientId;
    const SecureKeyPtr key;

private:
    friend class Sessions;  // Whose lock guards these two.

    std::set<std::string, std::less<>> names_;  ///< All of one member; none while it is free.
    std::size_t claims_ = 0;
};

using SessionPtr = std::shared_ptr<Session>;

/// The sessions that new requests may use: the current one, and those of logins under other names
/// that have not succeeded. Thread-safe.
///
/// The server ties a login to its session, and may take requests in any order. Two members on one
/// session could therefore be served as each other, so a request claims its session for a name.
/// Requests that are nobody's in particular give no name and use the current session.
class Sessions {
public:
    /// Null when there is none, or each serves somebody else.
    SessionPtr claim(const OptionalText& userName);
    /// Like `claim`, after a key exchange: `fresh` is added if no other will do by now.
    SessionPtr claimOr(const SessionPtr& fresh, const OptionalText& userName);
    /// Takes back the claim of a request that was not sent, or of a login that was refused.
    void release(Session& session);

    /// Makes the session on which a member has just logged in the only one, under her saved name
    /// and her user id too: she may log in by either.
    void adopt(const SessionPtr& session, const Member& member);

    /// Forgets all. Yields those on which somebody may be logged in, or else the current one.
    std::set<SessionPtr> take();
    void end(const SessionPtr& session);

private:
    SessionPtr claimLocked(const OptionalText& userName);

    Guard guard_;
    std::vector<SessionPtr> open_;  ///< The first is the current one.
};

}  // namespace Ryvelcore
