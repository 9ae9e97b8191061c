/*
 * Keeps sessions and city tokens in two maps, linked only by the client id that each grant
 * carries. A grant also holds its own user and city, so a token is checked without looking up its
 * session. That is why close has to clear both maps, while expireAll can end the sessions alone.
 */
#include <tests/server/backend/Sessions.h>
#include <tests/server/wire/Crypto.h>
#include <tests/server/wire/Refusal.h>

namespace StandIn {

const Session& Sessions::open() {
    const std::string clientId = Crypto::randomText();
    return sessionsByClientId_[clientId] = {.clientId = clientId, .key = Crypto::randomText()};
}

Session& Sessions::find(const std::string& clientId) {
    const auto found = sessionsByClientId_.find(clientId);
    if (found == sessionsByClientId_.end()) throw Refusal{Code::unknownClient, "unknown client id"};
    return found->second;
}

void Sessions::close(const std::string& clientId) {
    sessionsByClientId_.erase(clientId);
    std::erase_if(grantsByToken_,
                  [&](const auto& entry) { return entry.second.clientId == clientId; });
}

void Sessions::expireAll() {
    sessionsByClientId_.clear();
}

std::string Sessions::issueToken(const std::string& clientId, const std::string& userId,
                                 const std::string& cityId) {
    std::string token = Crypto::randomText();
    grantsByToken_[token] = {clientId, userId, cityId};
    return token;
}

// A token of another city gets the same refusal as an unknown one, so the caller cannot tell the
// two apart.
std::string Sessions::ownerOfToken(const std::string& token, const std::string& cityId) const {
    const auto found = grantsByToken_.find(token);
    if (found == grantsByToken_.end() || found->second.cityId != cityId) {
        throw Refusal{Code::invalidToken, "invalid token"};
    }
    return found->second.userId;
}

}  // namespace StandIn
