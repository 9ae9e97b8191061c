/*
 * Supplies the defaults for messages: decoding reads nothing, and the shorter `encode` forms
 * collect a writer and keys, then meet in the four-argument form, which yields `nullopt` unless a
 * derived class overrides it. The check methods depend on `serverMode()` alone.
 */
#include <Ryvelcore/RyvelError.h>
#include <Ryvelcore/messages/BaseCorvaneBody.h>

namespace Ryvelcore {

void BaseCorvaneBody::decode(const Reader& /*visitableSource*/, const SecureKeys& /*secureKeys*/) {}

bool BaseCorvaneBody::successful() const {
    return retcode() == Err::OK;
}

bool BaseCorvaneBody::checkSession() const {
    return serverMode() != KxSeverMode::SERMODE_NO_SESSION;
}

bool BaseCorvaneBody::checkLogin() const {
    // `SERMODE_NO_SESSION` fails here too, while `SERMODE_NO_TOKEN` passes and fails only
    // `checkAccessToken`.
    return checkSession() && serverMode() != KxSeverMode::SERMODE_NO_LOGIN;
}

bool BaseCorvaneBody::checkAccessToken() const {
    return serverMode() != KxSeverMode::SERMODE_NO_TOKEN;
}

OptionalText BaseCorvaneBody::encode() const {
    return encode(contextWriter());
}

OptionalText BaseCorvaneBody::encode(const Corvane::WriterPtr& visitableObject) const {
    const ContextPtr owner = context();
    // Held in a local so that the pointer passed below stays valid for the call; it is null
    // without a context or keys.
    const auto keys = owner ? owner->getSecureKeys() : std::nullopt;
    return encode(1, 1, visitableObject.get(), keys ? &*keys : nullptr);
}

OptionalText BaseCorvaneBody::encode(const SecureKeyPtr& secureKey) const {
    return encode(contextWriter(), secureKey);
}

OptionalText BaseCorvaneBody::encode(const Corvane::WriterPtr& visitableObject,
                                     const SecureKeyPtr& secureKey) const {
    SecureKeys keys;
    // A null key leaves the map empty, but `encode` still gets its address, not null.
    if (secureKey) keys.emplace(secureKey->name(), secureKey);
    return encode(1, 1, visitableObject.get(), &keys);
}

OptionalText BaseCorvaneBody::encode(std::uint8_t /*index*/, std::uint8_t /*length*/,
                                     const Writer* /*visitableObject*/,
                                     const SecureKeys* /*secureKeys*/) const {
    return std::nullopt;
}

Corvane::WriterPtr BaseCorvaneBody::contextWriter() const {
    const ContextPtr owner = context();
    return owner ? owner->visitablePair()->getVisitableObject() : nullptr;
}

}  // namespace Ryvelcore
