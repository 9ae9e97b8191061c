#include <tests/server/Script.h>

namespace StandIn {
namespace {

template <typename T>
std::optional<T> takeOldest(std::multimap<std::string, T>& queued, const std::string& message) {
    const auto [oldest, end] = queued.equal_range(message);
    if (oldest == end) return std::nullopt;
    return std::move(queued.extract(oldest).mapped());
}

}  // namespace

void Script::addAction(const std::string& message, Action action) {
    const std::lock_guard lock(mutex_);
    queuedActions_.emplace(message, std::move(action));
}

void Script::setHook(StandInServer::Hook hook) {
    const std::lock_guard lock(mutex_);
    hook_ = hook ? std::make_shared<StandInServer::Hook>(std::move(hook)) : nullptr;
}

Hold Script::addHold(const std::string& message) {
    const std::lock_guard lock(mutex_);
    return queuedHolds_.emplace(message, allHolds_.emplace_back())->second;
}

Action Script::takeAction(const Request& request) {
    std::unique_lock lock(mutex_);
    if (auto action = takeOldest(queuedActions_, request.message)) return std::move(*action);
    const auto hook = hook_;
    lock.unlock();  // The hook may block, or call the server.
    return hook ? (*hook)(request) : Normal{};
}

std::optional<Hold> Script::takeHold(const std::string& message) {
    const std::lock_guard lock(mutex_);
    return takeOldest(queuedHolds_, message);
}

void Script::releaseHolds() {
    const std::lock_guard lock(mutex_);
    for (const Hold& hold : allHolds_) hold.release();
}

}  // namespace StandIn
