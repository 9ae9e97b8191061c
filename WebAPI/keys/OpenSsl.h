#pragma once

// Owners and casts for OpenSSL's C interface.

#include <openssl/evp.h>

#include <memory>
#include <string>
#include <string_view>

namespace Corvane::OpenSsl {

struct Free {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, Free>;
using KeyContext = std::unique_ptr<EVP_PKEY_CTX, Free>;

inline const unsigned char* input(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

inline unsigned char* output(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

}  // namespace Corvane::OpenSsl
