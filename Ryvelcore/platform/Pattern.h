#pragma once

#include <string_view>

/// ICU patterns that come from the network.
namespace Ryvelcore::Pattern {

enum class Outcome { Match, NoMatch, TooCostly };

/// Whether the text begins with a match, in any letter case. A pattern that does not compile
/// matches nothing. Thousands of plain alternatives and ranges are not costly.
Outcome matchAtStart(std::string_view pattern, std::string_view text);

}  // namespace Ryvelcore::Pattern
