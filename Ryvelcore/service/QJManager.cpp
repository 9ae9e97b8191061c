/*
 * Sends messages to the member server and opens the sessions and logins they need.
 * processPrepare() sorts a message by its needs, withSession() claims a session or has connect()
 * exchange keys for a new one, and processRequest() posts it under that session's key. Work for a
 * member carries the membership noted at its start, and is given up if that has ended before
 * sending. The three centres are made on first use and call back into this manager.
 */
#include <Ryvelcore/RyvelError.h>
#include <Ryvelcore/TarnixWebAPIContext.h>
#include <Ryvelcore/messages/MemberMessages.h>
#include <Ryvelcore/messages/Routes.h>
#include <Ryvelcore/service/Membership.h>
#include <Ryvelcore/service/QJManager.h>
#include <Ryvelcore/service/Replies.h>
#include <Ryvelcore/service/ServiceCenter.h>
#include <Ryvelcore/service/Session.h>
#include <Ryvelcore/service/SystemCenter.h>
#include <Ryvelcore/service/Transport.h>
#include <Ryvelcore/service/UserCenter.h>
#include <Ryvelcore/service/UserDefaultKeys.h>
#include <Ryvelcore/store/DataManager.h>
#include <WebAPI/CorvaneSecureKey.h>
#include <WebAPI/platform/Console.h>
#include <WebAPI/platform/Setting.h>

