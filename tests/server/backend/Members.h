#pragma once

#include <tests/server/Messages.h>

#include <deque>

namespace StandIn {

struct Member {
    std::string userId;
    std::string phone;
    std::string passwordDigest;
    std::string regDate;
    std::vector<Fields> mails;

    /// Refuses any digest but the member's own.
    void checkPassword(const std::string& digest) const;
};

/// The registered members, and the verification codes sent to phones.
class Members {
public:
    enum class Purpose { ClaimPhone, ResetPassword };

    /// Starts with the seeded members.
    Members();

    /// By user id or phone number; refuses an unknown one.
    Member& find(const std::string& name);
    const Member& add(const std::string& phone, const std::string& passwordDigest);
    /// Refuses a number that is empty or belongs to a member.
    void checkPhoneIsFree(const std::string& phone) const;

    std::string issueCode(Purpose purpose, const std::string& phone);
    /// Uses the code up; refuses any but the last one issued for this purpose and phone.
    void redeemCode(Purpose purpose, const std::string& phone, const std::string& code);

private:
    std::deque<Member> members_;
    std::map<std::pair<Purpose, std::string>, std::string> codes_;
    int nextCode_ = 246801;
};

}  // namespace StandIn
