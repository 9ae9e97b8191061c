/*
 * Cuts text into pieces and finds where its visible characters begin. Both functions work on the
 * caller's bytes, and the pieces are views that must not outlive them.
 */
#include <Ryvelcore/platform/Text.h>

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <memory>

namespace Ryvelcore::Text {

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    // With ',' the text "a,,b" gives "a", "" and "b"; an empty text gives one empty piece.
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
    // ICU counts positions in UTF-8 text in bytes, so no conversion is needed: "éa", with a
    // two-byte é, yields 0 and 2.
    const icu::LocalUTextPointer bytes(
        utext_openUTF8(nullptr, text.data(), static_cast<std::int64_t>(text.size()), &status));
    const std::unique_ptr<icu::BreakIterator> boundaries(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // A failure looks the same to the caller as an empty text.
    if (U_FAILURE(status)) return {};
    boundaries->setText(bytes.getAlias(), status);

    std::vector<std::size_t> offsets;
    for (auto at = boundaries->first(); at != icu::BreakIterator::DONE; at = boundaries->next()) {
        offsets.push_back(static_cast<std::size_t>(at));
    }
    offsets.pop_back();  // The last boundary is the end of the text.
    return offsets;
}

}  // namespace Ryvelcore::Text
