#pragma once

#include <tests/server/Messages.h>

#include <functional>
#include <optional>

namespace StandIn {

struct HttpRequest {
    std::string path;
    std::string query;
    Headers headers;
    std::string body;
    int connection = 0;
};

/// Answers a POST. No reply closes the connection.
using HttpHandler = std::function<std::optional<RawReply>(const HttpRequest&)>;

}  // namespace StandIn
