#pragma once

#include <optional>
#include <string>

/// Cipher texts are Base64. AES is AES-128 in ECB mode under the first 16 bytes of `key`.
namespace StandIn::Crypto {

/// In lower-case hexadecimal digits.
std::string md5(const std::string& text);
/// 32 hexadecimal digits.
std::string randomText();

std::string aesEncrypt(const std::string& key, const std::string& text);
/// Nothing if the text was not encrypted with this key.
std::optional<std::string> aesDecrypt(const std::string& key, const std::string& cipherText);

/// Both numbers are big-endian, in Base64.
struct RsaPublicKey {
    std::string modulus;
    std::string exponent;
};

/// With PKCS #1 v1.5 padding; nothing if the key is unusable.
std::optional<std::string> rsaEncrypt(const RsaPublicKey& key, const std::string& text);

}  // namespace StandIn::Crypto
