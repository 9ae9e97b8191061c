#include <Ryvelcore/platform/Text.h>

#include <unicode/brkiter.h>
#include <unicode/regex.h>
#include <unicode/utext.h>

#include <algorithm>
#include <memory>

namespace Ryvelcore::Text {
namespace {

/// In steps of ICU's matcher, as a rule a millisecond or less. A sound pattern needs less than one.
constexpr std::int32_t matchTimeLimit = 20;

/// The time limit covers neither compiling, where one set such as `[\S]` takes milliseconds, nor
/// the work within one turn of a loop. Both grow with the operators; plain alternatives are cheap.
bool isTooComplex(std::string_view pattern) {
    constexpr std::size_t mostBytes = 65'536;
    constexpr std::ptrdiff_t mostOperators = 400;
    const auto isOperator = [](char character) {
        return std::string_view(R"(\[({^$.*+?&-)").find(character) != std::string_view::npos;
    };
    return pattern.size() > mostBytes || std::ranges::count_if(pattern, isOperator) > mostOperators;
}

}  // namespace

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (auto end = text.find(separator); end != std::string_view::npos;
         end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

std::vector<std::size_t> characterOffsets(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::LocalUTextPointer bytes(
        utext_openUTF8(nullptr, text.data(), static_cast<std::int64_t>(text.size()), &status));
    const std::unique_ptr<icu::BreakIterator> boundaries(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) return {};
    boundaries->setText(bytes.getAlias(), status);

    std::vector<std::size_t> offsets;
    for (auto at = boundaries->first(); at != icu::BreakIterator::DONE; at = boundaries->next()) {
        offsets.push_back(static_cast<std::size_t>(at));
    }
    offsets.pop_back();  // The last boundary is the end of the text.
    return offsets;
}

bool beginsWithMatch(std::string_view text, std::string_view pattern) {
    if (isTooComplex(pattern)) return false;
    UErrorCode status = U_ZERO_ERROR;
    const auto characters = icu::UnicodeString::fromUTF8(text);
    icu::RegexMatcher matcher(icu::UnicodeString::fromUTF8(pattern), characters,
                              UREGEX_CASE_INSENSITIVE, status);
    matcher.setTimeLimit(matchTimeLimit, status);
    return matcher.lookingAt(status) && U_SUCCESS(status);
}

}  // namespace Ryvelcore::Text
