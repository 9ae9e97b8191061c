// The login state of the user centre.

#include <Ryvelcore/RyvelError.h>
#include <Ryvelcore/messages/MemberMessages.h>
#include <Ryvelcore/messages/Routes.h>
#include <Ryvelcore/model/UserInfo.h>
#include <Ryvelcore/service/UserCenter.h>
#include <Ryvelcore/store/DataManager.h>

namespace Ryvelcore {

OptionalText UserCenter::localUserName() const {
    const std::scoped_lock lock(guard_);
    return currentUserToken_ ? OptionalText(currentUserToken_->userName) : std::nullopt;
}

OptionalText UserCenter::localUserId() const {
    const std::scoped_lock lock(guard_);
    return currentUserToken_ ? OptionalText(currentUserToken_->userId) : std::nullopt;
}

OptionalText UserCenter::memberName() const {
    const std::scoped_lock lock(guard_);
    return member_ ? OptionalText(member_->userName) : std::nullopt;
}

void UserCenter::startup() {
    const std::scoped_lock lock(guard_);
    currentUserToken_ = SavedLogin::restore();
    if (currentUserToken_ && !member_)
        member_ = {currentUserToken_->userId, currentUserToken_->userName};
}

Promise<BodyPtr> UserCenter::autoLogin() {
    std::unique_lock lock(guard_);
    if (!currentUserToken_) return Promise<BodyPtr>::rejected(Err::rejection(Err::USER_NOT_LOGIN));
    const Attempt attempt{currentUserToken_->userName, currentUserToken_->passWord, logouts_,
                          Membership::current()};
    lock.unlock();
    return logIn(std::make_shared<Attempt>(attempt));
}

Promise<BodyPtr> UserCenter::postLogin(std::string_view userName, std::string_view passWord) {
    const Attempt attempt{std::string(userName), std::string(passWord), guard_.read(logouts_)};
    const OptionalText savedName = localUserName();
    if (savedName && savedName != userName) DataManager::getInstance().clearServiceAccessToken();
    return logIn(std::make_shared<Attempt>(attempt));
}

Promise<BodyPtr> UserCenter::postLogout() {
    std::unique_lock lock(guard_);
    Membership::beginNext();
    ++logouts_;
    member_.reset();
    forgetLogin();
    // The request gets the session to itself: the server is about to end it, and a login that
    // followed on the same one would end with it.
    const SessionPtr session = mtm_.session_->take();
    lock.unlock();

    DataManager::getInstance().clearServiceAccessToken();
    const auto send = [&mtm = mtm_](const SessionPtr& ending) {
        return mtm.processRequest(createRequest<postClientLogout>(*mtm.factory_), ending);
    };
    return session ? send(session) : mtm_.connect(send);
}

Promise<BodyPtr> UserCenter::logIn(const std::shared_ptr<Attempt>& attempt) {
    const auto self = shared_from_this();
    const auto send = [self, attempt](const SessionPtr& session) {
        return self->sendLogin(*attempt, session);
    };
    return mtm_.withSession(attempt->userName, send)
        .then(mtm_.queue, [self, attempt](const BodyPtr& reply) {
            self->finishLogin(*attempt, *reply);
            return reply;
        });
}

Promise<BodyPtr> UserCenter::sendLogin(Attempt& attempt, const SessionPtr& session) {
    if (const std::scoped_lock lock(guard_); isOvertaken(attempt)) {
        return Promise<BodyPtr>::rejected(Err::rejection(Err::USER_NOT_LOGIN));
    }
    attempt.session = session;
    const auto body = createRequest<postClientLogin>(*mtm_.factory_);
    body->loginname = attempt.userName;
    body->password = String::md5(attempt.passWord);
    return mtm_.processRequest(body, session);
}

void UserCenter::finishLogin(const Attempt& attempt, const CorvaneBody& reply) {
    std::unique_lock lock(guard_);
    if (isOvertaken(attempt)) throw Err::rejection(Err::USER_NOT_LOGIN);
    if (!reply.successful()) return forgetLogin();

    const auto& login = dynamic_cast<const retClientLogin&>(reply);
    const UserToken token{
        .userId = String::isEmptyReplace(login.userid, UserToken::unknownUserId),
        .userName = String::isEmptyReplace(login.phoneno, attempt.userName),
        .passWord = attempt.passWord,
    };
    const bool isAnotherMember = recordLogin(attempt, token);
    lock.unlock();
    if (isAnotherMember) DataManager::getInstance().clearServiceAccessToken();
}

bool UserCenter::isOvertaken(const Attempt& attempt) const {
    return attempt.logoutsBefore != logouts_ ||
           (attempt.onBehalfOf && !attempt.onBehalfOf->isCurrent());
}

bool UserCenter::recordLogin(const Attempt& attempt, const UserToken& token) {
    const bool isAnotherMember = !member_ || !member_->is(token, attempt.userName);
    if (isAnotherMember) {
        Membership::beginNext();
        UserInfo::getUserInfo().forgetEarlierMember(token.userId);
    }
    member_ = {token.userId, token.userName};
    mtm_.session_->adopt(attempt.session, token.userName);
    isLogin_ = true;
    SavedLogin::save(token);
    currentUserToken_ = token;
    return isAnotherMember;
}

void UserCenter::forgetLogin() {
    isLogin_ = false;
    SavedLogin::forget();
    currentUserToken_.reset();
}

/// The id decides where there is one: a member has several names, and a phone number can pass on.
bool UserCenter::Member::is(const UserToken& token, std::string_view typedName) const {
    const bool bothHaveIds =
        userId != UserToken::unknownUserId && token.userId != UserToken::unknownUserId;
    return bothHaveIds ? userId == token.userId
                       : userName == token.userName || userName == typedName;
}

}  // namespace Ryvelcore
