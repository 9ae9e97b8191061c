/*
 * Accepts connections on a loopback listener and serves each on its own thread, leaving the
 * parsing and formatting of HTTP to cpp-httplib. For each request, serve calls process_request,
 * which reaches respond through the single POST route; respond asks the handler, and serve then
 * flushes the reply. The acceptor adds and removes workers under mutex_, which
 * closeIdleConnections also takes.
 */
#include <tests/server/http/HttpServer.h>

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <system_error>

namespace StandIn {
namespace {

/// The connection that this thread serves; cpp-httplib does not tell a handler.
thread_local Connection* currentConnection = nullptr;

sockaddr_in loopbackAddress(const std::string& host, int port) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
    // Both tests are needed: inet_pton alone would take any IPv4 address, and the prefix alone
    // would take text such as 127.x.
    if (!host.starts_with("127.") || inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
        throw std::invalid_argument(host + " is not a loopback address");
    }
    return address;
}

int listenOn(const std::string& host, int port) {
    const sockaddr_in address = loopbackAddress(host, port);
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    setsockopt(listener, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);  // Connections inherit it.
    if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, SOMAXCONN) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        close(listener);
        throw std::system_error(error, std::generic_category(), "cannot listen on " + host);
    }
    return listener;
}

// For /a?b=1 this gives b=1; without a question mark it gives an empty string.
std::string queryOf(const std::string& target) {
    const size_t mark = target.find('?');
    return mark == std::string::npos ? "" : target.substr(mark + 1);
}

/// The headers that the client sent, without those that cpp-httplib adds.
Headers headersOf(const httplib::Request& request) {
    Headers headers(request.headers.begin(), request.headers.end());
    for (const char* added : {"REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT"}) {
        headers.erase(added);
    }
    return headers;
}

}  // namespace

HttpServer::HttpServer(const std::string& host, int port, HttpHandler handler, SSL_CTX* tls)
    : handler_(std::move(handler)), tls_(tls), listener_(listenOn(host, port)) {
    if (tls_) signal(SIGPIPE, SIG_IGN);  // OpenSSL writes without MSG_NOSIGNAL.
    Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        respond(request, response);
    });
    // cpp-httplib makes its tables at the first request, under a guard that the thread sanitizer
    // cannot see. So the first is made here, before there are threads.
    httplib::detail::BufferStream first;
    // Only POST has a route, so this GET does not reach respond, which needs a currentConnection
    // that is still null here.
    const std::string_view request = "GET / HTTP/1.1\r\n\r\n";
    first.write(request.data(), request.size());
    bool wasLastRequest = false;
    process_request(first, true, wasLastRequest, nullptr);

    // The thread uses mutex_ and workers_, which are declared after acceptor_, so it may start
    // only here, once all members exist.
    acceptor_ = std::thread([this] { acceptConnections(); });
}

HttpServer::~HttpServer() {
    // Makes the blocked accept4 fail with EINVAL, which ends the acceptor. Once that is joined, no
    // more workers can appear, and the loop below reaches every one.
    shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    close(listener_);
    for (const Worker& worker : workers_) worker.connection.close();
    // Destroying a worker joins its thread. The thread is declared after the connection and so is
    // destroyed first, which keeps the connection alive until its thread has ended.
    workers_.clear();
}

void HttpServer::closeIdleConnections(const Ending& ending) {
    const std::lock_guard lock(mutex_);
    for (Worker& worker : workers_) worker.connection.closeIfIdle(ending);
}

void HttpServer::acceptConnections() {
    // Numbers start at 1, and a failed accept uses one up too, so they rise but may have gaps.
    for (int number = 1;; ++number) {
        const int socket = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0 && errno == EINVAL) return;  // The listener was shut down.

        const std::lock_guard lock(mutex_);
        // Destroying a finished worker closes its descriptor, so this comes before the test for a
        // failed accept, which may have failed for want of descriptors.
        workers_.remove_if([](const Worker& worker) { return worker.finished.load(); });
        if (socket < 0) continue;
        SSL* session = nullptr;
        if (tls_) {
            session = SSL_new(tls_);
            SSL_set_fd(session, socket);
        }
        // A list does not move its elements, so the reference that the thread captures stays valid
        // while other workers come and go.
        Worker& worker = workers_.emplace_back(socket, number, session);
        worker.thread = std::jthread([this, &worker] {
            serve(worker.connection);
            worker.finished = true;
        });
    }
}

void HttpServer::serve(Connection& connection) {
    currentConnection = &connection;
    // A failed handshake counts as the last request, so the loop is skipped and the connection
    // closed.
    bool wasLastRequest = !connection.start();
    while (!wasLastRequest && process_request(connection, false, wasLastRequest, nullptr)) {
        connection.flush();
    }
    connection.close();
}

void HttpServer::respond(const httplib::Request& request, httplib::Response& response) const {
    std::optional<RawReply> reply =
        handler_({request.path, queryOf(request.target), headersOf(request), request.body,
                  currentConnection->number()});
    if (!reply) {
        // The socket is shut down first, so whatever cpp-httplib still writes for this request
        // does not reach the client.
        currentConnection->close();
        return;
    }
    reply->headers.emplace("Content-Type", "text/xml; charset=utf-8");
    response.status = reply->status;
    response.headers.insert(reply->headers.begin(), reply->headers.end());
    response.body = std::move(reply->body);
}

}  // namespace StandIn
