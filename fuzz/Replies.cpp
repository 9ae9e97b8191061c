// Any bytes as a reply, through both codecs. The input's last byte picks one of the paths.

#include <WebAPI/CorvaneVisit.h>
#include <fuzz/Fuzzer.h>
#include <tests/Ryvelcore/messages/samples/GatewayReplies.h>
#include <tests/Ryvelcore/messages/samples/MemberReplies.h>

namespace Fuzzer {
namespace {

using namespace Ryvelcore;
using namespace Ryvelcore::Samples;

void requireText(const OptionalText& value) {
    require(value && isUtf8(*value), "every field reads as UTF-8 text");
}

// Each sample field holds a pointer to a member, which is applied to the body at hand.
void requireTexts(const CorvaneBody& body, const std::vector<FieldValue>& fields) {
    for (const FieldValue& field : fields) requireText(body.*field.member);
}

template <class Codec>
void readReply(const ReplySample& sample, std::string_view content) {
    // Being static in a template, there is one context for each codec, kept from input to input.
    static const auto context = contextWithKeys();
    context->setVisitablePair(std::make_shared<Codec>());

    // There has to be a body even for bytes that the codec cannot read, as it is dereferenced at
    // once.
    const BodyPtr body = context->createResponseBody(sample.path, content);
    const CorvaneBody& reply = *body;
    // Applied to a reference, typeid gives the class of the object itself, not the declared base.
    require(sample.type == typeid(reply), "a reply has the class of its path");
    // Works one way only: valid UTF-8 may still be a failed reply.
    require(isUtf8(content) || !reply.successful(), "bytes that are not text are no success");
    requireText(reply.retcode());
    requireText(reply.retmsg());
    requireTexts(reply, sample.fields);
    // Samples without a list function have no entries to check.
    if (!sample.list) return;
    for (const BodyPtr& entry : sample.list(reply)) requireTexts(*entry, sample.entryFields);
}

}  // namespace

void tryInput(std::string_view input) {
    static const auto samples = joined(memberReplies, gatewayReplies);
    // Must come first, since back() is undefined on an empty view.
    if (input.empty()) return;
    // The cast keeps the index from going negative. With ten samples, the byte 0xFF would pick 255
    // % 10 = 5.
    const ReplySample& sample = samples[static_cast<unsigned char>(input.back()) % samples.size()];
    // The byte that picked the path is not part of the reply.
    input.remove_suffix(1);

    readReply<Corvane::KxXmlVisitablePair>(sample, input);
    readReply<Corvane::KxJsonVisitablePair>(sample, input);
}

}  // namespace Fuzzer
