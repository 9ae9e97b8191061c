#pragma once

#include <memory>
#include <string>

namespace StandIn {

/// An https server whose certificate is in order, except that no authority has signed it.
class UntrustedServer {
public:
    /// Listens on a free port of `host` when it returns.
    explicit UntrustedServer(const std::string& host);
    ~UntrustedServer();

    std::string address() const;
    int requestCount() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace StandIn
