/*
 * Fills each request sample's fields into the object that a context makes for its path and
 * compares the encoded text with the sample's literal XML. The same samples also check that
 * request and reply agree on the server mode, and that the JSON writer gives valid JSON. Two tests
 * with texts of their own cover fields that were never set and plain values with special
 * characters.
 */
#include <WebAPI/codec/Json.h>
#include <tests/Ryvelcore/messages/samples/GatewayRequests.h>
#include <tests/Ryvelcore/messages/samples/MemberRequests.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Ryvelcore::Samples {
namespace {

// Holds the samples of both groups and a context with keys, new for each test, so that one test
// can switch the context to JSON without touching the others.
class Requests : public testing::Test {
protected:
    /// Every request gets the client id, and a token where its mode asks for one: each must write
    /// only what its server expects.
    BodyPtr filled(const RequestSample& sample) const {
        // The class is chosen by the path alone, as it is for the program's own requests, and
        // compared with the sample below.
        const BodyPtr body = context->createRequestBody(sample.path);
        const CorvaneBody& made = *body;
        // Must come before the fields are set: the pointers to members fit only sample.type, and
        // using them on another class is undefined behaviour. It throws because gtest's fatal
        // assertions need a function that returns void.
        if (sample.type != typeid(made))
            throw std::logic_error(std::string("wrong class: ") + sample.path);
        for (const FieldValue& field : sample.fields) *body.*field.member = field.value;
        // Set even on requests that have no such element. None of the gateway samples shows
        // client-42 in its XML, so writing it where it does not belong fails the comparison.
        body->setClientid("client-42");
        // Without this condition /tarvex/business/cityinfo would go wrong: it writes an
        // accessToken element, but its mode asks for no token and the sample expects the element
        // to be empty.
        if (body->checkAccessToken()) body->setAccessToken("token-77");
        return body;
    }

    const std::vector<RequestSample> samples = joined(memberRequests, gatewayRequests);
    const std::shared_ptr<TarnixWebAPIContext> context = contextWithKeys();
};

// An exact comparison, so the root name, the order of elements, the cipher texts and the sign are
// all fixed. A request that does not encode makes value() throw, which fails the test too.
TEST_F(Requests, EachIsWrittenAsItsLiteralXml) {
    for (const RequestSample& sample : samples) {
        EXPECT_EQ(filled(sample)->encode().value(), sample.xml);
    }
}

// Both sides are compared with the mode in the sample rather than with each other, so a mistake
// made in both is still noticed. The reply is created without content, as its mode does not depend
// on any.
TEST_F(Requests, EachSharesItsServerModeWithItsReply) {
    for (const RequestSample& sample : samples) {
        SCOPED_TRACE(sample.path);
        EXPECT_EQ(context->createRequestBody(sample.path)->serverMode(), sample.mode);
        EXPECT_EQ(context->createResponseBody(sample.path)->serverMode(), sample.mode);
    }
}

// Checks only that the text parses as JSON, not what it says. It would catch a comma too many or
// an unescaped quote in any of the requests.
TEST_F(Requests, EachIsValidJsonThroughTheJsonPair) {
    context->setVisitablePair(std::make_shared<Corvane::KxJsonVisitablePair>());
    for (const RequestSample& sample : samples) {
        const std::string json = filled(sample)->encode().value();
        EXPECT_TRUE(nlohmann::json::accept(json)) << json;
    }
}

// No field is set here. The elements are still written, each with empty CDATA, and the context's
// keys turn none of them into a cipher text. The sign is present as well, over the empty values.
TEST_F(Requests, AnAbsentFieldIsWrittenAndSignedAsEmpty) {
    EXPECT_EQ(context->createRequestBody("/tarnix/member/register")->encode(),
              "<postUserReg>"
              "<clientid><![CDATA[]]></clientid>"
              "<phone><![CDATA[]]></phone>"
              "<password><![CDATA[]]></password>"
              "<checkcode><![CDATA[]]></checkcode>"
              "<sign><![CDATA[3281889bbe7d00fd2dede92973bb28b6]]></sign>"
              "</postUserReg>");
}

// The token contains characters that XML would otherwise need escaped, but inside CDATA they stand
// as they are. The text "null" is a value like any other here and is not turned into an empty
// field.
TEST_F(Requests, APlainFieldIsWrittenAndSignedUnchanged) {
    // Created directly instead of through a path, so it has to be given the context by hand;
    // without one, encode() has no writer and gives no text.
    PostSetBizStatus request;
    request.setContext(context);
    request.setAccessToken("a&b=<c>");
    request.bizStatus = "null";

    EXPECT_EQ(request.encode(),
              "<PostSetBizStatus>"
              "<accessToken><![CDATA[a&b=<c>]]></accessToken>"
              "<bizStatus><![CDATA[null]]></bizStatus>"
              "<sign><![CDATA[45739d99d7662c2e810f21b78058a34c]]></sign>"
              "</PostSetBizStatus>");
}

}  // namespace
}  // namespace Ryvelcore::Samples
