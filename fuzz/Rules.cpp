// An access point's rule is charged at least what ICU keeps for it, and a rule that the reading
// lets through looks at the time often enough while it fails to match. A rule is a prefix, a body
// repeated and a suffix, so that what a body hides from the reading shows in what each copy adds.

#include <Ryvelcore/platform/PatternCost.h>
#include <fuzz/Fuzzer.h>

#include <unicode/regex.h>
#include <unicode/uclean.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Fuzzer {
namespace {

using namespace std::chrono_literals;

/// What ICU holds of the heap, each block with glibc's header and rounding.
std::atomic<std::size_t> heldByIcu = 0;

constexpr std::size_t header = alignof(std::max_align_t);  // Keeps malloc's alignment.

std::size_t chunkOf(std::size_t bytes) {
    return std::max<std::size_t>(32, (bytes + 8 + 15) & ~std::size_t{15});
}

std::size_t sizeOf(const char* block) {
    std::size_t bytes = 0;
    std::memcpy(&bytes, block, sizeof bytes);
    return bytes;
}

char* noted(char* block, std::size_t bytes) {
    if (!block) return nullptr;
    std::memcpy(block, &bytes, sizeof bytes);
    heldByIcu += chunkOf(bytes);
    return block + header;
}

void* allocate(const void* /*context*/, std::size_t bytes) {
    return noted(static_cast<char*>(std::malloc(header + bytes)), bytes);
}

void* reallocate(const void* /*context*/, void* memory, std::size_t bytes) {
    if (!memory) return allocate(nullptr, bytes);
    char* block = static_cast<char*>(memory) - header;
    const std::size_t before = sizeOf(block);
    char* moved = static_cast<char*>(std::realloc(block, header + bytes));
    if (!moved) return nullptr;
    heldByIcu -= chunkOf(before);
    return noted(moved, bytes);
}

void release(const void* /*context*/, void* memory) {
    if (!memory) return;
    char* block = static_cast<char*>(memory) - header;
    heldByIcu -= chunkOf(sizeOf(block));
    std::free(block);
}

// Before ICU's first use, so that every block that ICU frees is one of these.
[[maybe_unused]] const bool isCounting = [] {
    UErrorCode status = U_ZERO_ERROR;
    u_setMemoryFunctions(nullptr, allocate, reallocate, release, &status);
    return true;
}();

// libFuzzer takes each of these for a branch: an input that sets one that no input has set, or to
// a higher power of two, is kept. They lead it towards rules that come nearer to breaking a rule,
// and that ICU reads further, which it cannot see in ICU's own code.
constexpr std::size_t nearnessSteps = 10;
constexpr std::size_t refusalPlaces = 64;
constexpr std::size_t refusalKinds = 32;
__attribute__((section("__libfuzzer_extra_counters")))
std::array<std::uint8_t, 3 * nearnessSteps + refusalKinds * refusalPlaces>
    ways{};

/// Notes how near the measure comes to its bound, in eighths, for one of the three bounds.
void noteNearness(std::size_t bound, double fraction) {
    const double eighths = std::clamp(fraction * 8, 0.0, static_cast<double>(nearnessSteps - 1));
    ++ways.at(bound * nearnessSteps + static_cast<std::size_t>(eighths));
}

/// Notes why ICU refused the rule, and how far into it.
void noteRefusal(UErrorCode status, const UParseError& error) {
    const auto kind = static_cast<std::size_t>(status) % refusalKinds;
    const auto place =
        std::min(static_cast<std::size_t>(std::max(error.offset, 0)), refusalPlaces - 1);
    ++ways.at(3 * nearnessSteps + kind * refusalPlaces + place);
}

struct Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
    std::size_t kept = 0;
};

/// As the library compiles a rule, with what ICU keeps for it; nothing if it does not compile.
std::optional<Compiled> compile(const std::string& rule) {
    const std::size_t before = heldByIcu;
    UErrorCode status = U_ZERO_ERROR;
    UParseError error{};
    std::unique_ptr<icu::RegexPattern> pattern(icu::RegexPattern::compile(
        icu::UnicodeString::fromUTF8(rule), UREGEX_CASE_INSENSITIVE, error, status));
    if (U_FAILURE(status)) {
        noteRefusal(status, error);
        return std::nullopt;
    }
    return Compiled{std::move(pattern), heldByIcu - before};
}

std::chrono::nanoseconds threadTime() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

// The library stops a match at its first look at the time after 0.3 s of its thread's time, and
// promises that it ends within 0.5 s.
constexpr auto mostMatchTime = 300ms;
constexpr auto mostBetweenLooks = 200ms;

struct Looks {
    std::chrono::nanoseconds start = threadTime();
    std::chrono::nanoseconds last = start;
    std::chrono::nanoseconds longestGap{};
};

UBool look(const void* context, std::int32_t /*steps*/) {
    auto& looks = *static_cast<Looks*>(const_cast<void*>(context));
    const std::chrono::nanoseconds now = threadTime();
    looks.longestGap = std::max(looks.longestGap, now - looks.last);
    looks.last = now;
    return static_cast<UBool>(now - looks.start < mostMatchTime);
}

