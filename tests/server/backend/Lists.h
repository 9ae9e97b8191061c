#pragma once

#include <tests/server/Messages.h>

namespace StandIn {

/// A reply with all of `entries` and their count.
Reply listOf(std::vector<Fields> entries);

/// A reply with at most `limit` entries from index `start` on. Refuses texts that are not counts.
Reply pageOf(const std::vector<Fields>& entries, const std::string& start,
             const std::string& limit);

}  // namespace StandIn
