#include <Ryvelcore/service/Session.h>

namespace Ryvelcore {

SessionPtr Sessions::claim(const OptionalText& userName) {
    const std::scoped_lock lock(guard_);
    return claimLocked(userName);
}

SessionPtr Sessions::claimOr(const SessionPtr& fresh, const OptionalText& userName) {
    const std::scoped_lock lock(guard_);
    if (SessionPtr session = claimLocked(userName)) return session;
    open_.push_back(fresh);
    return claimLocked(userName);
}

void Sessions::release(Session& session) {
    const std::scoped_lock lock(guard_);
    if (--session.claims_ == 0) session.names_.clear();
}

void Sessions::adopt(const SessionPtr& session, const Member& member) {
    const std::scoped_lock lock(guard_);
    session->names_.insert(member.userName);
    if (member.userId != Member::unknownUserId) session->names_.insert(member.userId);
    open_ = {session};
}

std::set<SessionPtr> Sessions::take() {
    const std::scoped_lock lock(guard_);
    std::set<SessionPtr> taken;
    for (const SessionPtr& session : open_) {
        if (session->claims_ > 0) taken.insert(session);
    }
    if (taken.empty() && !open_.empty()) taken.insert(open_.front());
    open_.clear();
    return taken;
}

void Sessions::end(const SessionPtr& session) {
    const std::scoped_lock lock(guard_);
    std::erase(open_, session);
}

SessionPtr Sessions::claimLocked(const OptionalText& userName) {
    for (const SessionPtr& session : open_) {
        if (!userName) return session;
        if (session->claims_ > 0 && !session->names_.contains(*userName)) continue;
        session->names_.insert(*userName);
        ++session->claims_;
        return session;
    }
    return nullptr;
}

}  // namespace Ryvelcore
