// The login state of the user centre.

#include <Ryvelcore/RyvelError.h>
#include <Ryvelcore/messages/MemberMessages.h>
#include <Ryvelcore/messages/Routes.h>
#include <Ryvelcore/model/UserInfo.h>
#include <Ryvelcore/service/UserCenter.h>
#include <Ryvelcore/store/DataManager.h>

#include <algorithm>

namespace Ryvelcore {
namespace {

/// A login whose reply was lost or unreadable may have succeeded.
bool isRefusal(const CorvaneBody& reply) {
    return !reply.successful() && !String::isEmpty(reply.retcode()) &&
           reply.retcode() != Err::REQUEST_ERR;
}

Member memberOf(const retClientLogin& reply, std::string_view loginName) {
    return {.userId = String::isEmptyReplace(reply.userid, Member::unknownUserId),
            .userName = String::isEmptyReplace(reply.phoneno, loginName)};
}

}  // namespace

OptionalText UserCenter::localUserName() const {
    const std::scoped_lock lock(guard_);
    return currentUserToken_ ? OptionalText(currentUserToken_->userName) : std::nullopt;
}

OptionalText UserCenter::localUserId() const {
    const std::scoped_lock lock(guard_);
    return currentUserToken_ ? OptionalText(currentUserToken_->userId) : std::nullopt;
}

void UserCenter::startup() {
    const std::scoped_lock lock(guard_);
    if (hasChangedLogin_) return;
    if (const auto token = SavedLogin::restore()) holdLogin(*token, token->userName, false);
}

Promise<UserCenter::Login> UserCenter::autoLogin(const Membership& membership) {
    const std::optional<UserToken> token = guard_.read(currentUserToken_);
    if (!token || !membership.isCurrent())
        return Promise<Login>::rejected(Err::rejection(Err::USER_NOT_LOGIN));
    return logIn({token->userName, token->passWord, membership});
}

Promise<UserCenter::Login> UserCenter::postLogin(std::string_view userName,
                                                 std::string_view passWord) {
    return logIn({std::string(userName), std::string(passWord)});
}

void UserCenter::postLogout() {
    std::unique_lock lock(guard_);
    // No other request gets these sessions: the server is about to end them, and a login that
    // followed on one would end with it.
    std::set<SessionPtr> ending = mtm_.sessions_->take();
    for (const AttemptPtr& overtaken : std::exchange(underWay_, {})) {
        if (overtaken->session && !overtaken->isOutdated()) ending.insert(overtaken->session);
    }
    forgetLogin();
    lock.unlock();

    DataManager::getInstance().clearServiceAccessToken();
    const auto send = [&mtm = mtm_](const SessionPtr& session) {
        return mtm.processRequest(createRequest<postClientLogout>(*mtm.factory_), session);
    };
    for (const SessionPtr& session : ending) send(session);
    if (ending.empty()) mtm_.connect(send);
}

Promise<UserCenter::Login> UserCenter::logIn(Attempt login) {
    const auto attempt = std::make_shared<Attempt>(std::move(login));
    {
        const std::scoped_lock lock(guard_);
        underWay_.insert(attempt);
    }
    const auto send = std::bind_front(&UserCenter::sendLogin, shared_from_this(), attempt);
    const auto finish = std::bind_front(&UserCenter::finishLogin, shared_from_this(), attempt);
    return mtm_.withSession(attempt->userName, send).then(mtm_.queue, finish);
}

Promise<BodyPtr> UserCenter::sendLogin(const AttemptPtr& attempt, const SessionPtr& session) {
    std::unique_lock lock(guard_);
    if (attempt->isOutdated()) {
        underWay_.erase(attempt);
        endLapseUnlessAwaited();
    }
    const bool isWanted = underWay_.contains(attempt);
    attempt->session = session;
    lock.unlock();
    if (!isWanted) return mtm_.giveUp(*session);

    const auto body = createRequest<postClientLogin>(*mtm_.factory_);
    body->loginname = attempt->userName;
    body->password = String::md5(attempt->passWord);
    return mtm_.processRequest(body, session);
}

UserCenter::Login UserCenter::finishLogin(const AttemptPtr& attempt, const BodyPtr& reply) {
    std::unique_lock lock(guard_);
    if (attempt->session && isRefusal(*reply)) mtm_.sessions_->release(*attempt->session);
    if (!underWay_.erase(attempt)) throw Err::rejection(Err::USER_NOT_LOGIN);
    if (!reply->successful()) {
        if (!attempt->isOutdated()) {
            attempt->onBehalfOf ? lapse() : forgetLogin();
        } else if (currentUserToken_) {
            throw Err::rejection(Err::USER_NOT_LOGIN);
        }
        endLapseUnlessAwaited();
        // Of automatic logins that fail together the first ends the membership, but each says why.
        return {reply};
    }
    if (attempt->isOutdated() && !resumeFor(*attempt)) throw Err::rejection(Err::USER_NOT_LOGIN);

    const UserToken token{memberOf(dynamic_cast<retClientLogin&>(*reply), attempt->userName),
                          attempt->passWord};
    const bool isAnotherMember = holdLogin(token, attempt->userName, true);
    mtm_.sessions_->adopt(attempt->session, token);
    isLogin_ = true;
    SavedLogin::save(token);
    Login login{reply, Membership::current()};
    lock.unlock();

    if (isAnotherMember) DataManager::getInstance().clearServiceAccessToken();
    return login;
}

bool UserCenter::holdLogin(const UserToken& token, std::string_view loginName, bool hasLoggedIn) {
    hasChangedLogin_ = true;
    lapse_.reset();
    const bool isAnotherMember = !currentUserToken_ || !currentUserToken_->is(token, loginName);
    isAnotherMember ? Membership::beginNext(token) : Membership::renew(token);
    UserInfo::getUserInfo().keepOnlyFieldsOf(token, loginName, isAnotherMember && hasLoggedIn);
    currentUserToken_ = token;
    return isAnotherMember;
}

void UserCenter::forgetLogin() {
    Membership::depart();
    dropLogin();
}

void UserCenter::lapse() {
    Lapse lapse{Membership::current(), currentUserToken_.value()};
    Membership::beginNext(std::nullopt);
    dropLogin();
    lapse_ = std::move(lapse);
}

void UserCenter::dropLogin() {
    hasChangedLogin_ = true;
    lapse_.reset();
    if (currentUserToken_) UserInfo::getUserInfo().forgetFieldsOf(*currentUserToken_);
    currentUserToken_.reset();
    isLogin_ = false;
    SavedLogin::forget();
}

void UserCenter::endLapseUnlessAwaited() {
    const auto isSibling = [this](const AttemptPtr& attempt) {
        return attempt->onBehalfOf == lapse_->ended;
    };
    if (lapse_ && std::ranges::none_of(underWay_, isSibling)) lapse_.reset();
}

bool UserCenter::resumeFor(const Attempt& attempt) {
    if (!lapse_ || lapse_->ended != *attempt.onBehalfOf) return false;
    Membership::resume(lapse_->ended);
    currentUserToken_ = lapse_->token;
    return true;
}

}  // namespace Ryvelcore
