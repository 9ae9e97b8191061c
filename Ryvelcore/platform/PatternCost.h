#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

/// What a pattern may cost in ICU, read from its text alone. What the reading has not read whole,
/// as ICU reads it, costs the worst; a charge is lower only for what it has read whole and ICU 72
/// was measured to take less for. So each figure lies above what ICU takes, whatever the shape.
namespace Ryvelcore::PatternCost {

struct Cost {
    /// The memory that its compile keeps: a set of characters and ranges alone at the most that
    /// such a set keeps; every other `[`, `\p`, `\P` and `\N` at the most that any set keeps; every
    /// byte at the most that a byte of anything keeps; and a pattern's own.
    std::size_t keptBytes;

    /// Whether a match may run for too long between two of ICU's looks at the time. ICU looks once
    /// every 10,000 saved states. After each it copies a frame that holds every group and loop, and
    /// runs one path of the pattern until the next save, which only its alternatives surely make.
    bool hasCostlySteps;

    /// The stack for a match. ICU takes a saved state back without a look at the time, and runs
    /// one path from it: so it holds as many as take no longer than the 10,000 saves between two
    /// looks, each through the longest path.
    std::int32_t stackBytes;
};

Cost costOf(std::string_view pattern);

}  // namespace Ryvelcore::PatternCost
