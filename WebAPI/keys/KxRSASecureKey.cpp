#include <WebAPI/keys/KxRSASecureKey.h>
#include <WebAPI/keys/OpenSsl.h>
#include <WebAPI/keys/PublicKeyText.h>
#include <WebAPI/platform/KeyStore.h>
#include <WebAPI/text/Base64.h>
#include <WebAPI/text/Utf8.h>

#include <openssl/rsa.h>

namespace Corvane {
namespace {

constexpr std::size_t keyBits = 1024;
constexpr std::size_t blockSize = keyBits / 8;

std::string toDer(const EVP_PKEY* pair, int (*write)(const EVP_PKEY*, unsigned char**)) {
    const int size = write(pair, nullptr);
    if (size <= 0) return {};
    std::string der(static_cast<std::size_t>(size), '\0');
    unsigned char* out = OpenSsl::output(der);
    write(pair, &out);
    return der;
}

OpenSsl::KeyContext decryptionContext(EVP_PKEY* pair) {
    OpenSsl::KeyContext context(EVP_PKEY_CTX_new(pair, nullptr));
    if (!context || EVP_PKEY_decrypt_init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1) {
        return nullptr;
    }
#if OPENSSL_VERSION_PREREQ(3, 2)
    // Otherwise bad padding would yield random bytes, which could pass for a session key.
    EVP_PKEY_CTX_ctrl_str(context.get(), "rsa_pkcs1_implicit_rejection", "0");
#endif
    return context;
}

}  // namespace

KxRSASecureKey::KxRSASecureKey(std::string_view tag)
    : pair_(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", keyBits), EVP_PKEY_free) {
    if (!pair_) return;
    const std::string publicKey = toDer(pair_.get(), i2d_PublicKey);
    pubkeyString_ = publicKeyText(publicKey);

    // A refused save does no harm: the exchange needs only the pair in memory.
    KeyStore& store = KeyStore::device();
    if (store.save(std::string(tag) + ".private", toDer(pair_.get(), i2d_PrivateKey))) {
        store.save(tag, publicKey);
    }
}

std::string KxRSASecureKey::encrypt(OptionalView /*text*/) const {
    return {};
}

std::string KxRSASecureKey::decrypt(OptionalView text) const {
    const auto block = Base64::decode(text.value_or(""));
    if (!pair_ || !block || block->size() != blockSize) return {};

    const OpenSsl::KeyContext context = decryptionContext(pair_.get());
    std::string plain(blockSize, '\0');
    std::size_t size = plain.size();
    if (!context || EVP_PKEY_decrypt(context.get(), OpenSsl::output(plain), &size,
                                     OpenSsl::input(*block), block->size()) != 1) {
        return {};
    }
    plain.resize(size);
    return isUtf8(plain) ? plain : std::string();
}

}  // namespace Corvane
