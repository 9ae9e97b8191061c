/*
 * Keeps the members and the verification codes they were sent. Members are found by user id or
 * phone number, and a code is bound to one purpose and one phone number.
 */
#include <tests/server/World.h>
#include <tests/server/backend/Clock.h>
#include <tests/server/backend/Members.h>
#include <tests/server/wire/Crypto.h>
#include <tests/server/wire/Refusal.h>

#include <algorithm>

namespace StandIn {

void Member::checkPassword(const std::string& digest) const {
    if (digest != passwordDigest) throw Refusal{Code::denied, "wrong password"};
}

Members::Members() {
    for (const World::Member& seed : {World::alice, World::bob}) {
        // Stored as an MD5 digest, the form that checkPassword() compares with.
        members_.push_back({seed.userId, seed.phone, Crypto::md5(seed.password), seed.regDate});
    }
}

Member& Members::find(const std::string& name) {
    for (Member& member : members_) {
        if (member.userId == name || member.phone == name) return member;
    }
    throw Refusal{Code::unknownMember, "no such member"};
}

const Member& Members::add(const std::string& phone, const std::string& passwordDigest) {
    constexpr size_t firstNumber = 1001;
    // With two seeded members the next is "u1003". Ids stay unique only as long as no member is
    // removed.
    const std::string userId = 'u' + std::to_string(firstNumber + members_.size());
    return members_.emplace_back(Member{userId, phone, passwordDigest, now()});
}

void Members::checkPhoneIsFree(const std::string& phone) const {
    if (phone.empty()) throw Refusal{Code::malformed, "no phone number"};
    if (std::ranges::count(members_, phone, &Member::phone) > 0) {
        throw Refusal{Code::denied, "phone number already registered"};
    }
}

std::string Members::issueCode(Purpose purpose, const std::string& phone) {
    // A second code for the same purpose and number replaces the first, which then no longer
    // works.
    return codes_[{purpose, phone}] = std::to_string(nextCode_++);
}

void Members::redeemCode(Purpose purpose, const std::string& phone, const std::string& code) {
    const auto issued = codes_.find({purpose, phone});
    // A wrong code leaves the issued one in place for another try; a right one is erased and works
    // just once.
    if (issued == codes_.end() || issued->second != code) {
        throw Refusal{Code::denied, "wrong verification code"};
    }
    codes_.erase(issued);
}

}  // namespace StandIn
