#pragma once

#include <chrono>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

/// ICU patterns that come from the network, in any letter case.
namespace Ryvelcore::Pattern {

enum class Outcome { Match, NoMatch, TooCostly };

/// One compile of a pattern, which is kept for as long as someone holds it.
class Compilation;

/// Has each pattern compiled, unless a kept compile of it exists, and returns at once with the
/// compiles of those that it handed over before `until`, in the order given. A dozen compile at a
/// time, on threads of their own, in the order asked; ICU cannot stop one, so one that is given up
/// goes on. A pattern that would take the kept compiles past 64 MiB is passed over until a later
/// call finds room for it.
std::vector<std::shared_ptr<Compilation>> compile(std::span<const std::string_view> patterns,
                                                  std::chrono::steady_clock::time_point until);

/// While it lives, the matches on its thread share three seconds for their waits for compiles, and
/// a fifth of a second more for matching, so that choosing among many rules ends in time. The rules
/// that find no time left are passed over, and not held against them.
class Choice {
public:
    Choice();
    ~Choice();
    Choice(const Choice&) = delete;
    Choice& operator=(const Choice&) = delete;

    const std::chrono::steady_clock::time_point end;  ///< Of the waits.

private:
    Choice* const outer_;
};

/// Whether the text begins with a match. A pattern that does not compile matches nothing. It takes
/// the kept compile, or starts one, and waits for it within the choice under way, else its own. A
/// compile that takes more than a second of its thread's time, or matches that were stopped after
/// 0.3 s of it in all, are given up for as long as the compile is kept.
Outcome matchAtStart(std::string_view pattern, std::string_view text);

}  // namespace Ryvelcore::Pattern
