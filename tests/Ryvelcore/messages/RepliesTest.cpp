/*
 * Reads the literal XML of each reply sample through a context and compares the resulting object
 * field by field. The two expect helpers do the comparing: one for a reply that was read, with or
 * without keys, and one for content that could not be read. The tests keep two kinds of missing
 * value apart, nullopt and the empty string, and a change that swaps them fails here. The later
 * tests pin down lists, the sign of member information, and the work done for a list: one
 * decryption per field and one parse per document.
 */
#include <WebAPI/codec/Xml.h>
#include <tests/Ryvelcore/messages/samples/GatewayReplies.h>
#include <tests/Ryvelcore/messages/samples/GatewayRequests.h>
#include <tests/Ryvelcore/messages/samples/MemberReplies.h>
#include <tests/Ryvelcore/messages/samples/MemberRequests.h>

#include <gmock/gmock.h>
#include <pugixml.hpp>

#include <set>

namespace Ryvelcore::Samples {
namespace {

// Tells the helpers whether the context that read the reply had keys, and so whether encrypted
// fields can have a value.
enum Keys { WithKeys, WithoutKeys };

// Compares fields through pointers to members. For {orderid, "5005", Encrypted} it expects "5005"
// with keys and nullopt without; a Plain field is expected to hold its value in both cases.
void expectFields(const CorvaneBody& body, const std::vector<FieldValue>& fields, Keys keys) {
    for (const auto& [member, value, form] : fields) {
        const bool isReadable = form == Plain || keys == WithKeys;
        // Without keys the field has to be nullopt, neither the raw cipher text nor an empty
        // string.
        EXPECT_EQ(body.*member, isReadable ? OptionalText(value) : std::nullopt) << value;
    }
}

// Checks a reply that was read in full: its class, the code and message shared by the samples, its
// own fields, and the single entry of its list if it has one.
void expectReply(const CorvaneBody& reply, const ReplySample& sample, Keys keys) {
    SCOPED_TRACE(sample.path);
    // This has to stop the helper: the pointers to members in the sample belong to sample.type,
    // and applying them to an object of another class is undefined behaviour. typeid of the
    // reference gives the class made at run time. The assertion leaves only this helper, so the
    // caller's loop goes on to the next sample.
    ASSERT_EQ(sample.type, typeid(reply));
    EXPECT_TRUE(reply.successful());
    EXPECT_EQ(reply.retmsg(), "Done");
    // Only the key exchange reply carries a client id; in the others it must stay absent rather
    // than empty.
    const bool isKeyExchange = sample.type == typeid(retClientKey);
    EXPECT_EQ(reply.clientid(), isKeyExchange ? OptionalText("client-42") : std::nullopt);
    expectFields(reply, sample.fields, keys);
    // Samples of replies without a list leave this member unset.
    if (!sample.list) return;

    const std::vector<BodyPtr> entries = sample.list(reply);
    // Has to stop the helper as well, since front() of an empty vector is undefined.
    ASSERT_EQ(entries.size(), 1U);
    expectFields(*entries.front(), sample.entryFields, keys);
}

// The counterpart for unreadable content. The code, the message and the sample's own fields,
// encrypted ones included, must be present but empty, and a list must have no entries. An empty
// code also keeps such a reply from counting as successful.
void expectBlankReply(const CorvaneBody& reply, const ReplySample& sample) {
    ASSERT_EQ(sample.type, typeid(reply));
    EXPECT_EQ(reply.retcode(), "");
    EXPECT_EQ(reply.retmsg(), "");
    // The form of the field does not matter here: with nothing to decrypt, Encrypted and Plain
    // fields both come out as "".
    for (const FieldValue& field : sample.fields) EXPECT_EQ(reply.*field.member, "");
    EXPECT_TRUE(!sample.list || sample.list(reply).empty());
}

// Joins the samples of both groups and gives each test a fresh context with keys, so a test may
// replace the key without affecting the next one.
class Replies : public testing::Test {
protected:
    // Wraps the fields in a root element and reads them as the class that belongs to the path. A
    // Reply that does not match the path gives a null pointer, so callers must name the right
    // pair.
    template <class Reply>
    std::shared_ptr<Reply> read(std::string_view path, const std::string& fields) const {
        return std::dynamic_pointer_cast<Reply>(
            context->createResponseBody(path, "<r>" + fields + "</r>"));
    }

