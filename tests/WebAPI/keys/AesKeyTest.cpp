// The cipher texts come from `openssl enc -aes-128-ecb -base64 -K <the key text in hexadecimal>`.

#include <WebAPI/CorvaneSecureKey.h>
#include <WebAPI/platform/Console.h>
#include <tests/support/Child.h>
#include <tests/support/Threads.h>

#include <gmock/gmock.h>
#include <openssl/crypto.h>

namespace Corvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// This is "rider" under the key 0123456789abcdef, so encrypting must yield it and decrypting must
// undo it.
constexpr const char* riderCipher = "2PLo6hOuecdovKynjLb5Xg==";
constexpr const char* failureLine = "cryptoOperation error ---> fail...";

// Collects what the keys print, so that a test can tell a silent empty result from a failed
// operation. The console sink can be set once per process, so each test counts on a process of its
// own.
class AesKey : public testing::Test {
protected:
    AesKey() {
        // The view is copied into a string because it need not stay valid after the call.
        Console::setConsoleSink([this](std::string_view line) { console.emplace_back(line); });
    }

    const KxAESSecureKey key{"0123456789abcdef"};
    std::vector<std::string> console;
};

TEST_F(AesKey, MatchesTheKnownCipherTexts) {
    // Padding fills the last block: 15 bytes plus 1 of padding make 16 (24 characters of Base64),
    // while 16 bytes take a whole further block, 32 in all (44 characters). The spaces of " padded
    // " must survive both ways.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "6l8SYCwGBNMCH3h//8kvSQ=="},
        {"fifteen bytes..", "2MGILtkQzc32TBAUfmzR2w=="},
        {"sixteen bytes...", "tO/zumzaKMFXKo3KbzGVSzdyIuBhqSTFkc2cJ+oWPtQ="},
        {" padded ", "R8yDZXpPVDYGc/ofprg5kg=="},
        {"西湖", "b2E0T7ULLUtKl+V9H92A0Q=="},
    };
    for (const auto& [plain, cipher] : cases) {
        EXPECT_EQ(key.encrypt(plain), cipher);
        EXPECT_EQ(key.decrypt(cipher), plain);
    }
}

TEST_F(AesKey, AnEmptyValueYieldsTheEmptyTextSilently) {
    const KxAESSecureKey shortKey("short");
    // The check for an empty value has to come before the one for the key's length, or the short
    // key would print failure lines here.
    for (const OptionalView text : {OptionalView(), {""}, {" \n"}, {"NuLL"}}) {
        EXPECT_EQ(key.encrypt(text), "");
        EXPECT_EQ(key.decrypt(text), "");
        EXPECT_EQ(shortKey.encrypt(text), "");
        EXPECT_EQ(shortKey.decrypt(text), "");
    }
    EXPECT_THAT(console, IsEmpty());
}

TEST_F(AesKey, ForeignCharactersInACipherTextAreSkipped) {
    EXPECT_EQ(key.decrypt(" 2PLo6hOu\r\necdo西vKynjLb5Xg=\n=\n"), "rider");
}

TEST_F(AesKey, WhatIsNotBase64ComesBackUnchanged) {
    // Skipping foreign characters leaves "125" of "12.5" and "abc" of " abc ", three characters
    // each and so no whole group. The original text comes back, spaces included.
    for (const char* text : {"西湖文化广场", "12.5", " abc ", "2PLo6hOuecdovKynjLb5Xg", "===="}) {
        EXPECT_EQ(key.decrypt(text), text);
    }
    EXPECT_THAT(console, IsEmpty());
}

TEST_F(AesKey, ACipherFailurePrintsALineAndYieldsTheEmptyText) {
    // "1021" is valid Base64 for 3 bytes, so it reaches the cipher and fails there instead of
    // coming back unchanged. The others are single blocks whose last bytes break the padding rule.
    const std::pair<const char*, const char*> cases[] = {
        {"not a whole block", "1021"},
        {"padding of 0", "WEjundU7lI2QTuK+H4Uhfw=="},
        {"padding of 17", "QN/iGl03FofGISVRuuRpKg=="},
        {"padding bytes that differ", "W92eZRGvlkflP0Lc/UhBSQ=="},
    };
    for (const auto& [fault, cipher] : cases) {
        console.clear();
        EXPECT_EQ(key.decrypt(cipher), "") << fault;
        EXPECT_THAT(console, ElementsAre(failureLine)) << fault;
        // A good cipher text right after the fault shows that a failed operation leaves nothing
        // behind that spoils the next one.
        EXPECT_EQ(key.decrypt(riderCipher), "rider") << "after " << fault;
    }
}

