#include <tests/server/Identity.h>
#include <tests/server/UntrustedServer.h>

#include <httplib.h>

#include <atomic>
#include <thread>

namespace StandIn {

struct UntrustedServer::Parts {
    const std::string host;
    const Identity identity{host};
    httplib::SSLServer https{identity.certificate(), identity.key()};
    const int port = https.bind_to_any_port(host);
    std::atomic<int> requestCount = 0;
    std::jthread listener;
};

UntrustedServer::UntrustedServer(const std::string& host) : parts_(new Parts{host}) {
    parts_->https.Post(".*", [this](const auto&, auto&) { ++parts_->requestCount; });
    parts_->listener = std::jthread([this] { parts_->https.listen_after_bind(); });
    while (!parts_->https.is_running()) std::this_thread::yield();  // Until then it cannot stop.
}

UntrustedServer::~UntrustedServer() {
    parts_->https.stop();
    parts_->listener.join();
}

std::string UntrustedServer::address() const {
    return "https://" + parts_->host + ":" + std::to_string(parts_->port);
}

int UntrustedServer::requestCount() const {
    return parts_->requestCount;
}

}  // namespace StandIn
