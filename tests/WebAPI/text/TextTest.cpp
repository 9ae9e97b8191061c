/*
 * Checks the text helpers against tables of inputs and results. They differ in what counts as
 * nothing: String also takes blank texts and the word null for empty, while Optional replaces just
 * an absent value. Base64 decoding is strict here and yields no value for malformed text.
 */
#include <WebAPI/CorvaneExtension.h>
#include <WebAPI/text/Base64.h>

#include <gtest/gtest.h>

namespace Corvane {
namespace {

TEST(String, Md5MatchesTheKnownDigests) {
    const std::pair<const char*, const char*> cases[] = {
        // RFC 1321.
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        // `openssl md5`.
        {"西湖", "4b9a47ad501e3a66a526413eb46885b0"},
    };
    for (const auto& [text, digest] : cases) EXPECT_EQ(String::md5(text), digest) << text;
}

TEST(String, TrimTakesUnicodeWhiteSpaceFromBothEndsOnly) {
    // U+200B and 0x1F are not Unicode white space and stay. A lone A0 byte is not U+00A0, which is
    // C2 A0 in UTF-8, and E3 80 is U+3000 cut short, so neither may be trimmed.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {" \t\n\v\f\r", ""},
        {" a b\n", "a b"},
        {"\u0085\u00A0\u3000西\u3000湖\u2028\u2029", "西\u3000湖"},
        {"\u200Bzero width\x1F", "\u200Bzero width\x1F"},
        {" \xA0 not UTF-8 \xE3\x80", "\xA0 not UTF-8 \xE3\x80"},
    };
    for (const auto& [text, trimmed] : cases) EXPECT_EQ(String::trim(text), trimmed);
}

TEST(String, AbsentBlankAndNullTextsAreEmpty) {
    EXPECT_TRUE(String::isEmpty(std::nullopt));
    // The word is compared without regard to case and after trimming, so "nUlL " is empty while
    // "null x" is not.
    for (const char* text : {"", " \t\n", "\u3000", "null", "NULL", "nUlL ", "\u00A0null\n"}) {
        EXPECT_TRUE(String::isEmpty(text)) << text;
    }
    for (const char* text : {"0", " a ", "nul", "nullable", "null x", "n u l l", "西"}) {
        EXPECT_FALSE(String::isEmpty(text)) << text;
    }
}

TEST(String, OnlyAnEmptyTextIsReplaced) {
    EXPECT_EQ(String::isEmptyReplace(std::nullopt, "-"), "-");
    EXPECT_EQ(String::isEmptyReplace(" null ", "-"), "-");
    // A text that is kept keeps its outer spaces too.
    EXPECT_EQ(String::isEmptyReplace(" a ", "-"), " a ");
}

TEST(Optional, OnlyAnAbsentValueYieldsTheDefault) {
    EXPECT_EQ(Optional::toString(OptionalText()), "");
    EXPECT_EQ(Optional::toString(OptionalText(), "-"), "-");
    // A present but empty text is a value and stays.
    EXPECT_EQ(Optional::toString(OptionalText(""), "-"), "");
    EXPECT_EQ(Optional::toString(std::optional(-42)), "-42");
    EXPECT_EQ(Optional::toString(std::optional(1.5)), "1.5");
    EXPECT_EQ(Optional::toString(std::optional(false)), "false");
}

TEST(Base64, MatchesTheExamplesOfRfc4648) {
    const std::pair<const char*, const char*> cases[] = {
        {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64::encode(bytes), text);
        EXPECT_EQ(Base64::decode(text), bytes);
    }
}

TEST(Base64, DecodesOnlyWholeAndProperlyPaddedGroups) {
    // Padding may stand just at the very end and must complete a group of four. The empty text
    // yields no value rather than zero bytes.
    for (const char* text :
         {"", "西湖", "Zg", "Zg=", "Z===", "Z=g=", "=Zm8", "Zg==Zg==", "Zm9v="}) {
        EXPECT_EQ(Base64::decode(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace Corvane