TEST_F(AesKey, PlainBytesThatAreNotUtf8YieldTheEmptyTextSilently) {
    // The cipher itself succeeds here, so no failure line is due although the result is empty.
    EXPECT_EQ(key.decrypt("AMkuw0LIBCSGqNE6/1a2Yg=="), "");  // The bytes FF FE.
    EXPECT_THAT(console, IsEmpty());
}

TEST_F(AesKey, OnlyTheFirstSixteenBytesOfTheKeyTextCount) {
    EXPECT_EQ(KxAESSecureKey("0123456789abcdef and more").encrypt("rider"), riderCipher);
}

TEST_F(AesKey, AShortKeyFailsEveryOperation) {
    const KxAESSecureKey shortKey("0123456789abcde");

    EXPECT_EQ(shortKey.encrypt("rider"), "");
    EXPECT_EQ(shortKey.decrypt(riderCipher), "");
    // With a usable key this text would come back unchanged, so the key has to be checked before
    // the Base64.
    EXPECT_EQ(shortKey.decrypt("西湖"), "");
    EXPECT_THAT(console, ElementsAre(failureLine, failureLine, failureLine));
}

TEST_F(AesKey, TwoKeysServeManyThreadsInTurn) {
    const KxAESSecureKey other("fedcba9876543210");
    const char* otherCipher = "IhLHqBn7Tx9S07HBlUgtXg==";

    // Each thread alternates between the two keys, so cipher state that is reused must take on the
    // right key and direction for each operation.
    Support::onThreads(8, [&](int) {
        for (int round = 0; round < 200; ++round) {
            ASSERT_EQ(key.encrypt("rider"), riderCipher);
            ASSERT_EQ(other.encrypt("rider"), otherCipher);
            ASSERT_EQ(key.decrypt(riderCipher), "rider");
            ASSERT_EQ(other.decrypt(otherCipher), "rider");
        }
    });
}

TEST_F(AesKey, MakesNoCipherContextForAField) {
    // It is static because the allocator below must be a plain function pointer and so cannot
    // capture.
    static int allocations = 0;
    const auto countingMalloc = [](std::size_t size, const char*, int) {
        ++allocations;
        return std::malloc(size);
    };
    // OpenSSL accepts other memory functions only before its first allocation, so this must
    // precede any use of a key. The null arguments keep its own realloc and free.
    ASSERT_TRUE(CRYPTO_set_mem_functions(countingMalloc, nullptr, nullptr));
    key.decrypt(key.encrypt("first"));
    // The first round may allocate what later ones reuse. The exchange sets the count back to 0
    // for the second round.
    ASSERT_GT(std::exchange(allocations, 0), 0);

    key.decrypt(key.encrypt("second"));

    EXPECT_EQ(allocations, 0);
}

// Exit destroys the main thread's thread-local objects before it runs the handlers, so the second
// use comes after any such object of the first is gone. The exit status is settled by then, and
// abort is what still makes a wrong result visible.
CHILD_PROCESS(usesAesWhileExiting) {
    const auto use = [] {
        const KxAESSecureKey key("0123456789abcdef");
        if (key.decrypt(key.encrypt("rider")) != "rider") std::abort();
    };
    use();
    std::atexit(use);
}

TEST_F(AesKey, StillWorksInAnExitHandler) {
    EXPECT_TRUE(Support::runInChild("usesAesWhileExiting"));
}

TEST(NoneKey, LeavesATextAsItIs) {
    const KxNoneSecureKey key;

    EXPECT_EQ(key.name(), "NONE");
    // The word null counts as text here, unlike with the AES key; just an absent value becomes
    // empty.
    EXPECT_EQ(key.encrypt(" null "), " null ");
    EXPECT_EQ(key.decrypt(riderCipher), riderCipher);
    EXPECT_EQ(key.encrypt(std::nullopt), "");
    EXPECT_EQ(key.decrypt(std::nullopt), "");
}

}  // namespace
}  // namespace Corvane
