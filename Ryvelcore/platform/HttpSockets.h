#pragma once

#include <curl/curl.h>

namespace Ryvelcore::Http::Sockets {

// The sockets of libcurl's connections, which it opens and closes through these. Only the HTTP
// thread calls them.

/// Yields `CURL_SOCKET_BAD` if there is no socket or no memory to note it.
curl_socket_t open(const curl_sockaddr& address) noexcept;
int close(void* /*unused*/, curl_socket_t socket) noexcept;

/// Whether anything waits on the connection between these ends, its end included. On a kept
/// connection that can only be the peer's parting words or TLS's close alert: it is dead.
bool hasWaitingInput(const char* localAddress, int localPort, const char* serverAddress,
                     int serverPort) noexcept;

}  // namespace Ryvelcore::Http::Sockets
