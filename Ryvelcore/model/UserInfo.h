#pragma once

#include <Ryvelcore/Forward.h>
#include <Ryvelcore/model/UserMail.h>
#include <Ryvelcore/platform/Promise.h>
#include <Ryvelcore/service/Membership.h>

#include <vector>

namespace Ryvelcore {

class retGetMemberInfo;
class retUserReg;

/// The member, and the operations on the account. Thread-safe.
///
/// An operation rejects with the server's code, and its message as the detail; with "100" when the
/// transport fails. One that needs a member logs in with the saved login first, and rejects with
/// "103" when there is none. So does a login or a query that a logout overtakes.
class RYVELCORE_API UserInfo final : public std::enable_shared_from_this<UserInfo> {
public:
    using LoggedIn = std::function<void(const UserInfoPtr& user)>;
    using NotLogin = std::function<void(const KxReturnInfo& error)>;

    /// Both are posted with the user object.
    static constexpr std::string_view NOTIFY_USER_LOGIN = "com.qarvo.qj.user.login";
    static constexpr std::string_view NOTIFY_USER_LOGOUT = "com.qarvo.qj.user.logout";

    static UserInfo& getUserInfo();

    // Filled by `getMemberInfo`, not by a login. `userId` and `phone` go with their member's saved
    // login, and all three when somebody else logs in or registers.
    OptionalText userId() const { return guard_.read(userId_); }
    void setUserId(OptionalText value) { guard_.write(userId_, std::move(value)); }
    OptionalText phone() const { return guard_.read(phone_); }
    void setPhone(OptionalText value) { guard_.write(phone_, std::move(value)); }
    OptionalDate regDate() const { return guard_.read(regDate_); }
    void setRegDate(OptionalDate value) { guard_.write(regDate_, value); }

    /// Whether a login has succeeded in this process, and still holds.
    bool isLogin() const;
    /// Of the saved login, which `QJManager::startup` restores.
    OptionalText localUserName() const;
    OptionalText localUserId() const;
    bool canAutoLogin() const;

    /// Calls exactly one of the callbacks: at once when the answer is known, else on the queue,
    /// after an automatic login. A null queue throws `std::invalid_argument`.
    void checkLogin(const QueuePtr& on, LoggedIn loggedIn, NotLogin notLogin);
    /// On the main queue.
    void checkLogin(LoggedIn loggedIn, NotLogin notLogin);

    /// Logs in with the saved login and posts `NOTIFY_USER_LOGIN`. Any failure forgets that login.
    Promise<UserInfoPtr> autoLogin();
    /// Saves the login and posts `NOTIFY_USER_LOGIN`. Any failure, a time-out too, forgets the
    /// saved login and posts `NOTIFY_USER_LOGOUT`.
    Promise<UserInfoPtr> login(std::string_view userName, std::string_view passWord);
    /// Forgets the login, the tokens, `userId` and `phone`, and posts `NOTIFY_USER_LOGOUT` on this
    /// thread. It tells the server, but does not wait for it.
    void logout();

    /// Asks the server only while `userId` is absent.
    Promise<UserInfoPtr> getMemberInfo();

    /// Sets `userId`, but does not log in.
    Promise<UserInfoPtr> register_(std::string_view phoneNumber, std::string_view passWord,
                                   std::string_view vcode);
    /// Yields the code as the server returns it, which may be empty.
    Promise<std::string> getRegistVCode(std::string_view appId, std::string_view phoneNumber);

    /// Leaves the saved login with the old password: log in again to renew it.
    Promise<UserInfoPtr> changePassword(std::string_view oldpassword, std::string_view newpassword);
    Promise<std::string> getResetPasswordVCode(std::string_view appId,
                                               std::string_view phoneNumber);
    /// Needs no login, and leaves the saved one as it is.
    Promise<UserInfoPtr> resetPassword(std::string_view phoneNumber, std::string_view newpassword,
                                       std::string_view vcode);
    /// Changes neither `phone` nor the saved login.
    Promise<UserInfoPtr> bindNewPhoneNumber(std::string_view newPhoneNumber,
                                            std::string_view vcode);

    Promise<std::vector<UserMailPtr>> queryUserMails(long start = 0, long limit = 10);

private:
    friend class UserCenter;

    struct Registration {
        Member registrant;  ///< Without an id until the reply.
        bool isOvertaken = false;
    };

    UserInfo() = default;

    /// Makes the fields this member's, emptying them if they were somebody else's. The login of a
    /// member who was not logged in also takes them from the registrations of others under way, in
    /// the same step, lest a reply in between give her their id.
    void keepOnlyFieldsOf(const Member& member, std::string_view loginName, bool isNewMember);
    void keepOnlyFieldsOfLocked(const Member& member, std::string_view loginName);
    /// Empties id and phone if they are this member's; without one, whosever they are.
    void forgetFieldsOf(const std::optional<Member>& member);
    UserInfoPtr keepDetails(const Membership& membership, const retGetMemberInfo& reply);
    UserInfoPtr keepRegistration(const std::shared_ptr<Registration>& registration,
                                 const retUserReg& reply);

    Promise<UserInfoPtr> selfOnSuccess(const Promise<BodyPtr>& reply);
    /// Rejects if the login failed, or its member has left again.
    UserInfoPtr announceLogin(const BodyPtr& reply, const Membership& membership);
    void announce(std::string_view name, const std::function<bool()>& stillHolds);

    Guard guard_;
    std::optional<Member> owner_;  ///< Of the fields. Who has only registered has no membership.
    bool ownerHasLeft_ = false;    ///< Then only `regDate_` is still hers.
    OptionalText userId_;
    OptionalText phone_;
    OptionalDate regDate_;
    std::vector<std::weak_ptr<Registration>> registrations_;  ///< Those under way, and a few ended.
};

}  // namespace Ryvelcore
