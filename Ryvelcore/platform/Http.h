#pragma once

#include <Ryvelcore/platform/Promise.h>

#include <chrono>
#include <optional>
#include <string>

namespace Ryvelcore::Http {

struct Request {
    std::string url;  ///< Only http and https are accepted.
    std::string contentType;
    std::string body;
    std::chrono::milliseconds timeout;  ///< For the whole request.
};

/// The status code is of no interest: both servers say what happened in the body.
struct Reply {
    std::optional<std::string> error;  ///< Why there is no reply.
    std::string body;
};

/// Starts a POST and returns at once; one thread runs all transfers. The request reaches the server
/// at most once: nothing is repeated and no redirect followed. Never rejects. Thread-safe.
Promise<Reply> post(Request request);

}  // namespace Ryvelcore::Http
