#include <Ryvelcore/platform/HttpSockets.h>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

namespace Ryvelcore::Http::Sockets {
namespace {

/// A socket of libcurl's, with the port of its own end once that is known. It never changes, so
/// that a request need not ask the system about every socket.
struct OpenSocket {
    curl_socket_t socket;
    int localPort = 0;
};

std::vector<OpenSocket>& openSockets() {
    static auto& sockets = *new std::vector<OpenSocket>;
    return sockets;
}

int localPortOf(curl_socket_t socket) {
    sockaddr_storage name{};
    socklen_t size = sizeof name;
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&name), &size) != 0) return 0;
    if (name.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(name).sin_port);
    if (name.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6&>(name).sin6_port);
    }
    return 0;
}

/// Whether this end of the socket is at the address and port that libcurl reports; empty if the end
/// has no name, as a reset socket's peer has none.
std::optional<bool> isAt(curl_socket_t socket, int (*end)(int, sockaddr*, socklen_t*),
                         const char* address, int port) {
    sockaddr_storage name{};
    socklen_t size = sizeof name;
    if (end(socket, reinterpret_cast<sockaddr*>(&name), &size) != 0) return std::nullopt;
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (name.ss_family == AF_INET) {
        const auto& ip4 = reinterpret_cast<const sockaddr_in&>(name);
        inet_ntop(AF_INET, &ip4.sin_addr, text.data(), text.size());
        return ntohs(ip4.sin_port) == port && std::strcmp(text.data(), address) == 0;
    }
    if (name.ss_family == AF_INET6) {
        const auto& ip6 = reinterpret_cast<const sockaddr_in6&>(name);
        inet_ntop(AF_INET6, &ip6.sin6_addr, text.data(), text.size());
        return ntohs(ip6.sin6_port) == port && std::strcmp(text.data(), address) == 0;
    }
    return false;
}

}  // namespace

curl_socket_t open(const curl_sockaddr& address) noexcept {
    std::vector<OpenSocket>& sockets = openSockets();
    try {
        sockets.reserve(sockets.size() + 1);
    } catch (const std::bad_alloc&) {
        return CURL_SOCKET_BAD;
    }
    // Not for a host's child processes.
    const curl_socket_t socket =
        ::socket(address.family, address.socktype | SOCK_CLOEXEC, address.protocol);
    if (socket != CURL_SOCKET_BAD) sockets.push_back({socket});
    return socket;
}

int close(void* /*unused*/, curl_socket_t socket) noexcept {
    std::erase_if(openSockets(),
                  [socket](const OpenSocket& open) { return open.socket == socket; });
    return ::close(socket);
}

bool hasWaitingInput(const char* localAddress, int localPort, const char* serverAddress,
                     int serverPort) noexcept {
    // A reset socket has lost its peer's name, and connections to different peers may share a
    // local port: so every socket at this end whose peer is the server or unknown is looked at.
    // Taking another's for this one costs no more than a new connection.
    std::vector<OpenSocket>& sockets = openSockets();
    return std::any_of(sockets.begin(), sockets.end(), [&](OpenSocket& open) {
        if (open.localPort == 0) open.localPort = localPortOf(open.socket);
        const curl_socket_t socket = open.socket;
        if (open.localPort != localPort ||
            !isAt(socket, getsockname, localAddress, localPort).value_or(false) ||
            !isAt(socket, getpeername, serverAddress, serverPort).value_or(true)) {
            return false;
        }
        pollfd waiting{.fd = socket, .events = POLLIN | POLLPRI, .revents = 0};
        return poll(&waiting, 1, 0) != 0;  // An error counts too.
    });
}

}  // namespace Ryvelcore::Http::Sockets
