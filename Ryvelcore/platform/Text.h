#pragma once

#include <string_view>
#include <vector>

namespace Ryvelcore::Text {

/// Every separator ends a piece, so there is always at least one, and pieces may be empty.
std::vector<std::string_view> split(std::string_view text, char separator);

/// The byte offset of each character as a reader sees them, that is of each grapheme cluster.
std::vector<std::size_t> characterOffsets(std::string_view text);

/// Whether the text begins with a match of the ICU pattern, in any letter case. False as well for
/// a pattern that does not compile, takes too long, or has hundreds of operators and so might.
bool beginsWithMatch(std::string_view text, std::string_view pattern);

}  // namespace Ryvelcore::Text
