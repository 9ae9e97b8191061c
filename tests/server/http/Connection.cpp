#include <tests/server/http/Connection.h>

#include <sys/socket.h>
#include <unistd.h>

namespace StandIn {

Connection::~Connection() {
    ::close(socket_);
}

void Connection::flush() {
    const std::lock_guard lock(flushing_);
    for (std::string_view unsent = output_; !unsent.empty();) {
        const ssize_t sent =
            TEMP_FAILURE_RETRY(send(socket_, unsent.data(), unsent.size(), MSG_NOSIGNAL));
        if (sent < 0) break;
        unsent.remove_prefix(static_cast<size_t>(sent));
    }
    output_.clear();
    idle_ = true;
}

void Connection::close() const {
    shutdown(socket_, SHUT_RDWR);
}

void Connection::closeIfIdle() {
    const std::lock_guard lock(flushing_);
    if (idle_) close();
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
    output_.append(data, size);
    return static_cast<ssize_t>(size);
}

}  // namespace StandIn
