#pragma once

#include <Ryvelcore/service/Membership.h>
#include <Ryvelcore/service/QJManager.h>
#include <Ryvelcore/service/SavedLogin.h>
#include <Ryvelcore/service/Session.h>

namespace Ryvelcore {

/// The login state, and the member server's account and mail requests. Each request yields what
/// `processPrepare` yields. Thread-safe.
class UserCenter : public std::enable_shared_from_this<UserCenter> {
public:
    explicit UserCenter(QJManager& mtm) : mtm_(mtm) {}

    bool isLogin() const { return guard_.read(isLogin_); }
    OptionalText localUserName() const;
    OptionalText localUserId() const;
    /// The user name of the current membership, which a failed login does not end.
    OptionalText memberName() const;

    /// Restores the saved login. A process always starts logged out.
    void startup();

    /// Rejects with "103" when no login is saved, or when its member has left before the reply.
    Promise<BodyPtr> autoLogin();
    /// Success saves the login; any failure forgets the saved one. A logout before the reply
    /// rejects with "103", and the reply then changes nothing.
    Promise<BodyPtr> postLogin(std::string_view userName, std::string_view passWord);
    /// The login, its session and its tokens are gone when this returns.
    Promise<BodyPtr> postLogout();

    Promise<BodyPtr> postMemberInfo();
    Promise<BodyPtr> postRegister(std::string_view phoneNumber, std::string_view passWord,
                                  std::string_view vcode);
    Promise<BodyPtr> postRegistVCode(std::string_view appId, std::string_view phoneNumber);
    Promise<BodyPtr> postResetPWDVCode(std::string_view appId, std::string_view phoneNumber);
    Promise<BodyPtr> postResetPWD(std::string_view phoneNumber, std::string_view newpassword,
                                  std::string_view vcode);
    Promise<BodyPtr> postBindnewphone(std::string_view newPhoneNumber, std::string_view vcode);
    Promise<BodyPtr> postChangePWD(std::string_view oldpassword, std::string_view newpassword);
    Promise<BodyPtr> postQueryUserMail(long start, long limit);
    Promise<BodyPtr> postSubmitUserMail(std::string_view appId, std::string_view title,
                                        std::string_view content, std::string_view serId);

private:
    struct Member {
        std::string userId;
        std::string userName;

        bool is(const UserToken& token, std::string_view typedName) const;
    };

    /// A login under way.
    struct Attempt {
        std::string userName;
        std::string passWord;
        std::uint64_t logoutsBefore;
        std::optional<Membership> onBehalfOf;  ///< Of an automatic login.
        SessionPtr session;                    ///< Once it has been sent.
    };

    Promise<BodyPtr> logIn(const std::shared_ptr<Attempt>& attempt);
    Promise<BodyPtr> sendLogin(Attempt& attempt, const SessionPtr& session);
    void finishLogin(const Attempt& attempt, const CorvaneBody& reply);

    // These three expect the lock to be held.
    bool isOvertaken(const Attempt& attempt) const;
    /// True when it is another member than before.
    bool recordLogin(const Attempt& attempt, const UserToken& token);
    void forgetLogin();

    QJManager& mtm_;

    Guard guard_;  ///< Guards the stored form of the saved login too.
    bool isLogin_ = false;
    std::optional<UserToken> currentUserToken_;
    std::optional<Member> member_;
    std::uint64_t logouts_ = 0;
};

}  // namespace Ryvelcore
