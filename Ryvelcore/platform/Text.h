#pragma once

#include <string_view>
#include <vector>

namespace Ryvelcore::Text {

/// Every separator ends a piece, so there is always at least one, and pieces may be empty.
std::vector<std::string_view> split(std::string_view text, char separator);

/// The byte offset of each character as a reader sees them, that is of each grapheme cluster.
std::vector<std::size_t> characterOffsets(std::string_view text);

}  // namespace Ryvelcore::Text
