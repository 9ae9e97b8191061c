#include <tests/server/UntrustedServer.h>

#include <httplib.h>

#include <atomic>
#include <thread>

namespace StandIn {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

Certificate selfSigned(const std::string& host, EVP_PKEY* key) {
    constexpr long hour = 3600;
    Certificate certificate(X509_new(), X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(host.c_str()), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -hour);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), hour);
    X509_set_pubkey(certificate.get(), key);
    X509_sign(certificate.get(), key, EVP_sha256());
    return certificate;
}

}  // namespace

struct UntrustedServer::Parts {
    const std::string host;
    const Key key{EVP_EC_gen("P-256"), EVP_PKEY_free};
    httplib::SSLServer https{selfSigned(host, key.get()).get(), key.get()};
    const int port = https.bind_to_any_port(host);
    std::atomic<int> requestCount = 0;
    std::jthread listener;
};

UntrustedServer::UntrustedServer(const std::string& host) : parts_(new Parts{host}) {
    parts_->https.Post(".*", [this](const auto&, auto&) { ++parts_->requestCount; });
    parts_->listener = std::jthread([this] { parts_->https.listen_after_bind(); });
    while (!parts_->https.is_running()) std::this_thread::yield();  // Until then it cannot stop.
}

UntrustedServer::~UntrustedServer() {
    parts_->https.stop();
    parts_->listener.join();
}

std::string UntrustedServer::address() const {
    return "https://" + parts_->host + ":" + std::to_string(parts_->port);
}

int UntrustedServer::requestCount() const {
    return parts_->requestCount;
}

}  // namespace StandIn
