/*
 * Keeps the one current membership of the process and tells older copies whether they still hold.
 * Beginning a membership takes a new serial, and a copy is current while its serial matches the
 * one in the slot. A separate count of departures lets a value outlive a login but not a logout.
 */
#include <Ryvelcore/RyvelError.h>
#include <Ryvelcore/service/Membership.h>

namespace Ryvelcore {
namespace {

struct Current {
    Guard guard;
    Membership membership;
    std::uint64_t lastSerial = 0;  ///< A serial is never given twice, as a membership may resume.
    std::uint64_t departures = 0;
};

Current& slot() {
    static auto& current = *new Current;
    return current;
}

}  // namespace

bool Member::is(const Member& loggedIn, std::string_view loginName) const {
    const bool namesAgree = userName == loggedIn.userName || userName == loginName;
    const bool idsAgree =
        userId == loggedIn.userId || userId == unknownUserId || loggedIn.userId == unknownUserId;
    return namesAgree && idsAgree;
}

Membership Membership::current() {
    return slot().guard.read(slot().membership);
}

void Membership::beginNext(std::optional<Member> member) {
    begin(std::move(member), /*isDeparture=*/false);
}

void Membership::depart() {
    begin(std::nullopt, /*isDeparture=*/true);
}

void Membership::begin(std::optional<Member> member, bool isDeparture) {
    const std::scoped_lock lock(slot().guard);
    // Counted before it is copied below, so the membership that a departure begins does not see
    // that departure as a later one.
    if (isDeparture) ++slot().departures;
    slot().membership.serial_ = ++slot().lastSerial;
    slot().membership.departures_ = slot().departures;
    slot().membership.member_ = std::move(member);
}

void Membership::resume(const Membership& ended) {
    // Only the membership goes back, not the counters: if 4 has replaced 3 and 3 is resumed, the
    // next one is 5.
    slot().guard.write(slot().membership, ended);
}

void Membership::renew(Member member) {
    // The serial stays, so copies taken earlier remain current, though they keep the old name.
    slot().guard.write(slot().membership.member_, std::move(member));
}

OptionalText Membership::userName() const {
    return member_ ? OptionalText(member_->userName) : std::nullopt;
}

bool Membership::isCurrent() const {
    return serial_ == slot().guard.read(slot().membership.serial_);
}

bool Membership::isBeforeNextDeparture() const {
    return departures_ == slot().guard.read(slot().departures);
}

void Membership::ensureCurrent() const {
    if (!isCurrent()) throw Err::rejection(Err::USER_NOT_LOGIN);
}

}  // namespace Ryvelcore
