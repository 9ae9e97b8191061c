#pragma once

#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace StandIn {

/// Plain texts by wire name.
using Fields = std::map<std::string, std::string>;
using Headers = std::map<std::string, std::string>;

/// How long a test waits for a request before it gives up.
inline constexpr std::chrono::seconds patience{30};

/// A request as the server received and understood it.
struct Request {
    std::string message;  ///< The last segment of the path, such as "clientlogin".
    std::string base;     ///< The path of the access point, or the member server's.
    std::string query;    ///< What follows the "?".
    Headers headers;
    std::string body;
    int connection = 0;  ///< The same for all requests of one connection.
    Fields fields;       ///< Decrypted where they travel encrypted.
    std::string member;  ///< The user id behind the session or token on arrival, if any.
};

/// A reply in plain text; the server encrypts what the message demands with the request's key.
struct Reply {
    std::string code = "0";
    std::string message = "OK";
    Fields fields;
    std::vector<Fields> entries;
};

/// An HTTP reply, sent as it is.
struct RawReply {
    std::string body;
    int status = 200;
    Headers headers;
};

/// Carry the request out and answer it.
struct Normal {};

/// Carry the request out, then close the connection without one byte of a reply.
struct Drop {};

/// What to do with a request. One that gets a `Reply` or a `RawReply` is not carried out.
using Action = std::variant<Normal, Reply, RawReply, Drop>;

/// End a connection at once with a reset, as gateways, balancers and NATs often end an idle one.
struct Reset {};

/// How an idle connection ends: in order, after these parting words, or with a reset.
using Ending = std::variant<std::string_view, Reset>;

}  // namespace StandIn
