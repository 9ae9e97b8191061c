/*
 * Pins down the XML codec: how values are wrapped for writing and what is read back from sound,
 * odd and broken documents. Written values go into CDATA sections, and the reader joins text,
 * sections and character references into one value. As with a missing field, a malformed document
 * reads as empty, so the tests for faults place valid fields ahead of the fault to show that no
 * partial result leaks out.
 */
#include <WebAPI/codec/Xml.h>
#include <tests/support/Files.h>
#include <tests/support/Sandbox.h>

#include <gmock/gmock.h>

namespace Corvane {
namespace {

using namespace std::string_literals;
using testing::IsEmpty;

ReaderPtr read(std::string_view text) {
    return KxXmlVisitablePair().getVisitableSource(text);
}

std::string written(std::string_view value) {
    return KxXmlVisitableObject().onFieldValue(KxVisitableObjectFieldType::Flat, 1, 1, value);
}

TEST(XmlWriter, EscapesNothingButTheEndOfASection) {
    EXPECT_EQ(written(""), "<![CDATA[]]>");
    EXPECT_EQ(written(" <a> & \"b\"\n"), "<![CDATA[ <a> & \"b\"\n]]>");
    // The sequence "]]>" would close the section early. It is split after "]]", and the ">" opens
    // a second section, so a reader that joins both gets the original value.
    EXPECT_EQ(written("a]]>b"), "<![CDATA[a]]]]><![CDATA[>b]]>");
}

TEST(XmlWriter, AnyValueReadsBackUnchanged) {
    for (const char* value : {"]]>", "]]>]]>", "]]]>", "a]]", "]]></a><a>forged", "<![CDATA[",
                              "&amp;", " one\r\ntwo ", "西湖"}) {
        EXPECT_EQ(read("<r><a>" + written(value) + "</a></r>")->getValue("a"), value);
    }
}

// References are decoded only when complete and outside a section: "&#65;" gives A, whereas "&#;"
// and "&#0 " without a semicolon stay as written. The text is taken as UTF-8 even where the
// declaration names GBK.
TEST(XmlReader, AValueIsAllTheTextOfTheFirstDirectChildOfItsName) {
    const struct {
        const char* document;
        const char* value;
    } cases[] = {
        {"<r><a>plain</a></r>", "plain"},
        {"<r><a>one<![CDATA[<two>]]>three<!-- skipped -->four</a></r>", "one<two>threefour"},
        {"<r><a> <![CDATA[untrimmed]]>\n</a></r>", " untrimmed\n"},
        {"<r><a>&lt;&amp;&#65;&#x897F;</a></r>", "<&A西"},
        {"<r><a>&#0000000000065;&#x10FFFF;</a></r>", "A\U0010FFFF"},
        {"<r><a>R&D &#; &#0 &#x;</a></r>", "R&D &#; &#0 &#x;"},
        {"<r><!-- &#0; --><a><![CDATA[&#0;]]>&amp;#0;</a></r>", "&#0;&#0;"},
        {"<r><a>own<b>nested</b></a></r>", "own"},
        {"<r><a>first</a><a>second</a></r>", "first"},
        {"\xEF\xBB\xBF<?xml version='1.0'?>\n<any id='1'><a id='2'>x</a></any>\n", "x"},
        {"<?xml version='1.0' encoding='GBK'?><r><a>西湖</a></r>", "西湖"},
        {"<r><a/></r>", ""},
        {"<r><A>other case</A></r>", ""},
        {"<r><b><a>too deep</a></b></r>", ""},
        {"<a>the root itself</a>", ""},
    };
    for (const auto& [document, value] : cases) {
        EXPECT_EQ(read(document)->getValue("a"), value) << document;
    }
}

TEST(XmlReader, ListEntriesComeInOrderAndOutliveTheirReader) {
    const char* document =
        "<r><data>\n"
        "  <x><a>1</a></x> stray text\n"
        "  <y><a>2</a><inner><z><a>3</a></z></inner></y>\n"
        "</data></r>";

    // The reader is a temporary that is gone after this statement, so the entries must keep alive
    // whatever they need of the document.
    const auto entries = read(document)->getSubSource("data");

    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0]->getValue("a"), "1");
    EXPECT_EQ(entries[1]->getValue("a"), "2");
    EXPECT_EQ(entries[1]->getSubSource("inner").at(0)->getValue("a"), "3");
    // This element exists but holds only text. Just child elements become entries, which is also
    // why the stray text in the list above was skipped.
    EXPECT_THAT(entries[1]->getSubSource("a"), IsEmpty());
    EXPECT_THAT(entries[1]->getSubSource("missing"), IsEmpty());
}