/// The longest that a match of the text runs between two of ICU's looks at the time, on a stack
/// of the size that the library gives it.
std::chrono::nanoseconds longestGapOf(const icu::RegexPattern& pattern, std::int32_t stackBytes,
                                      std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const auto characters = icu::UnicodeString::fromUTF8(text);
    const std::unique_ptr<icu::RegexMatcher> matcher(pattern.matcher(characters, status));
    Looks looks;
    if (U_SUCCESS(status)) matcher->setStackLimit(stackBytes, status);
    if (U_SUCCESS(status)) matcher->setMatchCallback(look, &looks, status);
    if (U_SUCCESS(status)) matcher->lookingAt(status);
    return std::max(looks.longestGap, threadTime() - looks.last);
}

/// The rule of the body repeated so often, between its prefix and its suffix.
struct Rule {
    std::string_view prefix;
    std::string_view body;
    std::string_view suffix;

    std::string times(std::size_t copies) const {
        std::string rule(prefix);
        for (std::size_t copy = 0; copy < copies; ++copy) rule += body;
        return rule += suffix;
    }

    std::size_t bytes(std::size_t copies) const {
        return prefix.size() + copies * body.size() + suffix.size();
    }
};

// A few thousand bytes show a body's cost, and compile quickly. What the copies beyond a few add
// leaves out what a pattern keeps once, such as the characters at which a match may begin.
constexpr std::size_t mostBodiesBytes = 2048;
constexpr std::size_t fewCopies = 4;
constexpr std::size_t leastCopies = 32;

// Nor is what ICU rounds up a cost of the copies: a buffer that doubles may hold twice what it
// needs, and one that grows once added 1.8 KB for 28 bytes of copies. Where the copies add 1 KiB
// and twice the text of the rule with few copies, it stays below what they are charged: up to 0.89
// of it, for copies of `x{0,9}` behind a prefix of them, where ICU keeps the most for each byte.
constexpr std::size_t leastComparedBytes = 1024;

/// The fewest copies of a body whose cost can be told from what ICU rounds up.
std::size_t leastComparedCopies(const Rule& rule) {
    const std::size_t added = std::max(leastComparedBytes, 2 * rule.bytes(fewCopies));
    return fewCopies + (added + rule.body.size() - 1) / rule.body.size();
}

/// The first byte tells how often the body repeats, up to 2 KiB of copies but never fewer than can
/// be compared, and two zero bytes part the three pieces.
std::pair<Rule, std::size_t> ruleOf(std::string_view input) {
    const std::size_t copies =
        leastCopies + (input.empty() ? 0 : 16 * static_cast<unsigned char>(input[0]));
    input.remove_prefix(std::min<std::size_t>(input.size(), 1));
    const auto piece = [&input] {
        const std::string_view piece = input.substr(0, input.find('\0'));
        input.remove_prefix(std::min(input.size(), piece.size() + 1));
        return piece;
    };
    const std::string_view prefix = piece();
    const Rule rule{prefix, piece().substr(0, mostBodiesBytes / leastCopies), input};
    if (rule.body.empty()) return {rule, fewCopies};
    const std::size_t mostCopies = mostBodiesBytes / rule.body.size();
    return {rule, std::max(std::min(copies, mostCopies), leastComparedCopies(rule))};
}

/// Ends the run with a finding, and its figures, where the measure lies above its bound.
template <typename Measure>
void requireAtMost(Measure measured, Measure bound, std::string_view rule) {
    if (measured > bound) std::cerr << "Measured " << measured << ", against " << bound << '\n';
    require(measured <= bound, rule);
}

void checkCharge(const Rule& rule, std::size_t copies) {
    const std::string few = rule.times(fewCopies);
    const std::string many = rule.times(copies);
    if (!compile(few)) return;  // Its first compile makes what ICU shares between rules.
    const std::optional<Compiled> ofFew = compile(few);
    const std::optional<Compiled> ofMany = compile(many);
    if (!ofFew || !ofMany) return;
    const Ryvelcore::PatternCost::Cost cost = Ryvelcore::PatternCost::costOf(many);
    const std::size_t charge = cost.keptBytes;
    noteNearness(0, static_cast<double>(ofMany->kept) / static_cast<double>(charge));
    requireAtMost(ofMany->kept, charge, "a rule is charged at least what ICU keeps for it");

    if (!rule.body.empty()) {
        const std::size_t addedCharge = charge - Ryvelcore::PatternCost::costOf(few).keptBytes;
        const std::size_t added = ofMany->kept - std::min(ofMany->kept, ofFew->kept);
        noteNearness(1, static_cast<double>(added) / static_cast<double>(addedCharge));
        requireAtMost(added, addedCharge,
                      "the copies of a body are charged what ICU keeps for them");
    }

    if (cost.hasCostlySteps) return;
    for (const std::string_view text :
         {"1111111111111111111111111111111111111111", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}) {
        const std::chrono::nanoseconds gap = longestGapOf(*ofMany->pattern, cost.stackBytes, text);
        noteNearness(2, std::chrono::duration<double>(gap) / mostBetweenLooks);
        requireAtMost(std::chrono::nanoseconds(gap), std::chrono::nanoseconds(mostBetweenLooks),
                      "a rule that is let through looks at the time often enough while it matches");
    }
}

}  // namespace

void tryInput(std::string_view input) {
    const auto [rule, copies] = ruleOf(input);
    checkCharge(rule, copies);
}

}  // namespace Fuzzer
