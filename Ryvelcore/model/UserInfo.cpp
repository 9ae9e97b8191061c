#include <Ryvelcore/messages/MemberMessages.h>
#include <Ryvelcore/model/UserInfo.h>
#include <Ryvelcore/platform/NotificationPost.h>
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
    Detail::requireQueue(on);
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
    const auto conclude = [this](const UserCenter::Login& login) {
        return announceLogin(login.reply, login.membership);
    };
    return center()
        ->autoLogin(Membership::current())
        .then(QJManager::getInstance().queue, conclude);
}

Promise<UserInfoPtr> UserInfo::login(std::string_view userName, std::string_view passWord) {
    const auto conclude = [this](const UserCenter::Login& login) {
        if (!login.reply->successful()) announce(NOTIFY_USER_LOGOUT, [this] { return !isLogin(); });
        return announceLogin(login.reply, login.membership);
    };
    return center()->postLogin(userName, passWord).then(QJManager::getInstance().queue, conclude);
}

void UserInfo::logout() {
    center()->postLogout();
    forgetFieldsOf(std::nullopt);
    announce(NOTIFY_USER_LOGOUT, [] { return true; });
}

Promise<UserInfoPtr> UserInfo::getMemberInfo() {
    if (userId()) return Promise<UserInfoPtr>::fulfilled(shared_from_this());
    const Membership membership = Membership::current();
    const auto keep = std::bind_front(&UserInfo::keepDetails, this, membership);
    return onSuccess<retGetMemberInfo>(membership, center()->postMemberInfo(), keep);
}

Promise<UserInfoPtr> UserInfo::register_(std::string_view phoneNumber, std::string_view passWord,
                                         std::string_view vcode) {
    const auto registration = std::make_shared<Registration>(Registration{
        {.userId = std::string(Member::unknownUserId), .userName = std::string(phoneNumber)}});
    {
        const std::scoped_lock lock(guard_);
        std::erase_if(registrations_, [](const auto& ended) { return ended.expired(); });
        registrations_.push_back(registration);
    }
    const auto keep = std::bind_front(&UserInfo::keepRegistration, this, registration);
    return onSuccess<retUserReg>(center()->postRegister(phoneNumber, passWord, vcode), keep);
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

// Whose the fields are.

void UserInfo::keepOnlyFieldsOf(const Member& member, std::string_view loginName,
                                bool isNewMember) {
    const std::scoped_lock lock(guard_);
    for (const std::weak_ptr<Registration>& underWay : registrations_) {
        const std::shared_ptr<Registration> registration = underWay.lock();
        if (isNewMember && registration && !registration->registrant.is(member, loginName))
            registration->isOvertaken = true;
    }
    keepOnlyFieldsOfLocked(member, loginName);
}

void UserInfo::keepOnlyFieldsOfLocked(const Member& member, std::string_view loginName) {
    const bool isOwner = owner_ && owner_->is(member, loginName);
    // Without an owner only the host can have set id and phone, so they speak for themselves.
    const bool theyNameHer =
        userId_ ? userId_ == member.userId : phone_ == member.userName || phone_ == loginName;
    const bool ownsIdAndPhone = owner_ && !ownerHasLeft_ ? isOwner : theyNameHer;
    const bool ownsRegDate = owner_ ? isOwner : theyNameHer;
    if (!ownsIdAndPhone) {
        userId_.reset();
        phone_.reset();
    }
    if (!ownsRegDate) regDate_.reset();
    owner_ = member;
    ownerHasLeft_ = false;
}

void UserInfo::forgetFieldsOf(const std::optional<Member>& member) {
    const std::scoped_lock lock(guard_);
    if (member && owner_ && !owner_->is(*member, member->userName)) return;
    userId_.reset();
    phone_.reset();
    ownerHasLeft_ = true;
}

UserInfoPtr UserInfo::keepDetails(const Membership& membership, const retGetMemberInfo& reply) {
    const std::scoped_lock lock(guard_);
    // Read first, as the automatic login may have renamed the member.
    const Membership renewed = Membership::current();
    membership.ensureCurrent();  // Again under the lock, lest a logout slip in between.
    owner_ = renewed.member();
    ownerHasLeft_ = false;
    userId_ = reply.loginname;
    phone_ = reply.phone;
    if (reply.regdate) regDate_ = registrationDate(*reply.regdate);
    return shared_from_this();
}

UserInfoPtr UserInfo::keepRegistration(const std::shared_ptr<Registration>& registration,
                                       const retUserReg& reply) {
    Member member = registration->registrant;
    member.userId = String::isEmptyReplace(reply.userid, Member::unknownUserId);
    const std::scoped_lock lock(guard_);
    // Only another member's login since takes the fields from it. A failure or a logout was of
    // somebody else, who has no claim on them.
    if (registration->isOvertaken) return shared_from_this();
    keepOnlyFieldsOfLocked(member, member.userName);
    userId_ = reply.userid;
    return shared_from_this();
}

// Replies.

Promise<UserInfoPtr> UserInfo::selfOnSuccess(const Promise<BodyPtr>& reply) {
    return onSuccess<CorvaneBody>(
        reply, [this](const CorvaneBody& /*reply*/) { return shared_from_this(); });
}

UserInfoPtr UserInfo::announceLogin(const BodyPtr& reply, const Membership& membership) {
    acceptReply<CorvaneBody>(reply);
    membership.ensureCurrent();
    announce(NOTIFY_USER_LOGIN, [&] { return membership.isCurrent(); });
    return shared_from_this();
}

void UserInfo::announce(std::string_view name, const std::function<bool()>& stillHolds) {
    postWhile({name, shared_from_this()}, stillHolds);
}

}  // namespace Ryvelcore
