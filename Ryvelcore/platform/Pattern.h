#pragma once

#include <memory>
#include <string_view>

/// ICU patterns that come from the network, in any letter case.
namespace Ryvelcore::Pattern {

enum class Outcome { Match, NoMatch, TooCostly };

/// One compile of a pattern, which is kept for as long as someone holds it.
class Compilation;

/// Starts compiling the pattern on a thread of its own, unless a kept compile of it exists, and
/// returns at once. ICU cannot stop a compile: one that is given up goes on, and is then dropped.
std::shared_ptr<Compilation> compile(std::string_view pattern);

/// Whether the text begins with a match. A pattern that does not compile matches nothing. Takes the
/// kept compile, or starts one, and waits for it for at most a second of its thread's time; on the
/// clock, until three seconds after its start or for 0.2 s, whichever ends later.
Outcome matchAtStart(std::string_view pattern, std::string_view text);

}  // namespace Ryvelcore::Pattern