namespace Ryvelcore {
namespace {

using Corvane::KxAESSecureKey;
using Corvane::KxRSASecureKey;

constexpr std::string_view rsaKeyTag = "com.qarvo.ryvel";

Corvane::Setting<std::string>& hostSetting() {
    static auto& setting = *new Corvane::Setting<std::string>("The member server's host", [] {
        return Corvane::environmentVariable("RYVEL_HOST").value_or("127.0.0.1");
    });
    return setting;
}

/// Null when the exchange failed. A reply that claims success but is of no use becomes a "102".
SessionPtr openSession(retClientKey& reply) {
    if (!reply.successful()) return nullptr;
    const std::string key = Optional::toString(reply.key);
    // Checked before the key is built: a session needs both a client id and at least keySize bytes
    // of key.
    if (String::isEmpty(reply.clientid()) || key.size() < KxAESSecureKey::keySize) {
        // The reply itself is changed, because connect() hands this same object to the caller when
        // no session comes of it.
        reply.setRetcode(std::string(Err::SECURE_KEY_ERR));
        reply.setRetmsg("The key exchange yielded no usable client id and key");
        return nullptr;
    }
    return std::make_shared<Session>(*reply.clientid(), std::make_shared<KxAESSecureKey>(key));
}

}  // namespace

QJManager& QJManager::getInstance() {
    static auto& mtm = *new QJManager;
    return mtm;
}

void QJManager::setHost(std::string host) {
    hostSetting().set(std::move(host));
}

// The server address is put together once, here, so setHost() has to be called before the first
// getInstance() to have an effect.
QJManager::QJManager()
    : queue(DispatchQueue::concurrent(UserDefaultKeys::mtmQueue)),
      serverInfo("http://" + hostSetting().get() + ":7080/tarnix/rest"),
      factory_(std::make_shared<TarnixWebAPIContext>()),
      sessions_(std::make_shared<Sessions>()) {
    factory_->setSecureKey(std::make_shared<KxRSASecureKey>(rsaKeyTag));
}

void QJManager::startup() {
    // Threads that arrive during the first call wait until it is done. If it throws, the next call
    // tries again.
    std::call_once(started_, [this] {
        DataManager::getInstance().checkDB();
        userCenter()->startup();
        Corvane::Console::print("App Started ...");
    });
}

Promise<BodyPtr> QJManager::processPrepare(const BodyPtr& message) {
    if (message->checkLogin()) return prepareForMember(message);
    // A message that needs no session still uses one if it can be claimed; otherwise it is sent
    // without.
    if (!message->checkSession()) return processRequest(message, sessions_->claim(std::nullopt));
    return withSession(std::nullopt, [this, message](const SessionPtr& session) {
        return processRequest(message, session);
    });
}

Promise<BodyPtr> QJManager::prepareForMember(const BodyPtr& message) {
    const Membership membership = Membership::current();
    const auto send = [=, this](const SessionPtr& session) {
        // Opening a session or logging in takes time, in which the member may have changed, so
        // this is checked once a session is at hand.
        return membership.isCurrent() ? processRequest(message, session) : giveUp(*session);
    };
    if (membership.member() && userCenter()->isLogin())
        return withSession(membership.userName(), send);

    const auto sendAfter = [=, this](const UserCenter::Login& login) {
        acceptReply<CorvaneBody>(login.reply);
        return withSession(membership.userName(), send);
    };
    // The automatic login is started only once there is a session for no particular user. The
    // message is then sent in a session claimed for the member's name, which may be a different
    // one.
    return withSession(std::nullopt, [=, this](const SessionPtr& /*session*/) {
        return userCenter()->autoLogin(membership).then(queue, sendAfter);
    });
}

Promise<BodyPtr> QJManager::withSession(const OptionalText& userName, const SessionStep& step) {
    if (const SessionPtr session = sessions_->claim(userName)) return step(session);
    return connect([this, userName, step](const SessionPtr& fresh) {
        // The step gets what claimOr() returns, which need not be the fresh session, so it must
        // use its argument.
        return step(sessions_->claimOr(fresh, userName));
    });
}

Promise<BodyPtr> QJManager::giveUp(Session& session) {
    // The session has been claimed but will not be used, so it is released before the rejection.
    sessions_->release(session);
    return Promise<BodyPtr>::rejected(Err::rejection(Err::USER_NOT_LOGIN));
}

Promise<BodyPtr> QJManager::connect(const SessionStep& step) {
    const auto body = createRequest<postClientKey>(*factory_);
    // The constructor gave the factory this RSA key; a key of another type would make the cast
    // throw.
    body->pubkey = dynamic_cast<KxRSASecureKey&>(*factory_->getSecureKey("RSA")).publicKeyString();
    // Sent with a null session, as the exchange is what creates one. Going through withSession()
    // here would lead back to connect() without end.
    return processRequest(body, nullptr).then(queue, [step](const BodyPtr& reply) {
        const SessionPtr session = openSession(dynamic_cast<retClientKey&>(*reply));
        // A failed exchange fulfils the promise with its own reply, so the sender of another
        // message may receive a retClientKey and must look at the code before casting.
        return session ? step(session) : Promise<BodyPtr>::fulfilled(reply);
    });
}

Promise<BodyPtr> QJManager::processRequest(const BodyPtr& message, const SessionPtr& session) {
    const std::string url = serverInfo + std::string(pathOf(*message));
    Corvane::Console::log("\nQJ Send... \nRequestMapping ＝ " + url);
    if (!session) return postMessage(url, message, nullptr, queue);

    // The client id and the key must come from the same session, so both are taken from the one
    // passed in.
    message->setClientid(session->clientId);
    return postMessage(url, message, session->key, queue)
        .then(queue, [this, session](const BodyPtr& reply) {
            // Ends the session this message was sent in, whichever others have been opened since.
            // The reply is still passed on, and the message is not sent again.
            if (reply->retcode() == Err::ILLEGAL_ACCESS) sessions_->end(session);
            return reply;
        });
}

template <class Center>
std::shared_ptr<Center> QJManager::madeOnFirstUse(std::shared_ptr<Center>& center) {
    // Held over both the check and the creation, so that threads asking at the same time get the
    // same centre.
    const std::scoped_lock lock(guard_);
    if (!center) center = std::make_shared<Center>(*this);
    return center;
}

std::shared_ptr<SystemCenter> QJManager::systemCenter() {
    return madeOnFirstUse(systemCenter_);
}

void QJManager::setSystemCenter(std::shared_ptr<SystemCenter> center) {
    // Whoever already holds the previous centre keeps it alive and goes on using it; only later
    // calls get the new one. Setting null makes the next call create a default centre.
    guard_.write(systemCenter_, std::move(center));
}

std::shared_ptr<UserCenter> QJManager::userCenter() {
    return madeOnFirstUse(userCenter_);
}

void QJManager::setUserCenter(std::shared_ptr<UserCenter> center) {
    guard_.write(userCenter_, std::move(center));
}

std::shared_ptr<ServiceCenter> QJManager::serviceCenter() {
    return madeOnFirstUse(serviceCenter_);
}

void QJManager::setServiceCenter(std::shared_ptr<ServiceCenter> center) {
    guard_.write(serviceCenter_, std::move(center));
}

}  // namespace Ryvelcore
