/*
 * Checks what a message body does whatever its fields are: when it counts as successful, which
 * checks its server mode asks for, and how its encode overloads pick a writer and a key. The first
 * two tests need only a body, or a body made by path from a context. The others share the
 * EncodeForms fixture, whose login request is encoded with the context supplying what the call
 * leaves out. The expected texts are literals, so a change in cipher, sign or layout shows up
 * here.
 */
#include <Ryvelcore/TarnixWebAPIContext.h>
#include <Ryvelcore/messages/MemberMessages.h>
#include <WebAPI/CorvaneSecureKey.h>
#include <WebAPI/CorvaneVisit.h>

#include <gmock/gmock.h>

namespace Ryvelcore {
namespace {

using Corvane::KxAESSecureKey;
using testing::HasSubstr;

// Success is an exact match of text, not of number: "00" and " 0" would both parse as zero, yet
// neither may count as successful.
TEST(BaseCorvaneBody, OnlyTheExactCodeZeroIsSuccessful) {
    BaseCorvaneBody body;
    body.setRetcode("0");
    EXPECT_TRUE(body.successful());

    // OptionalText() is a code that was never there, {""} one that is there but empty; both must
    // fail.
    for (const OptionalText& code : {OptionalText(), {""}, {"00"}, {" 0"}, {"200"}}) {
        body.setRetcode(code);
        EXPECT_FALSE(body.successful()) << code.value_or("absent");
    }
}

// The path alone picks the mode. Against SERMODE_NORMAL, where all three checks are on, NO_LOGIN
// and NO_TOKEN each drop one check, while NO_SESSION drops two: without a session there is no
// login to check either.
TEST(BaseCorvaneBody, TheServerModeDecidesWhatTheSenderMustCheck) {
    const struct {
        const char* path;
        bool session, login, token;
    } cases[] = {
        {"/tarnix/member/updatepwd", true, true, true},       // SERMODE_NORMAL
        {"/tarnix/manager/sysinfo", false, false, true},      // SERMODE_NO_SESSION
        {"/tarnix/security/clientlogin", true, false, true},  // SERMODE_NO_LOGIN
        {"/tarvex/netpoints/status", true, true, false},      // SERMODE_NO_TOKEN
    };
    for (const auto& [path, session, login, token] : cases) {
        // The context is a temporary and the test keeps no reference to it, so the three answers
        // below have to come from what the body itself holds on to.
        const BodyPtr body = std::make_shared<TarnixWebAPIContext>()->createRequestBody(path);
        EXPECT_EQ(body->checkSession(), session) << path;
        EXPECT_EQ(body->checkLogin(), login) << path;
        EXPECT_EQ(body->checkAccessToken(), token) << path;
    }
}

// One login request bound to a context with a key of its own, plus a second key and a JSON writer
// that the context does not know. Which cipher text appears in the output tells which key was
// used.
class EncodeForms : public testing::Test {
protected:
    // The body runs after all members below are initialised, so login and context are ready here
    // although they are declared later.
    EncodeForms() {
        login.loginname = "rider";
        login.setContext(context);
        context->setSecureKey(std::make_shared<KxAESSecureKey>("0123456789abcdef"));
    }

    /// "rider" under the context's key, and under `otherKey`.
    const std::string contextCipher = "2PLo6hOuecdovKynjLb5Xg==";
    // Fixed literals work because the same key turns the same text into the same cipher text each
    // time. Changing the login name or either key means replacing the matching literal.
    const std::string otherCipher = "IhLHqBn7Tx9S07HBlUgtXg==";

