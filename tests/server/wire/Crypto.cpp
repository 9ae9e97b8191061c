/*
 * Wraps OpenSSL's digest, random, AES and RSA functions in calls that take and return strings.
 * Encryption turns text into bytes, runs the cipher and encodes the result in Base64; decryption
 * goes the other way. Unusable input makes aesDecrypt and rsaEncrypt return nothing, while
 * aesEncrypt throws if the cipher fails.
 */
#include <tests/server/wire/Crypto.h>

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rand.h>

#include <memory>
#include <vector>

namespace StandIn::Crypto {
namespace {

using Bytes = std::vector<unsigned char>;
// Pairs an OpenSSL object with the function that frees it, on every way out of a scope. A null
// pointer is allowed and is not freed.
template <typename T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// The order matters, because the value is passed to EVP_CipherInit, where 0 decrypts and 1
// encrypts.
enum Direction { Decrypt, Encrypt };
constexpr size_t aesBlockSize = 16;

Bytes bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

int lengthOf(const Bytes& bytes) {
    return static_cast<int>(bytes.size());
}

std::string toHex(const Bytes& bytes) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    // The high half comes first: 175 gives 175 / 16 = 10 and 175 % 16 = 15, so "af".
    for (const size_t byte : bytes) text += {digits[byte / 16], digits[byte % 16]};
    return text;
}

std::string toBase64(const Bytes& bytes) {
    // Room for four characters per three bytes or part of them, and for the NUL that
    // EVP_EncodeBlock adds: 16 bytes need 24 + 1, and 16 / 3 * 4 + 5 is 25.
    Bytes text(bytes.size() / 3 * 4 + 5);
    const int length = EVP_EncodeBlock(text.data(), bytes.data(), lengthOf(bytes));
    return {text.begin(), text.begin() + length};
}

/// Empty if the text is not Base64.
Bytes fromBase64(const std::string& text) {
    const Bytes input = bytesOf(text);
    Bytes bytes(input.size());
    const int length = EVP_DecodeBlock(bytes.data(), input.data(), lengthOf(input));
    if (length <= 0) return {};
    // EVP_DecodeBlock counts the padding as decoded bytes: "QQ==" gives a length of 3, and taking
    // off 2 leaves the single byte "A".
    const int padding = text.ends_with("==") ? 2 : text.ends_with('=');
    return {bytes.begin(), bytes.begin() + length - padding};
}

std::optional<Bytes> aes(Direction direction, const std::string& key, const Bytes& input) {
    const Owned<EVP_CIPHER_CTX> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Padding adds up to a whole block when encrypting: 16 bytes of input become 32.
    Bytes output(input.size() + aesBlockSize);
    int body = 0;
    int tail = 0;
    // The key must have at least 16 characters, since AES-128 reads that many from the pointer
    // without knowing the length. When decrypting, the final call fails if the input is not whole
    // blocks or its padding is malformed.
    if (!EVP_CipherInit(context.get(), EVP_aes_128_ecb(), bytesOf(key).data(), nullptr,
                        direction) ||
        !EVP_CipherUpdate(context.get(), output.data(), &body, input.data(), lengthOf(input)) ||
        !EVP_CipherFinal(context.get(), output.data() + body, &tail)) {
        return std::nullopt;
    }
    return Bytes(output.begin(), output.begin() + body + tail);
}

Owned<BIGNUM> toNumber(const std::string& base64) {
    const Bytes bytes = fromBase64(base64);
    return {BN_bin2bn(bytes.data(), lengthOf(bytes), nullptr), BN_free};
}

Owned<EVP_PKEY> load(const RsaPublicKey& key) {
    const auto modulus = toNumber(key.modulus);
    const auto exponent = toNumber(key.exponent);
    const Owned<OSSL_PARAM_BLD> builder(OSSL_PARAM_BLD_new(), OSSL_PARAM_BLD_free);
    OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, modulus.get());
    OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, exponent.get());
    const Owned<OSSL_PARAM> numbers(OSSL_PARAM_BLD_to_param(builder.get()), OSSL_PARAM_free);

    const Owned<EVP_PKEY_CTX> context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr),
                                      EVP_PKEY_CTX_free);
    // Stays null if the numbers do not make a key, which is how rsaEncrypt learns that the key is
    // unusable.
    EVP_PKEY* loaded = nullptr;
    EVP_PKEY_fromdata_init(context.get());
    EVP_PKEY_fromdata(context.get(), &loaded, EVP_PKEY_PUBLIC_KEY, numbers.get());
    return {loaded, EVP_PKEY_free};
}

}  // namespace

std::string md5(const std::string& text) {
    Bytes digest(16);
    EVP_Digest(text.data(), text.size(), digest.data(), nullptr, EVP_md5(), nullptr);
    return toHex(digest);
}

std::string randomText() {
    Bytes bytes(16);
    RAND_bytes(bytes.data(), lengthOf(bytes));
    return toHex(bytes);
}

std::string aesEncrypt(const std::string& key, const std::string& text) {
    return toBase64(aes(Encrypt, key, bytesOf(text)).value());
}

std::optional<std::string> aesDecrypt(const std::string& key, const std::string& cipherText) {
    // Text that is not Base64 becomes no bytes at all, which the cipher's final call refuses, so
    // it too gives nothing.
    const auto plain = aes(Decrypt, key, fromBase64(cipherText));
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

std::optional<std::string> rsaEncrypt(const RsaPublicKey& key, const std::string& text) {
    const auto loaded = load(key);
    if (!loaded) return std::nullopt;
    const Owned<EVP_PKEY_CTX> context(EVP_PKEY_CTX_new(loaded.get(), nullptr), EVP_PKEY_CTX_free);
    auto size = static_cast<size_t>(EVP_PKEY_get_size(loaded.get()));
    Bytes block(size);
    // Text that is too long also fails here: the padding takes at least 11 bytes, so a 128-byte
    // modulus carries at most 117.
    if (block.empty() || EVP_PKEY_encrypt_init(context.get()) <= 0 ||
        EVP_PKEY_encrypt(context.get(), block.data(), &size, bytesOf(text).data(), text.size()) <=
            0) {
        return std::nullopt;
    }
    return toBase64(block);
}

}  // namespace StandIn::Crypto
