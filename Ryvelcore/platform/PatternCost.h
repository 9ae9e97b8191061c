#pragma once

#include <cstddef>
#include <string_view>

/// What a pattern may cost in ICU, read from its text alone. Each figure lies above what ICU 72
/// was measured to take, so that it bounds every pattern, whatever its shape.
namespace Ryvelcore::PatternCost {

/// The memory that its compile keeps: a set of characters and ranges alone at the most that such a
/// set keeps; every `[` of another set, and every `\p` and `\P`, at the most that any set keeps;
/// every byte at the most that a byte of anything keeps; and a pattern's own.
std::size_t keptBytes(std::string_view pattern);

/// Whether a match may run for too long between two of ICU's looks at the time. ICU looks once
/// every 10,000 saved states. After each it copies a frame that holds every group and loop, and
/// runs one path of the pattern until the next save, which only its alternatives surely make.
bool hasCostlySteps(std::string_view pattern);

}  // namespace Ryvelcore::PatternCost
