#pragma once

#include <chrono>
#include <functional>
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

using Completion = std::function<void(Reply)>;

/// Starts a POST and returns at once. It reaches the server at most once: nothing is repeated and
/// no redirect followed. The completion is called once, on the one thread that runs all transfers,
/// and must be brief. Thread-safe.
void post(Request request, Completion completion);

}  // namespace Ryvelcore::Http