TEST(XmlReader, AMalformedDocumentReadsAsEmpty) {
    // Both the value and the list would be found if reading stopped at the fault, since they come
    // before it in nearly every case.
    const std::string fields = "<a>1</a><data><e/></data>";
    const std::string sound = "<r>" + fields + "</r>";
    // The overflowing reference is 2^32 + 48: cut to 32 bits it would pass as 48, the digit 0. The
    // zero references matter because a zero character could end the text early and turn "0&#0;103"
    // into "0".
    const std::pair<const char*, std::string> cases[] = {
        {"not XML", "502 Bad Gateway"},
        {"a second root", sound + "<r/>"},
        {"text before the root", "x" + sound},
        {"text after the root", sound + "x"},
        {"a zero byte", sound + "\0"s},
        {"mismatched tags", "<r>" + fields + "</s>"},
        {"invalid UTF-8", "<r>" + fields + "<b>\xC3</b></r>"},
        {"a reference to half a character", "<r>" + fields + "<b>&#xD800;</b></r>"},
        {"a reference to zero", "<r>" + fields + "<b>0&#0;103</b></r>"},
        {"the same in an attribute", "<r>" + fields + "<b c='&#x00;'/></r>"},
        {"a reference beyond Unicode", "<r>" + fields + "<b>&#x110000;</b></r>"},
        {"a reference that overflows", "<r>" + fields + "<b>&#4294967344;</b></r>"},
    };
    for (const auto& [fault, document] : cases) {
        EXPECT_EQ(read(document)->getValue("a"), "") << fault;
        EXPECT_THAT(read(document)->getSubSource("data"), IsEmpty()) << fault;
    }
}

TEST(XmlReader, ADocumentCutAnywhereReadsAsEmpty) {
    const std::string whole = "<r><a>1</a><b c='d'><![CDATA[x]]></b><!-- e --></r>";
    ASSERT_EQ(read(whole)->getValue("a"), "1");
    // Tries each shorter length from the empty text up to the one that lacks only the final ">",
    // so cuts inside tags, the section and the comment are all covered.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        EXPECT_EQ(read(whole.substr(0, size))->getValue("a"), "") << whole.substr(0, size);
    }
}

TEST(XmlReader, EntitiesAreNeitherExpandedNorFetched) {
    const auto file = Support::home() / "private.txt";
    // The file really exists, so a parser that resolved the external entity would return
    // "fetched". Both references must come back as they were written.
    Support::writeFile(file, "fetched");

    const ReaderPtr reader =
        read("<!DOCTYPE r [<!ENTITY inner 'expanded'><!ENTITY outer SYSTEM 'file://" +
             file.string() + "'>]><r><a>&inner;</a><b>&outer;</b></r>");

    EXPECT_EQ(reader->getValue("a"), "&inner;");
    EXPECT_EQ(reader->getValue("b"), "&outer;");
}

TEST(XmlReader, DeepNestingDoesNotOverflowTheStack) {
    constexpr int depth = 200'000;
    // The reference "&#49;" stands for the digit 1, so the handling of references has to cope with
    // the 200,000 nested elements as well.
    std::string document = "<r><a>&#49;</a>";
    for (int level = 0; level < depth; ++level) document += "<b>";
    for (int level = 0; level < depth; ++level) document += "</b>";

    EXPECT_EQ(read(document + "</r>")->getValue("a"), "1");
}

}  // namespace
}  // namespace Corvane
