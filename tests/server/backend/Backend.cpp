/*
 * Handles a request in two steps. admit() finds the route, reads and decrypts the fields and
 * identifies the member, keeping a refusal in the call instead of throwing it. answer() then turns
 * that refusal into a reply or passes the request to the gateway or the member server. The steps
 * take the lock separately, so other calls may run in between.
 */
#include <tests/server/backend/Backend.h>

namespace StandIn {
namespace {

std::string tenantQuery(const World::City& city) {
    // Pads the id to four digits: "7" gives "tenantId=0007", while "12345" stays whole. The min()
    // keeps the unsigned subtraction from wrapping for longer ids.
    constexpr size_t leastDigits = 4;
    const size_t zeros = leastDigits - std::min(leastDigits, city.tenantId.size());
    return "tenantId=" + std::string(zeros, '0') + city.tenantId;
}

/// Decrypts the request with `key`, and has the reply encrypted with it.
void useAesKey(Call& call, const std::string& key) {
    // Set before decrypting, so that even the refusal of an undecipherable field has an encryptor.
    // The key is copied because the call outlives the lock on the sessions.
    call.encrypt = [key](const std::string& text) { return Crypto::aesEncrypt(key, text); };
    for (const FieldFormat& field : call.route.format->fields) {
        std::string& value = call.request.fields.at(field.name);
        if (!field.isEncrypted || value.empty()) continue;
        const auto plain = Crypto::aesDecrypt(key, value);
        if (!plain) throw Refusal{Code::wrongKey, "cannot decrypt " + field.name};
        value = *plain;
    }
}

/// Has the reply encrypted with the public key that the request brings.
void usePublicKey(Call& call) {
    const Crypto::RsaPublicKey key = readPublicKey(call.request.fields.at("pubkey"));
    // A trial run: an unusable key is refused here, where otherwise value() would throw when the
    // reply is encrypted.
    if (!Crypto::rsaEncrypt(key, Crypto::randomText())) {
        throw Refusal{Code::wrongKey, "unusable public key"};
    }
    call.encrypt = [key](const std::string& text) { return Crypto::rsaEncrypt(key, text).value(); };
}

}  // namespace

Call Backend::admit(const HttpRequest& received) {
    Call call{.route = findRoute(received.path)};
    call.request = {.message = messageName(received.path),
                    .base = call.route.base,
                    .query = received.query,
                    .headers = received.headers,
                    .body = received.body,
                    .connection = received.connection};
    if (!call.route.format) return call;

    // Whatever the checks had set before a refusal, such as the encryptor, stays in the call.
    try {
        call.request.fields = readRequest(*call.route.format, received.body);
        call.route.city ? admitToGateway(call) : admitToMemberServer(call);
    } catch (const Refusal& refusal) {
        call.refusal = refusal;
    }
    return call;
}

void Backend::admitToMemberServer(Call& call) {
    if (call.request.message == "getclientkey") usePublicKey(call);
    const Needs needs = call.route.format->needs;
    if (needs == Needs::Nothing) return;

    // The session is a reference into shared data, so the lock is held until the last use of it.
    const std::lock_guard lock(mutex_);
    const Session& session = sessions_.find(call.request.fields.at("clientid"));
    call.request.member = session.userId;
    useAesKey(call, session.key);
    if (needs == Needs::Login && session.userId.empty()) {
        throw Refusal{Code::notLoggedIn, "not logged in"};
    }
}

void Backend::admitToGateway(Call& call) {
    const World::City& city = *call.route.city;
    // The key comes before the tenant check, so a refusal for the wrong tenant can be encrypted
    // too.
    useAesKey(call, city.exchangeKey);
    if (call.request.query != tenantQuery(city)) throw Refusal{Code::wrongTenant, "wrong tenant"};
    if (call.route.format->needs != Needs::Token) return;

    const std::lock_guard lock(mutex_);
    call.request.member = sessions_.ownerOfToken(call.request.fields.at("accessToken"), city.id);
}

Reply Backend::answer(const Call& call) try {
    // Rethrown so that refusals from both steps become replies in the handler below. Other
    // exceptions pass through to the caller.
    if (call.refusal) throw *call.refusal;
    const std::lock_guard lock(mutex_);
    return call.route.city ? gateway_.answer(*call.route.city, call.request)
                           : memberServer_.answer(call.request);
} catch (const Refusal& refusal) {
    return {refusal.code, refusal.reason};
}

void Backend::expireSessions() {
    const std::lock_guard lock(mutex_);
    sessions_.expireAll();
}

}  // namespace StandIn
