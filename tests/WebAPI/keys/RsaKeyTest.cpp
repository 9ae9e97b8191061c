/*
 * Checks RSA decryption from the peer's side: helpers turn a key's published XML text back into
 * DER, encrypt with OpenSSL and hand the Base64 result to the key. Each round trip thereby also
 * proves the published text right. Other tests feed in broken cipher texts and look at the key
 * store, where the public half lies under the tag and the private half under the tag plus
 * ".private". Hand-built DER bytes then exercise the parser that produces the published text.
 */
#include <WebAPI/keys/KxRSASecureKey.h>
#include <WebAPI/keys/OpenSsl.h>
#include <WebAPI/keys/PublicKeyText.h>
#include <WebAPI/platform/KeyStore.h>
#include <WebAPI/text/Base64.h>
#include <tests/support/Files.h>
#include <tests/support/Sandbox.h>

#include <gmock/gmock.h>
#include <openssl/rsa.h>

namespace Corvane {
namespace {

using namespace std::string_literals;

/// The PKCS #1 form of a public-key text with a modulus of 1024 bits and the exponent 65537.
std::string derOf(const KxRSASecureKey& key) {
    // The modulus takes 128 bytes and a leading zero, 129 in all, which is 43 groups of three and
    // so 172 characters without padding.
    const std::string modulus = key.publicKeyString().substr("<RSAKeyValue><Modulus>"s.size(), 172);
    // The sequence length 0x89 is 137: 3 bytes of integer header, 129 (0x81) of modulus and 5 of
    // exponent. The last literal needs its suffix because it contains a zero byte, at which a
    // plain C string would end.
    return "\x30\x81\x89\x02\x81\x81" + Base64::decode(modulus).value() + "\x02\x03\x01\x00\x01"s;
}

/// Encrypts as the server does, knowing only the public-key text.
std::string encryptFor(const KxRSASecureKey& key, std::string_view plain,
                       int padding = RSA_PKCS1_PADDING) {
    const std::string der = derOf(key);
    // d2i_PublicKey moves the pointer it is given past what it read, so it gets one of its own.
    const unsigned char* next = OpenSsl::input(der);
    const std::shared_ptr<EVP_PKEY> publicKey(
        d2i_PublicKey(EVP_PKEY_RSA, nullptr, &next, std::ssize(der)), EVP_PKEY_free);
    const OpenSsl::KeyContext context(EVP_PKEY_CTX_new(publicKey.get(), nullptr));
    EVP_PKEY_encrypt_init(context.get());
    EVP_PKEY_CTX_set_rsa_padding(context.get(), padding);

    std::string block(128, '\0');
    // Goes in as the capacity of the block and comes out as the length written.
    std::size_t size = block.size();
    EXPECT_EQ(EVP_PKEY_encrypt(context.get(), OpenSsl::output(block), &size, OpenSsl::input(plain),
                               plain.size()),
              1);
    return Base64::encode(block);
}

TEST(RsaKey, ThePublicKeyTextKeepsTheLeadingZeroOfTheModulus) {
    EXPECT_THAT(KxRSASecureKey("tag").publicKeyString(),
                testing::MatchesRegex("<RSAKeyValue><Modulus>A[I-P][A-Za-z0-9+/]{170}</Modulus>"
                                      "<Exponent>AQAB</Exponent></RSAKeyValue>"));
}

TEST(RsaKey, DecryptsWhatWasEncryptedForItsPublicKeyText) {
    const KxRSASecureKey key("tag");
    std::string cipher = encryptFor(key, "session key");

    EXPECT_EQ(key.name(), "RSA");
    EXPECT_EQ(key.decrypt(cipher), "session key");
    // The insertion changes the cipher text in place and puts a line break after 76 characters,
    // which decoding has to skip.
    EXPECT_EQ(key.decrypt(cipher.insert(76, "\r\n")), "session key");
}

TEST(RsaKey, EveryFailureYieldsTheEmptyText) {
    const KxRSASecureKey key("tag");
    const std::string block = Base64::decode(encryptFor(key, "session key")).value();
    // The bad padding is a raw block of x, which lacks the 00 02 that PKCS #1 padding starts with.
    // As x is 0x78 and the modulus starts with at least 0x80, the block is small enough to
    // encrypt.
    const std::pair<const char*, OptionalText> cases[] = {
        {"absent", std::nullopt},
        {"not Base64", "西湖"},
        {"less than a block", Base64::encode(block.substr(1))},
        {"two blocks", Base64::encode(block + block)},
        {"larger than the modulus", Base64::encode(std::string(128, '\xFF'))},
        {"bad padding", encryptFor(key, std::string(128, 'x'), RSA_NO_PADDING)},
        {"not UTF-8", encryptFor(key, "\xFF\xFE")},
    };
    for (const auto& [fault, cipher] : cases) EXPECT_EQ(key.decrypt(cipher), "") << fault;
}

TEST(RsaKey, ANewPairReplacesTheStoredOneButNotThatOfALivingKey) {
    const KxRSASecureKey first("tag");
    // Must be read before the second key is made, which overwrites the entry under the same tag.
    const Stored firstPrivateKey = KeyStore::device().load("tag.private");
    ASSERT_TRUE(firstPrivateKey.found());

    const KxRSASecureKey second("tag");

    EXPECT_EQ(KeyStore::device().load("tag").data, derOf(second));
    EXPECT_NE(KeyStore::device().load("tag.private").data, firstPrivateKey.data);
    // The first key has to decrypt with the pair it holds itself, since the store now has the
    // second one.
    EXPECT_EQ(first.decrypt(encryptFor(first, "one")), "one");
    EXPECT_EQ(second.decrypt(encryptFor(second, "two")), "two");
}

TEST(RsaKey, StaysUsableWhenTheKeyStoreRefusesIt) {
    // A plain file at this path keeps the data directory from being created, so the pair cannot be
    // stored and has to work from memory.
    Support::writeFile(Support::home(), "a file in the directory's place");

    const KxRSASecureKey key("tag");

    EXPECT_EQ(key.decrypt(encryptFor(key, "session key")), "session key");
}

// Public-key data is SEQUENCE (30) { INTEGER (02) modulus, INTEGER (02) exponent }.
const std::string exponent = "\x02\x03\x01\x00\x01"s;

TEST(PublicKeyText, ReadsLengthsInEveryDefiniteForm) {
    // The modulus is 00 FF each time, so the result stays the same while its length is written as
    // 02, 81 02 or 82 00 02. In the last case the sequence claims 0 bytes and more data follows,
    // yet the integers' own lengths decide.
    const std::pair<const char*, std::string> cases[] = {
        {"short", "\x30\x09\x02\x02\x00\xFF"s + exponent},
        {"one byte", "\x30\x81\x0A\x02\x81\x02\x00\xFF"s + exponent},
        {"two bytes", "\x30\x82\x00\x0B\x02\x82\x00\x02\x00\xFF"s + exponent},
        {"the sequence's own is ignored", "\x30\x00\x02\x02\x00\xFF"s + exponent + "rest"},
    };
    for (const auto& [form, der] : cases) {
        EXPECT_EQ(publicKeyText(der),
                  "<RSAKeyValue><Modulus>AP8=</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>")
            << form;
    }
}

TEST(PublicKeyText, IsEmptyForMalformedOrTruncatedData) {
    // The overflowing length has nine bytes, 01, seven zeros and 02, which is 2^64 + 2. Kept in 64
    // bits it would wrap to 2 and fit the two bytes that follow.
    const std::pair<const char*, std::string> cases[] = {
        {"no sequence", "\x31\x09\x02\x02\x00\xFF"s + exponent},
        {"no integer", "\x30\x09\x04\x02\x00\xFF"s + exponent},
        {"an indefinite length", "\x30\x80\x02\x02\x00\xFF"s + exponent},
        {"a length that overflows", "\x30\x12\x02\x89\x01\0\0\0\0\0\0\0\x02\x00\xFF"s + exponent},
    };
    for (const auto& [fault, der] : cases) EXPECT_EQ(publicKeyText(der), "") << fault;

    const std::string whole = "\x30\x81\x0A\x02\x81\x02\x00\xFF"s + exponent;
    // Cuts the 13 bytes at each length from 0 to 12, so the data ends once inside every header,
    // length and value.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        EXPECT_EQ(publicKeyText(whole.substr(0, size)), "") << "cut to " << size;
    }
}

}  // namespace
}  // namespace Corvane