    const std::vector<ReplySample> samples = joined(memberReplies, gatewayReplies);
    const std::shared_ptr<TarnixWebAPIContext> context = contextWithKeys();
};

// A path that has a request sample but no reply sample, or the reverse, fails here, so a new
// message cannot be covered on one side only. Sets ignore order and repeated paths.
TEST_F(Replies, HaveSamplesForTheSamePathsAsTheRequests) {
    // Generic because request and reply samples are different types; it relies only on both having
    // a path.
    const auto pathsOf = [](const auto& list) {
        std::set<std::string> paths;
        for (const auto& sample : list) paths.insert(sample.path);
        return paths;
    };
    EXPECT_EQ(pathsOf(samples), pathsOf(joined(memberRequests, gatewayRequests)));
}

// The gateway samples carry a wrong sign and must still be read, unlike the member information
// further down, where a wrong sign discards everything.
TEST_F(Replies, EachIsReadFromItsLiteralXml) {
    for (const ReplySample& sample : samples) {
        // The temporary pointer lives until the end of the full expression, so the reference stays
        // valid while the helper runs.
        expectReply(*context->createResponseBody(sample.path, sample.xml), sample, WithKeys);
    }
}

// A key hands most plain texts back unchanged, so it is this test that tells the two forms apart.
TEST_F(Replies, WithoutKeysJustTheEncryptedFieldsStayAbsent) {
    // Made without contextWithKeys and given no key afterwards, so encrypted fields have nothing
    // to be read with.
    const auto keyless = std::make_shared<TarnixWebAPIContext>();
    for (const ReplySample& sample : samples) {
        expectReply(*keyless->createResponseBody(sample.path, sample.xml), sample, WithoutKeys);
    }
}

// Each sample is tried with no content, empty content, text that is not XML, and its own XML cut
// short.
TEST_F(Replies, UnreadableContentLeavesEveryFieldEmpty) {
    for (const ReplySample& sample : samples) {
        const std::string whole = sample.xml;
        // The last content lacks just the final ">". All fields before it are intact, yet none may
        // be taken over: a document is read as a whole or not at all.
        const OptionalText contents[] = {std::nullopt, "", "502 Bad Gateway",
                                         whole.substr(0, whole.size() - 1)};
        for (const OptionalText& content : contents) {
            SCOPED_TRACE(std::string(sample.path) + " from " + content.value_or("nothing"));
            expectBlankReply(*context->createResponseBody(sample.path, content), sample);
        }
    }
}

// The list comes from the elements under data alone. The count decrypts to "0" and the code is
// 107, yet both entries are there, and their differing element names, a and b, do not matter.
TEST_F(Replies, AListHoldsEveryEntryInOrderWhateverTheCountAndTheCodeSay) {
    const auto reply = read<retNetpointQuery>(
        "/tarvex/netpoints/query",
        "<data><a><name>西湖</name><retcode>0</retcode></a><b><name>武林门</name></b></data>"
        "<datacount>6l8SYCwGBNMCH3h//8kvSQ==</datacount><retcode>107</retcode>");

    const auto stations = reply->getNetpointBaseInfo();
    // The count is kept as it was sent, not corrected to the number of entries.
    EXPECT_EQ(reply->datacount, "0");
    ASSERT_EQ(stations.size(), 2U);
    // The names were sent in clear although the field is an encrypted one, and the key hands them
    // back unchanged.
    EXPECT_EQ(stations[0]->name, "西湖");
    EXPECT_EQ(stations[1]->name, "武林门");
    // With a key present, an element that is missing from the entry gives an empty field rather
    // than an absent one.
    EXPECT_EQ(stations[0]->address, "");
    // The first entry does contain a retcode of 0, but an entry takes over only its own fields, so
    // the base field stays absent.
    EXPECT_EQ(stations[0]->retcode(), std::nullopt);
    // Entries are not bound to the context that read them.
    EXPECT_EQ(stations[0]->context(), nullptr);
}

// The sign is compared with one made over the cipher texts as sent, not over the decrypted values,
// and upper and lower case differ. No sign, a blank one or the word NULL counts as unsigned, and
// the reply is read.
TEST_F(Replies, MemberInformationWithAWrongSignIsNotReadAtAll) {
    const std::string fields =
        "<retcode>0</retcode>"
        "<loginname>2PLo6hOuecdovKynjLb5Xg==</loginname><phone>G8rNQFwk/rv8OHqsYG4pqg==</phone>";
    const struct {
        const char* kind;
        const char* sign;
        bool isValid;
    } cases[] = {
        {"over the cipher texts", "<sign>96f4e5234c00f59b91768c5b14e39629</sign>", true},
        {"missing", "", true},
        {"blank", "<sign> </sign>", true},
        {"null", "<sign>NULL</sign>", true},
        {"in upper case", "<sign>96F4E5234C00F59B91768C5B14E39629</sign>", false},
        {"over the plain texts", "<sign>e2ccdb27bac418488f54c2281f491908</sign>", false},
    };
    for (const auto& [kind, sign, isValid] : cases) {
        SCOPED_TRACE(kind);
        // The cases share the same fields and differ only in the sign appended to them, so any
        // difference in the result is due to the sign.
        const auto reply = read<retGetMemberInfo>("/tarnix/member/getmemberinfo", fields + sign);
        EXPECT_EQ(reply->isValid(), isValid);
        // After a wrong sign even the code is nullopt, whereas unreadable content leaves it as "".
        // The two failures can thus be told apart.
        EXPECT_EQ(reply->retcode(), isValid ? OptionalText("0") : std::nullopt);
        EXPECT_EQ(reply->loginname, isValid ? OptionalText("rider") : std::nullopt);
    }
}

// Builds a reply with the given number of stations, each having just a name, and with neither a
// code nor a count. It suits the tests that measure work, where the values themselves do not
// matter.
std::string stationList(std::size_t count) {
    std::string list = "<r><data>";
    for (std::size_t station = 0; station < count; ++station) list += "<s><name>西湖</name></s>";
    return list + "</data></r>";
}

/// Notes for each field how many registries hold it.
struct WatchingKey : Corvane::KxAESSecureKey, std::enable_shared_from_this<WatchingKey> {
    // Built on the shared sample key text, so apart from taking notes it decrypts like a normal
    // AES key.
    WatchingKey() : KxAESSecureKey(aesKeyText) {}

