/*
 * Pins down the JSON codec in both directions. The writer tests call the single callbacks and
 * compare the exact fragments that are joined into a document, while the reader tests parse whole
 * texts and query them by name. The reader never reports an error: a missing field, an unsuitable
 * type and a malformed document all give an empty string or an empty list.
 */
#include <WebAPI/codec/Json.h>

#include <gmock/gmock.h>

namespace Corvane {
namespace {

using namespace std::string_literals;
using enum KxVisitableObjectFieldType;
using testing::ElementsAre;
using testing::IsEmpty;

ReaderPtr read(std::string_view text) {
    return KxJsonVisitablePair().getVisitableSource(text);
}

/// The field "a" of each entry of the list "data".
std::vector<std::string> listedValues(std::string_view text) {
    std::vector<std::string> values;
    for (const ReaderPtr& entry : read(text)->getSubSource("data")) {
        values.push_back(entry->getValue("a"));
    }
    return values;
}

// The two numbers are the sibling's position, counted from 1, and the number of siblings. The
// comma depends on them alone: 1 of 2 gets one, 2 of 2 does not.
TEST(JsonWriter, BracketsAListAndPutsACommaAfterAllButTheLastSibling) {
    const KxJsonVisitableObject writer;

    EXPECT_EQ(writer.onObjectBegin(1, 2, "unwritten"), "{");
    EXPECT_EQ(writer.onObjectEnd(1, 2, "unwritten"), "} ,");
    EXPECT_EQ(writer.onObjectEnd(2, 2, "unwritten"), "} ");

    EXPECT_EQ(writer.onFieldBegin(Flat, 1, 2, "a"), R"("a":)");
    EXPECT_EQ(writer.onFieldBegin(Object, 1, 2, "a"), R"("a":)");
    EXPECT_EQ(writer.onFieldBegin(Array, 1, 2, "a"), R"("a":[)");

    EXPECT_EQ(writer.onFieldEnd(Flat, 1, 2, "a"), ",");
    EXPECT_EQ(writer.onFieldEnd(Flat, 2, 2, "a"), "");
    EXPECT_EQ(writer.onFieldEnd(Array, 1, 2, "a"), "],");
    EXPECT_EQ(writer.onFieldEnd(Array, 2, 2, "a"), "]");
}

TEST(JsonWriter, EscapesOnlyWhatAStringCannotHold) {
    const std::pair<std::string, const char*> cases[] = {
        {"", R"("")"},
        {"a\"b\\c", R"("a\"b\\c")"},
        {"\n\t\0\x1f"s, R"("\n\t\u0000\u001f")"},
        {"西湖 </>", R"("西湖 </>")"},
        {"not UTF-8: \xFF", "\"not UTF-8: \uFFFD\""},
    };
    for (const auto& [value, written] : cases) {
        EXPECT_EQ(KxJsonVisitableObject().onFieldValue(Flat, 1, 1, value), written);
    }
}

// Numbers keep their spelling, so "1.50" does not lose its zero and 24 digits are not rounded, as
// they would be after conversion to a double.
TEST(JsonReader, AStringReadsAsItsTextAndANumberOrBooleanAsItWasWritten) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"a": "\"\u897f\"\n"})", "\"西\"\n"},
        {R"({"a": 0})", "0"},
        {R"({"a": -0})", "-0"},
        {R"({"a": -12})", "-12"},
        {R"({"a": 1.50})", "1.50"},
        {R"({"a": 1E3})", "1E3"},
        {R"({"a": 123456789012345678901234})", "123456789012345678901234"},
        {R"({"a": true})", "true"},
        {R"({"a": false})", "false"},
        {R"({"a": null})", ""},
        {R"({"a": ["x"]})", ""},
        {R"({"b": {"a": "too deep"}})", ""},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(read(text)->getValue("a"), value) << text;
}

TEST(JsonReader, AListIsAnArrayOrTheMembersOfAnObject) {
    // The bare 5 still takes a place in the list, as an entry without fields. In the next line the
    // members keep their written order, z before y.
    EXPECT_THAT(listedValues(R"({"data": [{"a": 1}, 5, {"a": 2}]})"), ElementsAre("1", "", "2"));
    EXPECT_THAT(listedValues(R"({"data": {"z": {"a": 1}, "y": {"a": 2}}})"), ElementsAre("1", "2"));
    EXPECT_THAT(listedValues(R"({"data": "text"})"), IsEmpty());
    EXPECT_THAT(listedValues("{}"), IsEmpty());
}

TEST(JsonReader, WhatIsNotJsonReadsAsEmpty) {
    // Lacks nothing but the final brace, so each variant below has one fault after a perfectly
    // readable "a". The text must be rejected as a whole, not read up to the fault.
    const std::string unclosed = R"({"a": 1, "data": [{}])";
    for (const std::string& text : {""s, "<r/>"s, unclosed, unclosed + ",}", unclosed + "} x",
                                    unclosed + "}\0x"s, unclosed + ", \"b\": \"\xFF\"}"}) {
        EXPECT_EQ(read(text)->getValue("a"), "") << text;
        EXPECT_THAT(listedValues(text), IsEmpty()) << text;
    }
}

TEST(JsonReader, DeepNestingDoesNotOverflowTheStack) {
    // A parser that calls itself for each bracket would need 200,000 nested calls here. The text
    // is valid JSON, so "a" must still be found.
    const std::string nested = std::string(200'000, '[') + std::string(200'000, ']');
    EXPECT_EQ(read(R"({"a": 1, "b": )" + nested + "}")->getValue("a"), "1");
}

}  // namespace
}  // namespace Corvane
