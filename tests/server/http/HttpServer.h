#pragma once

#include <tests/server/http/Connection.h>
#include <tests/server/http/HttpRequest.h>

#include <httplib.h>

#include <list>
#include <mutex>
#include <thread>

namespace StandIn {

/// Serves POST requests on a loopback address, with one thread for each connection, over TLS if it
/// is given a context.
///
/// cpp-httplib reads and writes the HTTP, but the sockets are ours: its own loop polls idle
/// connections, cannot drop one, and takes seconds to stop.
class HttpServer final : private httplib::Server {
public:
    HttpServer(const std::string& host, int port, HttpHandler handler, SSL_CTX* tls = nullptr);
    ~HttpServer() override;

    void closeIdleConnections(const Ending& ending);

private:
    struct Worker {
        Worker(int socket, int number, SSL* tls) : connection(socket, number, tls) {}

        Connection connection;
        std::atomic<bool> finished = false;
        std::jthread thread;
    };

    void acceptConnections();
    void serve(Connection& connection);
    void respond(const httplib::Request& request, httplib::Response& response) const;

    const HttpHandler handler_;
    SSL_CTX* const tls_;
    const int listener_;
    std::thread acceptor_;

    std::mutex mutex_;
    std::list<Worker> workers_;
};

}  // namespace StandIn