    // Notes the number of shared owners before decrypting. weak_from_this adds no owner, so taking
    // the note does not change the number.
    std::string decrypt(OptionalView text) const override {
        holders.push_back(weak_from_this().use_count());
        return KxAESSecureKey::decrypt(text);
    }

    // Mutable because decrypt is const in the base class.
    mutable std::vector<long> holders;
};

TEST_F(Replies, AListDecryptsEachFieldOnceWithTheRegistryOfTheReply) {
    // The key must be owned by a shared_ptr from the start, or weak_from_this would be empty and
    // each note would be 0.
    const auto key = std::make_shared<WatchingKey>();
    context->setSecureKey(key);

    // The reply is dropped at once, so the notes show that its fields and entries are decrypted
    // while it is being created, not when they are asked for.
    context->createResponseBody("/tarvex/netpoints/nearstationstatus", stationList(100));

    // That makes 1 + 100 * 10 = 1001 calls. Elements missing from the XML count too: the list has
    // no datacount, and each station has one of its ten fields. The assertion also guards front()
    // below against an empty vector.
    ASSERT_EQ(key->holders.size(), 1 + 100 * 10U) << "the count, and ten fields a station";
    // If entries got a registry of their own holding the key, the number of owners would rise
    // while they are read. Equal notes from first to last rule that out.
    EXPECT_THAT(key->holders, testing::Each(key->holders.front()));
}

// Measures parsing by the memory pugixml asks for: first for one bare parse, then for a whole
// reply made from the same text.
TEST_F(Replies, AListIsParsedOnceAndItsEntriesShareTheDocument) {
    // Static so that the lambda can use it without a capture; only a lambda without captures
    // converts to the plain function pointer that pugixml takes.
    static std::size_t documentBytes = 0;
    const auto countingMalloc = [](std::size_t size) {
        documentBytes += size;
        return std::malloc(size);
    };
    // The setting is global to pugixml and outlives this test. It still forwards to malloc and
    // free, so later tests allocate as before.
    pugi::set_memory_management_functions(countingMalloc, std::free);
    const std::string list = stationList(100);
    Corvane::KxXmlVisitablePair().getVisitableSource(list);
    // Takes the first figure and resets the counter in one step, so the second measurement starts
    // from zero.
    const std::size_t bytesOfOneParse = std::exchange(documentBytes, 0);
    // A figure of zero means that the parse did not go through the functions set here, and
    // comparing zero with zero would prove nothing.
    if (bytesOfOneParse == 0) GTEST_SKIP() << "the library has an XML parser of its own linked in";

    context->createResponseBody("/tarvex/netpoints/nearstationstatus", list);

    // A second parse, or a copy of the document for each of the 100 entries, would ask pugixml for
    // more memory than the single parse did.
    EXPECT_EQ(documentBytes, bytesOfOneParse);
}

}  // namespace
}  // namespace Ryvelcore::Samples
