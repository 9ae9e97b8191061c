#pragma once

#include <tests/server/Hold.h>
#include <tests/server/Identity.h>
#include <tests/server/Messages.h>
#include <tests/server/World.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace StandIn {

/// A real HTTP server that plays the member server and the city gateways of `World`.
///
/// Any thread may call. A message is named by the last segment of its path; a name that the server
/// does not know throws `std::invalid_argument`.
class StandInServer {
public:
    /// Called on the threads of the connections, several at once.
    using Hook = std::function<Action(const Request&)>;

    /// Listens on `host` when it returns. Throws if it cannot, or if `host` is not in 127.0.0.0/8.
    explicit StandInServer(const std::string& host);
    /// Serves https with this identity too, on `World::tlsPort`.
    StandInServer(const std::string& host, const Identity& identity);
    /// Releases the held replies and closes every connection at once.
    ~StandInServer();

    /// The requests received, oldest first. One shows here once it has been carried out.
    std::vector<Request> requests() const;
    std::vector<Request> requests(const std::string& message) const;
    /// The newest request of `message`; throws `std::out_of_range` if there is none.
    Request lastRequest(const std::string& message) const;
    /// The names of `requests()`.
    std::vector<std::string> messages() const;
    /// Waits until `requests(message)` has `count` entries; false if `patience` runs out first.
    [[nodiscard]] bool waitFor(const std::string& message, std::size_t count = 1) const;
    void clearRequests();
    /// Records no further request, so that a long run takes no memory.
    void stopRecording();

    /// Queues `action` for one request of `message`.
    void script(const std::string& message, Action action);
    /// Decides for every request that has no scripted action; an empty hook means `Normal`.
    void setHook(Hook hook);
    /// Queues a hold for one request of `message`, whatever the action for that request is.
    Hold hold(const std::string& message);

    /// Closes the connections on which no request is under way. In order, it sends the parting
    /// words, and TLS's close alert on those of https. Throws `std::system_error` if a reset fails.
    void closeIdleConnections(const Ending& ending = "");
    /// Forgets every client id. The city tokens stay valid.
    void expireSessions();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace StandIn
