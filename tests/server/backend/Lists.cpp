/*
 * Wraps entries in a reply together with their number, either all of them or one page.
 */
#include <tests/server/backend/Lists.h>
#include <tests/server/wire/Refusal.h>

#include <charconv>

namespace StandIn {
namespace {

// The whole text must be a number that fits: "", "-1", "5x" and an overflowing value are all
// refused.
size_t toCount(const std::string& text) {
    size_t count = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, count);
    if (error != std::errc{} || stop != end) throw Refusal{Code::malformed, "not a count: " + text};
    return count;
}

}  // namespace

Reply listOf(std::vector<Fields> entries) {
    // The size is read before the move, as initializers run in order.
    return {.fields = {{"datacount", std::to_string(entries.size())}},
            .entries = std::move(entries)};
}

Reply pageOf(const std::vector<Fields>& entries, const std::string& start,
             const std::string& limit) {
    const size_t size = toCount(limit);
    std::vector<Fields> page;
    // Of five entries, start "3" and limit "10" give the last two, and datacount is "2". A start
    // past the end gives an empty page.
    for (size_t index = toCount(start); index < entries.size() && page.size() < size; ++index) {
        page.push_back(entries[index]);
    }
    return listOf(std::move(page));
}

}  // namespace StandIn
