#pragma once

// What every message shares: the result record, the server modes, and the protocols of a body and
// of the context that makes bodies.

#include <WebAPI/Export.h>
#include <WebAPI/KxReturnInfo.h>
#include <WebAPI/codec/Visitable.h>
#include <WebAPI/keys/KxSecureKey.h>
#include <WebAPI/text/Optional.h>

#include <memory>
#include <optional>
#include <string_view>

namespace Corvane {

/// What must be in place before a message may be sent.
enum class KxSeverMode {
    SERMODE_NORMAL,      ///< A session, a login and, at a gateway, the city's access token.
    SERMODE_NO_SESSION,  ///< Neither session nor login.
    SERMODE_NO_LOGIN,    ///< A session, but no login.
    SERMODE_NO_TOKEN,    ///< A gateway message that needs no access token.
};

class CorvaneContext;

/// A request, a reply or an entry of a reply's list. One thread at a time may use it.
class CORVANE_API CorvaneBody {
public:
    virtual ~CorvaneBody() = default;

    /// Fills a new body from a reply, keeping neither argument. A missing field reads as the empty
    /// text; an encrypted field whose key is missing stays absent. A request reads nothing.
    virtual void decode(const KxVisitableSource& visitableSource, const SecureKeys& secureKeys) = 0;

    /// The context that made the body, from which `encode` takes its writer and keys.
    virtual std::shared_ptr<CorvaneContext> context() const = 0;
    virtual void setContext(std::shared_ptr<CorvaneContext> context) = 0;

    /// False only for a reply that failed a check of its own.
    virtual bool isValid() const = 0;

    virtual OptionalText retcode() const = 0;
    virtual void setRetcode(OptionalText retcode) = 0;
    virtual OptionalText retmsg() const = 0;
    virtual void setRetmsg(OptionalText retmsg) = 0;
    virtual OptionalText clientid() const = 0;
    virtual void setClientid(OptionalText clientid) = 0;
    virtual OptionalText accessToken() const = 0;
    virtual void setAccessToken(OptionalText accessToken) = 0;

    /// Whether `retcode` is exactly "0".
    virtual bool successful() const = 0;

    virtual KxSeverMode serverMode() const = 0;
    /// What the sender must see to first; all three follow from the server mode.
    virtual bool checkSession() const = 0;
    virtual bool checkLogin() const = 0;
    virtual bool checkAccessToken() const = 0;

    /// The wire text, written with the context's writer and keys. Absent for a reply, and when
    /// there is no writer.
    virtual OptionalText encode() const = 0;
    /// With the given writer in place of the context's.
    virtual OptionalText encode(const WriterPtr& visitableObject) const = 0;
    /// With the given key alone, or no key at all, in place of the context's keys.
    virtual OptionalText encode(const SecureKeyPtr& secureKey) const = 0;
    /// With the given writer and key; the context is not consulted.
    virtual OptionalText encode(const WriterPtr& visitableObject,
                                const SecureKeyPtr& secureKey) const = 0;
};

using BodyPtr = std::shared_ptr<CorvaneBody>;

/// The encoding and the keys of one server, and the factory of its message bodies.
class CORVANE_API CorvaneContext {
public:
    virtual ~CorvaneContext() = default;

    virtual std::shared_ptr<KxVisitablePair> visitablePair() const = 0;
    virtual void setVisitablePair(std::shared_ptr<KxVisitablePair> visitablePair) = 0;

    /// Registers the key under its name, replacing an earlier one; null changes nothing.
    /// Yields the context itself.
    virtual std::shared_ptr<CorvaneContext> setSecureKey(SecureKeyPtr secureKey) = 0;
    /// Null when no key has that name.
    virtual SecureKeyPtr getSecureKey(std::string_view name) const = 0;
    /// A copy of the registry.
    virtual std::optional<SecureKeys> getSecureKeys() const = 0;

    /// An empty request of the path's class. It takes its keys when it is encoded, so `content`
    /// and `secureKey` play no part. An unknown path yields a body that encodes to nothing.
    virtual BodyPtr createRequestBody(std::string_view requestMapping) = 0;
    virtual BodyPtr createRequestBody(std::string_view requestMapping, OptionalView content) = 0;
    virtual BodyPtr createRequestBody(std::string_view requestMapping, OptionalView content,
                                      const SecureKeyPtr& secureKey) = 0;

    /// A reply of the path's class, read from `content` with `secureKey` alone or, without one,
    /// with the registry. An unknown path or unreadable content yields an unsuccessful body.
    virtual BodyPtr createResponseBody(std::string_view requestMapping) = 0;
    virtual BodyPtr createResponseBody(std::string_view requestMapping, OptionalView content) = 0;
    virtual BodyPtr createResponseBody(std::string_view requestMapping, OptionalView content,
                                       const SecureKeyPtr& secureKey) = 0;
};

}  // namespace Corvane
