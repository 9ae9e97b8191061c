/*
 * Keeps a history of stages, each holding the ids of those who may be the member at that time. A
 * login adds an id, a logout empties the set, and the end of a change narrows it to the saved
 * member or none.
 */
#include <tests/faults/load/MemberChanges.h>

namespace Load {

using namespace Host;

void MemberChanges::advance() {
    constexpr int callsPerChange = 80;
    const std::scoped_lock lock(changing_);
    // Call 0 begins a change, call 40 finishes it, and call 80 begins the next.
    const int place = calls_++ % callsPerChange;
    if (place == 0) beginChange();
    if (place == callsPerChange / 2) finishChange();
}

MemberChanges::UserIds MemberChanges::membersDuring(const std::function<void()>& action) {
    std::unique_lock lock(mutex_);
    std::size_t stage = stages_.size() - 1;
    // Released while the action runs, so that changes can add stages meanwhile. All stages from
    // the first one on are then united.
    lock.unlock();
    action();
    lock.lock();

    UserIds members;
    for (; stage < stages_.size(); ++stage) members.merge(UserIds(stages_[stage]));
    return members;
}

/// Up to three steps, none waiting for the one before, so logins overtake and are overtaken.
void MemberChanges::beginChange() {
    for (auto steps = 1 + random_() % 3; steps > 0; --steps) {
        const auto choice = random_() % 5;
        choice == 0 ? logOut() : logIn(choice % 2 ? World::alice : World::bob);
    }
}

void MemberChanges::finishChange() {
    // Waits for every login. The results are ignored, since an overtaken one may fail.
    for (const auto& login : std::exchange(logins_, {})) rejectionOf(login);

    const Ryvelcore::OptionalText saved = user().localUserId();
    if (!saved) return enterStage({});
    EXPECT_THAT(stages_.back(), testing::Contains(*saved)) << "a login outlived its logout";
    enterStage({*saved});
}

void MemberChanges::logIn(const World::Member& member) {
    UserIds members = stages_.back();
    members.insert(member.userId);
    // Entered before the login starts, so the new member is never missing from the set. A logout
    // does the reverse and empties the set only afterwards.
    enterStage(members);
    logins_.push_back(user().login(member.phone, member.password));
}

void MemberChanges::logOut() {
    user().logout();
    enterStage({});
}

void MemberChanges::enterStage(UserIds members) {
    const std::scoped_lock lock(mutex_);
    stages_.push_back(std::move(members));
}

}  // namespace Load
