// Any bytes as a cipher text, as the plain blocks behind one, and as a public key.

#include <WebAPI/CorvaneSecureKey.h>
#include <WebAPI/keys/OpenSsl.h>
#include <WebAPI/keys/PublicKeyText.h>
#include <WebAPI/text/Base64.h>
#include <fuzz/Fuzzer.h>

namespace Fuzzer {
namespace {

using namespace Corvane;

// Sixteen characters, as AES-128 takes a key of exactly 16 bytes.
constexpr std::string_view aesKeyText = "0123456789abcdef";
constexpr std::size_t aesBlockSize = 16;
constexpr std::size_t rsaBlockSize = 128;

// The values are passed on as the last argument of EVP_CipherInit, where 1 encrypts and 0
// decrypts, so they must not be renumbered.
enum Direction { DecryptAndUnpad = 0, EncryptWithoutPadding = 1 };

/// OpenSSL's own way, as the yardstick. Empty when it fails.
std::string runAes(Direction direction, std::string_view in) {
    const OpenSsl::CipherContext owner(EVP_CIPHER_CTX_new());
    EVP_CIPHER_CTX* context = owner.get();
    EVP_CipherInit(context, EVP_aes_128_ecb(), OpenSsl::input(aesKeyText), nullptr, direction);
    // Set after the cipher, since initialising prepares the context afresh. Without padding, whole
    // blocks encrypt to the same number of bytes; with it, decrypting checks the padding and
    // strips it.
    EVP_CIPHER_CTX_set_padding(context, direction == DecryptAndUnpad);

    // One block more than the input, which is the most that the update may write.
    std::string out(in.size() + aesBlockSize, '\0');
    int size = 0;
    int rest = 0;
    EVP_CipherUpdate(context, OpenSsl::output(out), &size, OpenSsl::input(in),
                     static_cast<int>(in.size()));
    // Fails on wrong padding and on input that does not end at a block boundary. An empty result
    // can also be a success, when the plain text was nothing but padding.
    if (EVP_CipherFinal(context, OpenSsl::output(out) + size, &rest) != 1) return {};
    return out.substr(0, static_cast<std::size_t>(size + rest));
}

void decryptWithAes(std::string_view input) {
    // Made at the first input and used for all later ones.
    static const KxAESSecureKey key(aesKeyText);
    const std::string text = key.decrypt(input);
    require(text == input || isUtf8(text), "AES yields UTF-8, or a clear field as it came");

    // Enciphering the input first lets the fuzzer choose the padding.
    const std::string blocks =
        runAes(EncryptWithoutPadding, input.substr(input.size() % aesBlockSize));
    // Gives back the tail of the input that was enciphered. Of 35 bytes, 35 % 16 = 3 are dropped
    // at the front and 32 remain. If these end in the byte 1, the plain text is the first 31; if
    // their end is no valid padding, it is empty.
    const std::string plain = runAes(DecryptAndUnpad, blocks);
    // Wrong padding and plain bytes that are not UTF-8 are both expected to yield an empty text.
    require(key.decrypt(Base64::encode(blocks)) == (isUtf8(plain) ? plain : ""),
            "AES decrypts as OpenSSL does");
}

void decryptWithRsa(std::string_view input) {
    static const KxRSASecureKey key("fuzz");
    require(isUtf8(key.decrypt(input)), "RSA yields UTF-8 for any text");
    // An input of exactly one block goes in a second time as Base64, so that the fuzzer can choose
    // the cipher block byte by byte.
    if (input.size() != rsaBlockSize) return;
    require(isUtf8(key.decrypt(Base64::encode(input))), "RSA yields UTF-8 for any block");
}

void readPublicKey(std::string_view der) {
    const std::string text = publicKeyText(der);
    if (text.empty()) return;
    for (const std::string_view tag : {"<Modulus>", "<Exponent>"}) {
        // The digits lie between the tag and the next angle bracket: `<Exponent>AQAB</Exponent>`
        // gives AQAB.
        const std::size_t start = text.find(tag) + tag.size();
        const std::string digits = text.substr(start, text.find('<', start) - start);
        // The decoded number must be an unbroken run of the input's bytes. A leading zero byte may
        // be left out, as the rest is still found.
        require(digits.empty() || der.find(Base64::decode(digits).value()) != der.npos,
                "a public key's numbers come from its data");
    }
}

}  // namespace

void tryInput(std::string_view input) {
    decryptWithAes(input);
    decryptWithRsa(input);
    readPublicKey(input);
}

}  // namespace Fuzzer
