/*
 * Checks how a context keeps keys by name and how it builds request and reply bodies for a path.
 * Tests register keys or pass one in, then decode an encrypted city token, so the plain text
 * "rider" shows which key was used. GoogleTest builds the fixture anew for each test, so no key
 * carries over. The last two tests cover the bond between a body and its context, and use from
 * several threads.
 */
#include <Ryvelcore/TarnixWebAPIContext.h>
#include <Ryvelcore/messages/MemberMessages.h>
#include <WebAPI/CorvaneSecureKey.h>
#include <WebAPI/CorvaneVisit.h>
#include <tests/support/Threads.h>

#include <gmock/gmock.h>

namespace Ryvelcore {
namespace {

using Corvane::KxAESSecureKey;

constexpr const char* tokenPath = "/tarnix/security/getcitytoken";
/// The token "rider" under `Context::key`.
constexpr const char* tokenReply = "<r><accesstoken>2PLo6hOuecdovKynjLb5Xg==</accesstoken></r>";

OptionalText tokenOf(const BodyPtr& reply) {
    // The cast to a reference throws if the path led to another body type, so that mistake cannot
    // pass for a missing token.
    return dynamic_cast<const retCityToken&>(*reply).accesstoken;
}

class Context : public testing::Test {
protected:
    const std::shared_ptr<TarnixWebAPIContext> context = std::make_shared<TarnixWebAPIContext>();
    const SecureKeyPtr key = std::make_shared<KxAESSecureKey>("0123456789abcdef");
    const SecureKeyPtr otherKey = std::make_shared<KxAESSecureKey>("fedcba9876543210");
    const SecureKeyPtr noneKey = std::make_shared<Corvane::KxNoneSecureKey>();
};

TEST_F(Context, KeepsTheLatestKeyOfEachName) {
    EXPECT_EQ(context->getSecureKeys(), SecureKeys());

    // Both AES keys share one name, so `key` displaces `otherKey`, while "NONE" stays beside it.
    context->setSecureKey(otherKey)->setSecureKey(noneKey)->setSecureKey(key);
    // A null key leaves the registry as it is and still returns the context for chaining.
    EXPECT_EQ(context->setSecureKey(nullptr), context);

    EXPECT_EQ(context->getSecureKeys(), (SecureKeys{{"AES", key}, {"NONE", noneKey}}));
    EXPECT_EQ(context->getSecureKey("AES"), key);
    EXPECT_EQ(context->getSecureKey("aes"), nullptr);
}

TEST_F(Context, AKeyGivenForAReplyTakesThePlaceOfTheWholeRegistry) {
    context->setSecureKey(otherKey);
    // The registry holds only the wrong AES key here, so "rider" must come from the key that was
    // passed.
    EXPECT_EQ(tokenOf(context->createResponseBody(tokenPath, tokenReply, key)), "rider");

    context->setSecureKey(key);
    // A null argument falls back to the registry.
    EXPECT_EQ(tokenOf(context->createResponseBody(tokenPath, tokenReply, nullptr)), "rider");
    // The registry could decrypt this token, but a given key rules it out, so the field stays
    // absent.
    EXPECT_EQ(tokenOf(context->createResponseBody(tokenPath, tokenReply, noneKey)), std::nullopt);
}

TEST_F(Context, ContentAndKeyPlayNoPartInARequest) {
    const char* path = "/tarnix/security/clientlogin";
    const BodyPtr body = context->createRequestBody(path, "<r><password>x</password></r>", key);
    dynamic_cast<postClientLogin&>(*body).loginname = "rider";

    EXPECT_EQ(dynamic_cast<postClientLogin&>(*body).password, std::nullopt);
    // `key` was passed but never registered, so the login name is encoded as an empty text instead
    // of "rider".
    EXPECT_THAT(body->encode().value(), testing::HasSubstr("<loginname><![CDATA[]]>"));
}

TEST_F(Context, ReadsRepliesWithThePairItWasGiven) {
    context->setVisitablePair(std::make_shared<Corvane::KxJsonVisitablePair>());
    EXPECT_TRUE(context->createResponseBody(tokenPath, R"({"retcode": 0})")->successful());
}

TEST_F(Context, APathThatIsNotExactlyKnownYieldsAPlainBody) {
    for (const char* path : {"", "/tarnix/manager/submitmail", "/tarnix/manager/sysinfo/",
                             "/tarnix/manager/sysinfo?a=1", " /tarnix/manager/sysinfo"}) {
        SCOPED_TRACE(path);
        const BodyPtr request = context->createRequestBody(path);
        const BodyPtr reply = context->createResponseBody(path, "<r><retcode>0</retcode></r>");

        EXPECT_EQ(request->encode(), std::nullopt);
        EXPECT_EQ(request->context(), context);
        EXPECT_EQ(reply->retcode(), std::nullopt);
        EXPECT_EQ(reply->context(), context);
    }
}

TEST_F(Context, LivesAsLongAsItsBodiesAndNoLonger) {
    // The temporary pointer to the context dies with this statement, so from here on the body
    // alone keeps the context alive.
    BodyPtr body = std::make_shared<TarnixWebAPIContext>()->createRequestBody(tokenPath);
    const std::weak_ptr owner = body->context();
    EXPECT_NE(body->encode(), std::nullopt);

    body.reset();
    EXPECT_TRUE(owner.expired());
}

TEST_F(Context, KeysMayBeReplacedWhileOtherThreadsUseThem) {
    Support::onThreads(4, [&](int) {
        for (int round = 0; round < 200; ++round) {
            // Every new key has the same bytes, so a reply can be decrypted whichever thread
            // registered last.
            context->setSecureKey(std::make_shared<KxAESSecureKey>("0123456789abcdef"));
            ASSERT_NE(context->getSecureKey("AES"), nullptr);
            ASSERT_NE(context->createRequestBody(tokenPath)->encode(), std::nullopt);
            ASSERT_EQ(tokenOf(context->createResponseBody(tokenPath, tokenReply)), "rider");
        }
    });
}

}  // namespace
}  // namespace Ryvelcore
