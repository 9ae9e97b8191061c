#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

namespace StandIn {

/// A key, and a certificate for a loopback address that nobody has signed. It is valid for an hour.
class Identity {
public:
    explicit Identity(const std::string& host);

    EVP_PKEY* key() const { return key_.get(); }
    X509* certificate() const { return certificate_.get(); }
    /// The certificate in PEM form, for those who are to trust it.
    std::string certificatePem() const;

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_;
    std::unique_ptr<X509, decltype(&X509_free)> certificate_;
};

}  // namespace StandIn
