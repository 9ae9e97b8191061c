#include <Ryvelcore/messages/MemberMessages.h>
#include <Ryvelcore/model/UserInfo.h>
#include <Ryvelcore/platform/NotificationCenter.h>
#include <Ryvelcore/platform/Text.h>
#include <Ryvelcore/service/Replies.h>
#include <Ryvelcore/service/UserCenter.h>

namespace Ryvelcore {
namespace {

std::shared_ptr<UserCenter> center() {
    return QJManager::getInstance().userCenter();
}

/// The server writes two more characters after the seconds, such as ".0".
OptionalDate registrationDate(std::string_view text) {
    const auto characters = Text::characterOffsets(text);
    if (characters.size() < 2) return std::nullopt;
    return Date::stringToDate(text.substr(0, characters[characters.size() - 2]));
}

UserMailPtr makeMail(const retListMail::ListMail& entry) {
    auto mail =
        std::make_shared<UserMail>(Optional::toString(entry.id), Optional::toString(entry.tilte),
                                   Optional::toString(entry.content));
    mail->reply = entry.reply;
    mail->createTime = toDate(entry.createTime);
    return mail;
}

template <class ResponseBody>
Promise<std::string> checkcodeOf(const Promise<BodyPtr>& reply) {
    return onSuccess<ResponseBody>(
        reply, [](const ResponseBody& body) { return Optional::toString(body.checkcode); });
}

}  // namespace

UserInfo& UserInfo::getUserInfo() {
    static const auto& user = *new UserInfoPtr(new UserInfo);
    return *user;
}

bool UserInfo::isLogin() const {
    return center()->isLogin();
}

OptionalText UserInfo::localUserName() const {
    return center()->localUserName();
}

OptionalText UserInfo::localUserId() const {
    return center()->localUserId();
}

bool UserInfo::canAutoLogin() const {
    return !String::isEmpty(localUserName());
}

void UserInfo::checkLogin(const QueuePtr& on, LoggedIn loggedIn, NotLogin notLogin) {
    if (isLogin()) return loggedIn(shared_from_this());
    if (!canAutoLogin()) return notLogin(Err::rejection(Err::USER_NOT_LOGIN));
    const Promise<UserInfoPtr> outcome = autoLogin();
    outcome.then(on, std::move(loggedIn));
    outcome.catchError(on, std::move(notLogin));
}

void UserInfo::checkLogin(LoggedIn loggedIn, NotLogin notLogin) {
    checkLogin(DispatchQueue::main(), std::move(loggedIn), std::move(notLogin));
}

Promise<UserInfoPtr> UserInfo::autoLogin() {
    return onSuccess<CorvaneBody>(center()->autoLogin(), [this](const CorvaneBody& /*reply*/) {
        announce(NOTIFY_USER_LOGIN);
        return shared_from_this();
    });
}

Promise<UserInfoPtr> UserInfo::login(std::string_view userName, std::string_view passWord) {
    return center()
        ->postLogin(userName, passWord)
        .then(QJManager::getInstance().queue, [this](const BodyPtr& reply) {
            announce(reply->successful() ? NOTIFY_USER_LOGIN : NOTIFY_USER_LOGOUT);
            acceptReply<CorvaneBody>(reply);
            return shared_from_this();
        });
}

void UserInfo::logout() {
    center()->postLogout();
    {
        const std::scoped_lock lock(guard_);
        userId_.reset();
        phone_.reset();
    }
    announce(NOTIFY_USER_LOGOUT);
}

Promise<UserInfoPtr> UserInfo::getMemberInfo() {
    if (userId()) return Promise<UserInfoPtr>::fulfilled(shared_from_this());
    const Membership membership = Membership::current();
    return onSuccess<retGetMemberInfo>(
        membership, center()->postMemberInfo(), [this, membership](const retGetMemberInfo& reply) {
            const std::scoped_lock lock(guard_);
            membership.ensureCurrent();  // Again under the lock, lest a logout slip in between.
            userId_ = reply.loginname;
            phone_ = reply.phone;
            if (reply.regdate) regDate_ = registrationDate(*reply.regdate);
            return shared_from_this();
        });
}

Promise<UserInfoPtr> UserInfo::register_(std::string_view phoneNumber, std::string_view passWord,
                                         std::string_view vcode) {
    const Membership membership = Membership::current();
    return onSuccess<retUserReg>(center()->postRegister(phoneNumber, passWord, vcode),
                                 [this, membership](const retUserReg& reply) {
                                     const std::scoped_lock lock(guard_);
                                     if (membership.isCurrent()) userId_ = reply.userid;
                                     return shared_from_this();
                                 });
}

Promise<std::string> UserInfo::getRegistVCode(std::string_view appId,
                                              std::string_view phoneNumber) {
    return checkcodeOf<retGetRegistVcode>(center()->postRegistVCode(appId, phoneNumber));
}

Promise<UserInfoPtr> UserInfo::changePassword(std::string_view oldpassword,
                                              std::string_view newpassword) {
    return selfOnSuccess(center()->postChangePWD(oldpassword, newpassword));
}

Promise<std::string> UserInfo::getResetPasswordVCode(std::string_view appId,
                                                     std::string_view phoneNumber) {
    return checkcodeOf<retGetResetPwdVcode>(center()->postResetPWDVCode(appId, phoneNumber));
}

Promise<UserInfoPtr> UserInfo::resetPassword(std::string_view phoneNumber,
                                             std::string_view newpassword, std::string_view vcode) {
    return selfOnSuccess(center()->postResetPWD(phoneNumber, newpassword, vcode));
}

Promise<UserInfoPtr> UserInfo::bindNewPhoneNumber(std::string_view newPhoneNumber,
                                                  std::string_view vcode) {
    return selfOnSuccess(center()->postBindnewphone(newPhoneNumber, vcode));
}

Promise<std::vector<UserMailPtr>> UserInfo::queryUserMails(long start, long limit) {
    const Membership membership = Membership::current();
    return onSuccess<retListMail>(
        membership, center()->postQueryUserMail(start, limit),
        [](const retListMail& reply) { return convertEach(reply.getListMail(), makeMail); });
}

void UserInfo::forgetEarlierMember(std::string_view newUserId) {
    const std::scoped_lock lock(guard_);
    if (userId_ != newUserId) userId_.reset();
    phone_.reset();
    regDate_.reset();
}

Promise<UserInfoPtr> UserInfo::selfOnSuccess(const Promise<BodyPtr>& reply) {
    return onSuccess<CorvaneBody>(
        reply, [this](const CorvaneBody& /*reply*/) { return shared_from_this(); });
}

void UserInfo::announce(std::string_view name) {
    NotificationCenter::getInstance().post({name, shared_from_this()});
}

}  // namespace Ryvelcore
