#pragma once

#include <tests/host/Host.h>

#include <random>
#include <set>

namespace Load {

/// Logs members in and out between the calls, and knows whom a call may be served as. Thread-safe.
class MemberChanges {
public:
    using UserIds = std::set<std::string>;

    /// Called before each call. A change begins every so many calls; half-way to the next one, all
    /// callers wait for its end. So some calls race with a change, and some have one sure member.
    void advance();

    /// Runs the action, and yields everybody who may have been the member while it ran.
    UserIds membersDuring(const std::function<void()>& action);

private:
    void beginChange();
    void finishChange();
    void logIn(const Host::World::Member& member);
    void logOut();
    void enterStage(UserIds members);

    std::mutex changing_;
    int calls_ = 0;
    std::mt19937 random_{std::random_device()()};
    std::vector<Ryvelcore::Promise<Ryvelcore::UserInfoPtr>> logins_;

    std::mutex mutex_;
    std::vector<UserIds> stages_{UserIds()};  ///< Written under both locks.
};

}  // namespace Load
