#pragma once

#include <Ryvelcore/platform/Promise.h>

#include <functional>
#include <mutex>

namespace Ryvelcore {

class ServiceCenter;
class Session;
class Sessions;
class SystemCenter;
class UserCenter;

/// The client of the member server. Before a request it sees to the session and the login that
/// the message needs. Thread-safe.
class RYVELCORE_API QJManager final {
public:
    /// The first call generates this process's RSA key pair.
    static QJManager& getInstance();

    /// The member server's host, in place of `RYVEL_HOST` or else "127.0.0.1". May be called once,
    /// before the manager's first use; a later call throws `std::logic_error`.
    static void setHost(std::string host);

    /// Installs the database schema and restores the saved login, once. A second caller waits for
    /// the first. `AppInfo::getAppInfo` calls it too.
    void startup();

    /// Concurrent. Member-server replies, and all steps of the model and the facade, run here.
    const QueuePtr queue;
    /// The base address of the member server.
    const std::string serverInfo;

    /// Each centre is made on first use. Their operations are the library's own.
    std::shared_ptr<SystemCenter> systemCenter();
    void setSystemCenter(std::shared_ptr<SystemCenter> center);
    std::shared_ptr<UserCenter> userCenter();
    void setUserCenter(std::shared_ptr<UserCenter> center);
    std::shared_ptr<ServiceCenter> serviceCenter();
    void setServiceCenter(std::shared_ptr<ServiceCenter> center);

private:
    friend class ServiceCenter;
    friend class SystemCenter;
    friend class UserCenter;

    using SessionStep = std::function<Promise<BodyPtr>(const std::shared_ptr<Session>&)>;

    QJManager();

    /// Yields the message's reply, or that of a key exchange that failed before it. Rejects only
    /// when the message needs a member: as its automatic login failed, or with "103" without one.
    Promise<BodyPtr> processPrepare(const BodyPtr& message);
    Promise<BodyPtr> prepareForMember(const BodyPtr& message);
    /// Runs the step on a session that may serve that user, after a key exchange if need be.
    Promise<BodyPtr> withSession(const OptionalText& userName, const SessionStep& step);
    /// For a step whose member has left: releases its session, and rejects with "103".
    Promise<BodyPtr> giveUp(Session& session);
    /// Exchanges keys and runs the step on the new session, or yields the failed exchange's reply.
    Promise<BodyPtr> connect(const SessionStep& step);
    /// One POST. The session is null when the message needs none and there is none.
    Promise<BodyPtr> processRequest(const BodyPtr& message,
                                    const std::shared_ptr<Session>& session);

    template <class Center>
    std::shared_ptr<Center> madeOnFirstUse(std::shared_ptr<Center>& center);

    const std::shared_ptr<Corvane::CorvaneContext> factory_;
    const std::shared_ptr<Sessions> sessions_;
    std::once_flag started_;

    Guard guard_;
    std::shared_ptr<SystemCenter> systemCenter_;
    std::shared_ptr<UserCenter> userCenter_;
    std::shared_ptr<ServiceCenter> serviceCenter_;
};

}  // namespace Ryvelcore
