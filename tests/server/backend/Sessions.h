#pragma once

#include <map>
#include <string>

namespace StandIn {

struct Session {
    std::string clientId;
    std::string key;
    std::string userId;  ///< Empty until a member logs in.
};

/// The sessions, and the city tokens issued through them.
class Sessions {
public:
    const Session& open();
    /// Refuses an unknown client id.
    Session& find(const std::string& clientId);
    /// Ends the session and revokes its tokens.
    void close(const std::string& clientId);
    /// Ends every session and leaves the tokens valid.
    void expireAll();

    std::string issueToken(const std::string& clientId, const std::string& userId,
                           const std::string& cityId);
    /// The user id; refuses a token that is unknown or of another city.
    std::string ownerOfToken(const std::string& token, const std::string& cityId) const;

private:
    struct Grant {
        std::string clientId;
        std::string userId;
        std::string cityId;
    };

    std::map<std::string, Session> sessionsByClientId_;
    std::map<std::string, Grant> grantsByToken_;
};

}  // namespace StandIn
