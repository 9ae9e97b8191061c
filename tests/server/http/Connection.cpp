/*
 * Turns a socket into the buffered stream that cpp-httplib works on, with or without TLS. Incoming
 * bytes go through receive into input_ and are handed out by read; replies gather in output_ until
 * flush, unless a block is too large to buffer. Arriving bytes clear idle_ and a flush sets it,
 * which is how closeIfIdle spares a connection that is busy with a request. Over TLS, start must
 * succeed before the first read.
 */
#include <tests/server/http/Connection.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace StandIn {
namespace {

/// Copying more than this into the buffer would use up the client's time.
constexpr size_t largestBuffered = 1 << 20;

void sendAll(int socket, std::string_view unsent) {
    while (!unsent.empty()) {
        const ssize_t sent =
            TEMP_FAILURE_RETRY(send(socket, unsent.data(), unsent.size(), MSG_NOSIGNAL));
        // The rest is dropped without telling the caller, since flush has no result to pass on.
        if (sent < 0) return;
        unsent.remove_prefix(static_cast<size_t>(sent));
    }
}

/// Dissolving the association of a connected socket resets its connection at once, and wakes its
/// reader with an error, yet leaves the descriptor to its owner.
void reset(int socket) {
    const sockaddr unspecified{.sa_family = AF_UNSPEC, .sa_data = {}};
    if (connect(socket, &unspecified, sizeof unspecified) != 0) {
        throw std::system_error(errno, std::generic_category(), "cannot reset a connection");
    }
}

}  // namespace

Connection::~Connection() {
    SSL_free(tls_);
    ::close(socket_);
}

bool Connection::start() {
    const std::lock_guard lock(flushing_);
    return !tls_ || SSL_accept(tls_) == 1;
}

void Connection::flush() {
    const std::lock_guard lock(flushing_);
    send(output_);
    output_.clear();
    idle_ = true;
}

// Wakes a reader blocked in another thread but keeps the descriptor, which only the destructor
// gives back, so its number cannot be reused while that thread still holds it.
void Connection::close() const {
    shutdown(socket_, SHUT_RDWR);
}

void Connection::closeIfIdle(const Ending& ending) {
    const std::lock_guard lock(flushing_);
    if (!idle_) return;
    if (std::holds_alternative<Reset>(ending)) return reset(socket_);
    send(std::get<std::string_view>(ending));
    if (tls_) SSL_shutdown(tls_);
    close();
}

ssize_t Connection::read(char* data, size_t size) {
    if (unread_.empty()) {
        const ssize_t received = receive(input_.data(), input_.size());
        // The end of the stream leaves idle_ as it was, so a client that merely hangs up does not
        // count as having begun a request.
        if (received <= 0) return received;
        unread_ = {input_.data(), static_cast<size_t>(received)};
        idle_ = false;
    }
    // Hands out at most size bytes: after 4096 were received, a read of 1000 leaves 3096 for later
    // calls, which do not touch the socket until those are used up.
    const size_t copied = unread_.copy(data, size);
    unread_.remove_prefix(copied);
    return static_cast<ssize_t>(copied);
}

ssize_t Connection::write(const char* data, size_t size) {
    if (size <= largestBuffered) {
        output_.append(data, size);
    } else {
        const std::lock_guard lock(flushing_);
        // What was buffered before must go out first to keep the bytes in order; the large block
        // then follows straight from the caller's memory.
        send(std::exchange(output_, {}));
        send({data, size});
    }
    return static_cast<ssize_t>(size);
}

ssize_t Connection::receive(char* data, size_t size) {
    if (!tls_) return TEMP_FAILURE_RETRY(recv(socket_, data, size, 0));
    std::unique_lock lock(flushing_);
    // Bytes that OpenSSL has already taken from the socket would not wake poll, so it waits only
    // when none are pending.
    if (SSL_pending(tls_) == 0) {
        lock.unlock();  // So that the connection can be closed meanwhile.
        pollfd input{.fd = socket_, .events = POLLIN, .revents = 0};
        TEMP_FAILURE_RETRY(poll(&input, 1, -1));
        lock.lock();
    }
    const int received = SSL_read(tls_, data, static_cast<int>(size));
    return received > 0 ? received : -1;
}

/// For the caller who holds `flushing_`.
void Connection::send(std::string_view unsent) {
    if (!tls_) return sendAll(socket_, unsent);
    while (!unsent.empty()) {
        const int sent = SSL_write(tls_, unsent.data(), static_cast<int>(unsent.size()));
        if (sent <= 0) return;
        unsent.remove_prefix(static_cast<size_t>(sent));
    }
}

}  // namespace StandIn
