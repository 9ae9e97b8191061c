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
    struct Login {
        BodyPtr reply;
        Membership membership;  ///< The one that a successful login began or renewed.
    };

    explicit UserCenter(QJManager& mtm) : mtm_(mtm) {}

    bool isLogin() const { return guard_.read(isLogin_); }
    OptionalText localUserName() const;
    OptionalText localUserId() const;

    /// Restores the saved login, unless a login or a logout has run in this process: what they
    /// left stored may be what they could not remove.
    void startup();

    /// Rejects with "103" when the membership has no saved login, or ends before the reply.
    Promise<Login> autoLogin(const Membership& membership);
    /// Success saves the login; any failure forgets the saved one. A logout before the reply
    /// rejects with "103", and the reply then changes nothing.
    Promise<Login> postLogin(std::string_view userName, std::string_view passWord);
    /// The login, its session and its tokens are gone when this returns.
    void postLogout();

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
    struct Attempt {
        std::string userName;
        std::string passWord;
        std::optional<Membership> onBehalfOf;  ///< Of an automatic login.
        SessionPtr session;                    ///< Once it has been sent.

        bool isOutdated() const { return onBehalfOf && !onBehalfOf->isCurrent(); }
    };
    using AttemptPtr = std::shared_ptr<Attempt>;

    /// What the failure of an automatic login ended, with the login that it forgot.
    struct Lapse {
        Membership ended;
        UserToken token;
    };

    Promise<Login> logIn(Attempt login);
    Promise<BodyPtr> sendLogin(const AttemptPtr& attempt, const SessionPtr& session);
    Login finishLogin(const AttemptPtr& attempt, const BodyPtr& reply);

    // These expect the lock to be held. They alone change who the member is.
    /// True when it is another member than before. `hasLoggedIn` is false for a restored login,
    /// which takes nothing from the registrations under way.
    bool holdLogin(const UserToken& token, std::string_view loginName, bool hasLoggedIn);
    /// After a logout or a failed typed login: a departure.
    void forgetLogin();
    /// Forgets the login after an automatic login failed, but notes what that ended: the reply of
    /// another automatic login of the same saved login comes later, and so decides.
    void lapse();
    /// Forgets the saved login and what goes with it, once its membership has ended.
    void dropLogin();
    /// Takes up what the failure of a sibling ended, if nothing has happened since.
    bool resumeFor(const Attempt& attempt);
    /// Forgets the lapse, and with it the password, once no sibling of the failure is under way.
    void endLapseUnlessAwaited();

    QJManager& mtm_;

    Guard guard_;  ///< Guards the stored form of the saved login too.
    bool isLogin_ = false;
    bool hasChangedLogin_ = false;  ///< Since the process started.
    std::optional<UserToken> currentUserToken_;
    std::set<AttemptPtr> underWay_;  ///< Without those that a logout has overtaken.
    std::optional<Lapse> lapse_;     ///< While a sibling of the failure is under way.
};

}  // namespace Ryvelcore
