#pragma once

#include <tests/server/Messages.h>

#include <httplib.h>
#include <openssl/ssl.h>

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>

namespace StandIn {

/// An accepted socket, which it owns, as a buffered stream without time limits, over TLS if it is
/// given a session, which it then owns too. One thread reads and writes; any thread may close.
class Connection final : public httplib::Stream {
public:
    Connection(int socket, int number, SSL* tls) : socket_(socket), number_(number), tls_(tls) {}
    ~Connection() override;

    int number() const { return number_; }
    /// Makes the TLS handshake, if there is to be one. False if it failed.
    bool start();
    /// Sends what was written, after which the connection is idle until it reads again.
    void flush();
    void close() const;
    /// Over TLS, the close alert follows the parting words. Throws `std::system_error` if a reset
    /// fails.
    void closeIfIdle(const Ending& ending);

    ssize_t read(char* data, size_t size) override;
    ssize_t write(const char* data, size_t size) override;
    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    void get_remote_ip_and_port(std::string& /*ip*/, int& /*port*/) const override {}
    void get_local_ip_and_port(std::string& /*ip*/, int& /*port*/) const override {}
    /// Withheld, because cpp-httplib refuses a descriptor that is too high for `select`.
    socket_t socket() const override { return INVALID_SOCKET; }

private:
    ssize_t receive(char* data, size_t size);
    void send(std::string_view unsent);

    const int socket_;
    const int number_;
    std::array<char, 4096> input_{};
    std::string_view unread_;
    std::string output_;

    /// Held while flushing, so that a client who has its reply always finds the connection idle,
    /// and around every use of the TLS session, which is not for two threads at once.
    std::mutex flushing_;
    SSL* const tls_;
    std::atomic<bool> idle_ = true;
};

}  // namespace StandIn