    const std::shared_ptr<TarnixWebAPIContext> context = std::make_shared<TarnixWebAPIContext>();
    const SecureKeyPtr otherKey = std::make_shared<KxAESSecureKey>("fedcba9876543210");
    const Corvane::WriterPtr json = std::make_shared<Corvane::KxJsonVisitableObject>();
    postClientLogin login;
};

// Covers the four ways to call encode: with nothing, a writer, a key, or both. The context fills
// in the missing part, its default writer giving XML with CDATA, and an argument that is given
// wins over the context's own.
TEST_F(EncodeForms, TheContextSuppliesWhatIsNotGiven) {
    EXPECT_THAT(login.encode().value(), HasSubstr("<![CDATA[" + contextCipher));
    EXPECT_THAT(login.encode(json).value(), HasSubstr(R"("loginname":")" + contextCipher));
    EXPECT_THAT(login.encode(otherKey).value(), HasSubstr("<![CDATA[" + otherCipher));
    EXPECT_THAT(login.encode(json, otherKey).value(), HasSubstr(R"("loginname":")" + otherCipher));
}

// Encoding looks the key up on each call, so neither the key nor an earlier text may be cached in
// the body.
TEST_F(EncodeForms, TheKeysAreThoseAtTheTimeOfEncoding) {
    // An assertion rather than an expectation: unless the first key was really used, the second
    // result would not show a change.
    ASSERT_THAT(login.encode().value(), HasSubstr(contextCipher));
    context->setSecureKey(otherKey);
    EXPECT_THAT(login.encode().value(), HasSubstr(otherCipher));
}

// loginname still holds "rider" throughout. Without an AES key the field is written as "", and the
// three ways of lacking one give the same text, sign included.
TEST_F(EncodeForms, WithoutAnAesKeyAnEncryptedFieldIsEmptyAndNeverInClear) {
    // The space after the closing brace is part of the expected text, as the comparison is exact.
    const char* emptyLogin =
        R"({"clientid":"","loginname":"","password":"","sign":"1c70b18798625fe47068bbf9926dd0da"} )";
    // Makes the context write JSON too, so that the calls without a writer can be compared with
    // the same literal as encode(json).
    context->setVisitablePair(std::make_shared<Corvane::KxJsonVisitablePair>());

    // A null key that is passed explicitly is not replaced by the context's, which still holds its
    // AES key here. The typed null also selects the overload; a bare nullptr would fit the writer
    // just as well.
    EXPECT_EQ(login.encode(SecureKeyPtr()), emptyLogin);
    EXPECT_EQ(login.encode(std::make_shared<Corvane::KxNoneSecureKey>()), emptyLogin);
    // With the context gone there is no key to fall back on, but the writer is given, so there is
    // still a text.
    login.setContext(nullptr);
    EXPECT_EQ(login.encode(json), emptyLogin);
}

// A missing key only empties fields, as the test above shows, but a missing writer means no text
// at all: the result is nullopt, not an empty string.
TEST_F(EncodeForms, WithoutAWriterThereIsNoText) {
    // As with the key, an explicit null writer is not replaced by the one the context could
    // supply.
    EXPECT_EQ(login.encode(Corvane::WriterPtr()), std::nullopt);
    login.setContext(nullptr);
    EXPECT_EQ(login.encode(), std::nullopt);
    EXPECT_EQ(login.encode(otherKey), std::nullopt);
    // Given both a writer and a key, a request needs no context.
    EXPECT_NE(login.encode(json, otherKey), std::nullopt);
}

// Encoded in place 2 of 7, the object is followed by a comma, where the stand-alone login above
// ends in just a space. The place must not reach the fields: "businesstype" is the last one and
// still has no comma after it.
TEST_F(EncodeForms, ThePlaceAmongSiblingsConcernsTheObjectButNotItsFields) {
    EXPECT_EQ(postCityListInfo().encode(2, 7, json.get(), nullptr),
              R"({"appid":"","businesstype":""} ,)");
}

// The replies get both a writer and a key, which the test above shows to be enough for a request,
// so the missing text is due to their kind alone. An entry of a reply's list is refused in the
// same way.
TEST_F(EncodeForms, OnlyARequestEncodes) {
    EXPECT_TRUE(login.isRequestBody());
    EXPECT_FALSE(retClientLogin().isRequestBody());
    EXPECT_EQ(retClientLogin().encode(json, otherKey), std::nullopt);
    EXPECT_EQ(retCityListInfo::CityList().encode(json, otherKey), std::nullopt);
}

}  // namespace
}  // namespace Ryvelcore
