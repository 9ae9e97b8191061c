#include <WebAPI/keys/KxAESSecureKey.h>
#include <WebAPI/keys/OpenSsl.h>
#include <WebAPI/platform/Console.h>
#include <WebAPI/platform/PerThread.h>
#include <WebAPI/text/Base64.h>
#include <WebAPI/text/String.h>
#include <WebAPI/text/Utf8.h>

#include <cstring>

namespace Corvane {
namespace {

constexpr std::size_t blockSize = 16;

enum Direction { Decrypt = 0, Encrypt = 1 };

/// Enciphers or deciphers whole blocks. ECB carries nothing from one field to the next, so each
/// thread keeps one of these and sets it up again only for another key: no lock, and no new
/// context for a field.
template <Direction direction>
class BlockCipher {
public:
    bool runInPlace(std::string_view key, std::string& blocks) {
        if (blocks.size() % blockSize != 0 || !useKey(key)) return false;
        return EVP_Cipher(context_.get(), OpenSsl::output(blocks), OpenSsl::input(blocks),
                          static_cast<unsigned>(blocks.size())) > 0;
    }

private:
    bool useKey(std::string_view key) {
        if (hasKey_ && std::memcmp(key_.data(), key.data(), key_.size()) == 0) return true;
        key.copy(key_.data(), key_.size());
        const EVP_CIPHER* cipher = hasKey_ ? nullptr : EVP_aes_128_ecb();  // Null keeps the cipher.
        hasKey_ = context_ && EVP_CipherInit_ex(context_.get(), cipher, nullptr,
                                                OpenSsl::input(key), nullptr, direction) == 1;
        return hasKey_;
    }

    OpenSsl::CipherContext context_{EVP_CIPHER_CTX_new()};
    std::array<char, KxAESSecureKey::keySize> key_{};
    bool hasKey_ = false;
};

struct Workspace {
    BlockCipher<Encrypt> encryption;
    BlockCipher<Decrypt> decryption;
    std::string blocks;  ///< Saves an allocation for each field of a station list.
};

std::string padded(std::string_view text) {
    const std::size_t count = blockSize - text.size() % blockSize;
    std::string blocks;
    blocks.reserve(text.size() + count);
    blocks.append(text).append(count, static_cast<char>(count));
    return blocks;
}

std::optional<std::string_view> unpadded(std::string_view blocks) {
    const std::size_t count = static_cast<unsigned char>(blocks.back());
    if (count == 0 || count > blockSize) return std::nullopt;
    const std::size_t size = blocks.size() - count;
    if (blocks.find_first_not_of(blocks.back(), size) != std::string_view::npos)
        return std::nullopt;
    return blocks.substr(0, size);
}

std::string cipherFailure() {
    Console::print("cryptoOperation error ---> fail...");
    return {};
}

}  // namespace

KxAESSecureKey::KxAESSecureKey(std::string_view key) : key_(key.substr(0, keySize)) {}

std::string KxAESSecureKey::encrypt(OptionalView text) const {
    if (String::isEmpty(text)) return {};
    if (key_.size() < keySize) return cipherFailure();

    auto& cipher = perThread<Workspace>().encryption;
    std::string blocks = padded(*text);
    return cipher.runInPlace(key_, blocks) ? Base64::encode(blocks) : cipherFailure();
}

std::string KxAESSecureKey::decrypt(OptionalView text) const {
    if (String::isEmpty(text)) return {};
    if (key_.size() < keySize) return cipherFailure();

    auto& workspace = perThread<Workspace>();
    std::string& blocks = workspace.blocks;
    if (!Base64::decode(*text, blocks)) return std::string(*text);

    const auto plain =
        workspace.decryption.runInPlace(key_, blocks) ? unpadded(blocks) : std::nullopt;
    if (!plain) return cipherFailure();
    return isUtf8(*plain) ? std::string(*plain) : std::string();
}

}  // namespace Corvane
