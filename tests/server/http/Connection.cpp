#include <tests/server/http/Connection.h>

#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace StandIn {
namespace {

/// Copying more than this into the buffer would use up the client's time.
constexpr size_t largestBuffered = 1 << 20;

void sendAll(int socket, std::string_view unsent) {
    while (!unsent.empty()) {
        const ssize_t sent =
            TEMP_FAILURE_RETRY(send(socket, unsent.data(), unsent.size(), MSG_NOSIGNAL));
        if (sent < 0) return;
        unsent.remove_prefix(static_cast<size_t>(sent));
    }
}

}  // namespace

Connection::~Connection() {
    ::close(socket_);
}

void Connection::flush() {
    const std::lock_guard lock(flushing_);
    sendAll(socket_, output_);
    output_.clear();
    idle_ = true;
}

void Connection::close() const {
    shutdown(socket_, SHUT_RDWR);
}

void Connection::closeIfIdle(std::string_view partingWords) {
    const std::lock_guard lock(flushing_);
    if (!idle_) return;
    sendAll(socket_, partingWords);
    close();
}

ssize_t Connection::read(char* data, size_t size) {
    if (unread_.empty()) {
        const ssize_t received = TEMP_FAILURE_RETRY(recv(socket_, input_.data(), input_.size(), 0));
        if (received <= 0) return received;
        unread_ = {input_.data(), static_cast<size_t>(received)};
        idle_ = false;
    }
    const size_t copied = unread_.copy(data, size);
    unread_.remove_prefix(copied);
    return static_cast<ssize_t>(copied);
}

ssize_t Connection::write(const char* data, size_t size) {
    if (size <= largestBuffered) {
        output_.append(data, size);
    } else {
        sendAll(socket_, std::exchange(output_, {}));
        sendAll(socket_, {data, size});
    }
    return static_cast<ssize_t>(size);
}

}  // namespace StandIn
