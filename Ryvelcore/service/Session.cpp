#include <Ryvelcore/service/Session.h>

namespace Ryvelcore {

SessionPtr CurrentSession::claim(const OptionalText& userName) {
    const std::scoped_lock lock(guard_);
    return claimLocked(userName);
}

SessionPtr CurrentSession::claimOr(const SessionPtr& fresh, const OptionalText& userName) {
    const std::scoped_lock lock(guard_);
    if (!session_) {
        session_ = fresh;
        userName_.reset();
    }
    const SessionPtr claimed = claimLocked(userName);
    return claimed ? claimed : fresh;
}

void CurrentSession::adopt(SessionPtr session, std::string userName) {
    const std::scoped_lock lock(guard_);
    session_ = std::move(session);
    userName_ = std::move(userName);
}

SessionPtr CurrentSession::take() {
    const std::scoped_lock lock(guard_);
    return std::exchange(session_, nullptr);
}

void CurrentSession::end(const SessionPtr& session) {
    const std::scoped_lock lock(guard_);
    if (session_ == session) session_.reset();
}

SessionPtr CurrentSession::claimLocked(const OptionalText& userName) {
    if (!userName_) userName_ = userName;
    return !userName || userName == userName_ ? session_ : nullptr;
}

}  // namespace Ryvelcore
