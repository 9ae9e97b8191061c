#include <Ryvelcore/platform/HttpSockets.h>
#include <Ryvelcore/platform/HttpTransfer.h>

#include <utility>

namespace Ryvelcore::Http {
namespace {

constexpr std::size_t maxReplySize = std::size_t{16} << 20;

/// Addresses come from the network. Left alone, libcurl would read "file://" addresses, guess
/// a missing scheme, and stop at a zero byte.
bool isPlainWebAddress(const std::string& url) {
    const bool hasWebScheme =
        curl_strnequal(url.c_str(), "http://", 7) || curl_strnequal(url.c_str(), "https://", 8);
    return hasWebScheme && url.find('\0') == std::string::npos;
}

}  // namespace

std::string Failure::text() const {
    return std::string(reason) + " (HTTP client error " + std::to_string(clientError) + ")";
}

CURLcode Transfer::prepare() noexcept {
    try {
        return setUp();
    } catch (const std::bad_alloc&) {
        return CURLE_OUT_OF_MEMORY;
    }
}

CURLcode Transfer::setUp() {
    if (!isPlainWebAddress(request_.url)) return CURLE_URL_MALFORMAT;
    handle_.reset(curl_easy_init());
    // A header without a value takes away one that libcurl would add.
    if (!handle_ || !addHeader("Content-Type: " + request_.contentType) || !addHeader("Accept:") ||
        !addHeader("Expect:")) {
        return CURLE_OUT_OF_MEMORY;
    }

    CURLcode result = CURLE_OK;
    const auto set = [&](CURLoption option, auto value) {
        if (result == CURLE_OK) result = curl_easy_setopt(handle(), option, value);
    };
    set(CURLOPT_URL, request_.url.c_str());
    set(CURLOPT_DISALLOW_USERNAME_IN_URL, 1L);  // It would become one more header.
    set(CURLOPT_PATH_AS_IS, 1L);
    set(CURLOPT_PROXY, "");  // A proxy of the environment could add headers, or send twice.
    set(CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
    set(CURLOPT_HTTPHEADER, headers_.get());
    set(CURLOPT_POSTFIELDS, request_.body.data());
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_QUICK_EXIT, 1L);  // Else a name lookup that timed out stalls all transfers.
    set(CURLOPT_OPENSOCKETFUNCTION, onOpenSocket);
    set(CURLOPT_OPENSOCKETDATA, this);
    set(CURLOPT_CLOSESOCKETFUNCTION, Sockets::close);
    set(CURLOPT_PREREQFUNCTION, onAboutToSend);
    set(CURLOPT_PREREQDATA, this);
    set(CURLOPT_WRITEFUNCTION, onData);
    set(CURLOPT_WRITEDATA, this);
    return result;
}

void Transfer::finish(CURLcode result) noexcept {
    if (result == CURLE_OK) return resolver_.fulfill({.body = std::move(received_)});
    resolver_.fulfill(
        {.failure = Failure{abortReason_ ? abortReason_ : curl_easy_strerror(result), result}});
}

bool Transfer::takeNewConnection() noexcept {
    if (!std::exchange(keptConnectionWasDead_, false)) return false;
    sent_ = false;
    return curl_easy_setopt(handle(), CURLOPT_FRESH_CONNECT, 1L) == CURLE_OK;
}

curl_socket_t Transfer::onOpenSocket(void* transfer, curlsocktype /*purpose*/,
                                     curl_sockaddr* address) {
    static_cast<Transfer*>(transfer)->openedConnection_ = true;
    return Sockets::open(*address);
}

/// When a kept connection dies before the reply, libcurl sends the request again. The server may
/// have acted on the first one, and a second would rent a second bicycle. libcurl also takes a
/// kept connection for alive when the server's parting words or TLS's close alert wait on it, or
/// when it was reset; the request would be lost. A new connection is not looked at, since a TLS
/// server's session tickets may still be on their way.
int Transfer::onAboutToSend(void* transfer, char* serverAddress, char* localAddress, int serverPort,
                            int localPort) {
    auto& self = *static_cast<Transfer*>(transfer);
    if (std::exchange(self.sent_, true)) {
        self.abortReason_ = "The connection was lost before the reply";
        return CURL_PREREQFUNC_ABORT;
    }
    if (self.openedConnection_ ||
        !Sockets::hasWaitingInput(localAddress, localPort, serverAddress, serverPort)) {
        return CURL_PREREQFUNC_OK;
    }
    self.keptConnectionWasDead_ = true;  // Nothing has been written.
    return CURL_PREREQFUNC_ABORT;
}

std::size_t Transfer::onData(char* data, std::size_t /*size*/, std::size_t count, void* transfer) {
    auto& self = *static_cast<Transfer*>(transfer);
    if (count > maxReplySize - self.received_.size()) {
        self.abortReason_ = "The reply is larger than 16 MiB";
        return CURL_WRITEFUNC_ERROR;
    }
    try {
        self.received_.append(data, count);
        return count;
    } catch (...) {  // It would pass through libcurl and end the thread.
        std::string().swap(self.received_);
        self.abortReason_ = "The reply could not be kept in memory";
        return CURL_WRITEFUNC_ERROR;
    }
}

bool Transfer::addHeader(const std::string& line) {
    curl_slist* list = curl_slist_append(headers_.get(), line.c_str());
    if (!headers_) headers_.reset(list);
    return list != nullptr;
}

}  // namespace Ryvelcore::Http
