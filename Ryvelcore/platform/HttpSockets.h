#pragma once

#include <curl/curl.h>

namespace Ryvelcore::Http::Sockets {

// The sockets of libcurl's connections, which it opens and closes through these. Only the HTTP
// thread calls them.

/// Yields `CURL_SOCKET_BAD` if there is no socket or no memory to note it.
curl_socket_t open(const curl_sockaddr& address) noexcept;
int close(void* /*unused*/, curl_socket_t socket) noexcept;

/// Whether anything waits on the connection between these ends, its end or an error included. On
/// a kept connection that can only be the peer's parting words, TLS's close alert or a reset: it is
/// dead. May take another connection at the same local end for this one, but never passes a dead
/// one over.
bool hasWaitingInput(const char* localAddress, int localPort, const char* serverAddress,
                     int serverPort) noexcept;

}  // namespace Ryvelcore::Http::Sockets
