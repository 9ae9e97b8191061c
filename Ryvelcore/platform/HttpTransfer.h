#pragma once

#include <Ryvelcore/platform/Http.h>

#include <curl/curl.h>

#include <memory>

namespace Ryvelcore::Http {

/// One POST as libcurl sees it.
class Transfer {
public:
    using Clock = std::chrono::steady_clock;

    explicit Transfer(Request request)
        : deadline(Clock::now() + request.timeout), request_(std::move(request)) {}

    const Clock::time_point deadline;

    Promise<Reply> reply() const { return resolver_.promise(); }

    /// Sets the handle up. On anything but `CURLE_OK`, only `finish` remains to be called.
    CURLcode prepare() noexcept;
    CURL* handle() const { return handle_.get(); }
    /// Fulfils the promise; the failure's text needs no memory.
    void finish(CURLcode result) noexcept;
    /// After the transfer ended: whether it found its kept connection dead before it wrote
    /// anything, and is now set to go again on a new one.
    bool takeNewConnection() noexcept;

private:
    struct Free {
        void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
        void operator()(curl_slist* headers) const { curl_slist_free_all(headers); }
    };

    static curl_socket_t onOpenSocket(void* transfer, curlsocktype purpose, curl_sockaddr* address);
    static int onAboutToSend(void* transfer, char* serverAddress, char* localAddress,
                             int serverPort, int localPort);
    static std::size_t onData(char* data, std::size_t size, std::size_t count, void* transfer);

    CURLcode setUp();
    bool addHeader(const std::string& line);

    Request request_;
    Resolver<Reply> resolver_;
    std::unique_ptr<curl_slist, Free> headers_;
    std::unique_ptr<CURL, Free> handle_;
    bool openedConnection_ = false;
    bool keptConnectionWasDead_ = false;
    bool sent_ = false;
    std::string received_;
    const char* abortReason_ = nullptr;
};

}  // namespace Ryvelcore::Http
