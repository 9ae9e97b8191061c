#include <WebAPI/keys/OpenSsl.h>
#include <WebAPI/platform/Sealing.h>

#include <openssl/rand.h>

namespace Corvane::Sealing {
namespace {

using OpenSsl::input;
using OpenSsl::output;

// A sealed value is the nonce, the cipher text and the tag, in this order.
constexpr std::size_t nonceSize = 12;
constexpr std::size_t tagSize = 16;

enum Direction { Open = 0, Seal = 1 };

std::optional<std::string> randomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(output(bytes), static_cast<int>(count)) != 1) return std::nullopt;
    return bytes;
}

/// Transforms `data` in place. Sealing writes `tag`; opening checks it.
bool runGcm(Direction direction, std::string_view key, std::string_view nonce,
            std::string_view purpose, std::string& data, std::string& tag) {
    const OpenSsl::CipherContext owner(EVP_CIPHER_CTX_new());
    EVP_CIPHER_CTX* context = owner.get();
    int size = 0;
    const auto update = [&](unsigned char* out, std::string_view in) {
        return in.empty() ||
               EVP_CipherUpdate(context, out, &size, input(in), static_cast<int>(in.size())) == 1;
    };
    const auto passTag = [&](int command) {
        return EVP_CIPHER_CTX_ctrl(context, command, tagSize, tag.data()) == 1;
    };
    return context && key.size() == keySize &&
           EVP_CipherInit_ex(context, EVP_aes_256_gcm(), nullptr, input(key), input(nonce),
                             direction) == 1 &&
           update(nullptr, purpose) && update(output(data), data) &&
           (direction == Seal || passTag(EVP_CTRL_GCM_SET_TAG)) &&
           EVP_CipherFinal_ex(context, output(data), &size) == 1 &&
           (direction == Open || passTag(EVP_CTRL_GCM_GET_TAG));
}

}  // namespace

std::optional<std::string> randomKey() {
    return randomBytes(keySize);
}

std::optional<std::string> deriveKey(std::string_view secret, std::string_view salt) {
    std::string key(keySize, '\0');
    if (!EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, secret.data(), secret.size(),
                   input(salt), salt.size(), output(key), key.size(), nullptr)) {
        return std::nullopt;
    }
    return key;
}

std::optional<std::string> seal(std::string_view key, std::string_view plain,
                                std::string_view purpose) {
    const auto nonce = randomBytes(nonceSize);
    std::string data(plain);
    std::string tag(tagSize, '\0');
    if (!nonce || !runGcm(Seal, key, *nonce, purpose, data, tag)) return std::nullopt;
    return *nonce + data + tag;
}

std::optional<std::string> open(std::string_view key, std::string_view sealed,
                                std::string_view purpose) {
    if (sealed.size() < nonceSize + tagSize) return std::nullopt;
    std::string data(sealed.substr(nonceSize, sealed.size() - nonceSize - tagSize));
    std::string tag(sealed.substr(sealed.size() - tagSize));
    if (!runGcm(Open, key, sealed.substr(0, nonceSize), purpose, data, tag)) return std::nullopt;
    return data;
}

}  // namespace Corvane::Sealing
