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

/// Why there is no reply. It takes no memory, so that even a want of memory can be told.
struct Failure {
    const char* reason;  ///< A static text.
    int clientError;     ///< The HTTP client's code.

    std::string text() const;
};

/// The status code is of no interest: both servers say what happened in the body.
struct Reply {
    std::optional<Failure> failure;
    std::string body;
};

/// Starts a POST and returns at once; one thread runs all transfers. The request reaches the server
/// at most once: nothing is repeated and no redirect followed. Never rejects. Thread-safe.
Promise<Reply> post(Request request);

}  // namespace Ryvelcore::Http
