#include <Ryvelcore/platform/Pattern.h>

#include <unicode/regex.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <utility>
#include <vector>

namespace Ryvelcore::Pattern {
namespace {

using namespace std::chrono_literals;

// What ICU can limit while it matches. A step is 10,000 choices, and a sound pattern needs a few.
constexpr std::int32_t mostSteps = 20;
constexpr auto longestMatch = 100ms;

// What it cannot limit: compiling, and the work within one step. The first three limits each keep
// that to a few tenths of a second.
constexpr int mostWideSets = 64;
constexpr int mostCountedLoops = 4000;
constexpr int mostOperatorsInARow = 400;
constexpr std::size_t mostBytes = 65'536;

/// A byte, an escape, a quotation or the opening of a set; and the pattern from there on.
struct Token {
    std::string_view text;
    std::string_view rest;
};

std::size_t tokenLength(std::string_view rest) {
    if (rest.starts_with("\\Q")) return std::min(rest.find("\\E"), rest.size()) + 2;
    if (rest.starts_with('\\')) return rest.starts_with("\\c") ? 3 : 2;
    if (!rest.starts_with('[')) return 1;
    // At the start of a set, "]" and "-" stand for themselves.
    const std::size_t opening = rest.starts_with("[^") ? 2 : 1;
    return rest.substr(opening, 1).find_first_of("]-") == 0 ? opening + 1 : opening;
}

std::vector<Token> tokensOf(std::string_view rest) {
    std::vector<Token> tokens;
    while (!rest.empty()) {
        tokens.push_back({rest.substr(0, tokenLength(rest)), rest});
        rest.remove_prefix(tokens.back().text.size());
    }
    return tokens;
}

bool startsWithAny(std::string_view text, std::initializer_list<std::string_view> starts) {
    return std::ranges::any_of(starts, [&](auto start) { return text.starts_with(start); });
}

bool isBeyondAscii(char byte) {
    return static_cast<unsigned char>(byte) >= 0x80;
}

bool isWideProperty(const Token& token) {
    const std::string_view set = token.rest.substr(0, token.text == "[" ? token.rest.find(']') : 0);
    const bool isClass = set.size() > 3 && set.starts_with("[:") && set.ends_with(':');
    return (isClass || startsWithAny(token.rest, {"\\p", "\\P"})) &&
           !startsWithAny(token.rest, {"\\p{Nd}", "\\p{Digit}", "[:digit:]", "[:xdigit:]"});
}

/// Within a set: a wide class escape, a negated set, or a range that may end beyond ASCII.
bool widensASet(const Token& token) {
    if (token.text != "-")
        return startsWithAny(token.text, {"\\D", "\\H", "\\S", "\\V", "\\w", "\\W", "[^"});
    std::string_view end = token.rest.substr(1);
    end.remove_prefix(std::min(end.find_first_not_of(" \t\r\n"), end.size()));
    return startsWithAny(end, {"\\x", "\\u", "\\U", "\\N"}) ||
           std::ranges::any_of(end.substr(0, end.starts_with('\\') ? 2 : 1), isBeyondAscii);
}

/// To ignore case ICU walks through a property, and through each set at its closing bracket: up to
/// a million characters each time.
int countWideSets(const std::vector<Token>& tokens) {
    int count = 0;
    int depth = 0;
    bool isWide = false;
    bool isInClass = false;  // Whose own bracket closes no set.
    for (const Token& token : tokens) {
        if (isWideProperty(token)) {
            ++count;
            isWide = true;
            isInClass = token.text == "[";
        } else {
            isWide = depth > 0 && (isWide || widensASet(token));
        }
        if (token.text.starts_with('[')) ++depth;
        if (token.text != "]" || depth == 0) continue;
        --depth;
        if (!std::exchange(isInClass, false) && isWide) ++count;
    }
    return count;
}

/// Each makes ICU move all that it has compiled, except one like `\d{2}`, which it writes out.
int countCountedLoops(const std::vector<Token>& tokens) {
    const auto isLoop = [](const Token& token) {
        return token.rest.starts_with("){") ||
               (token.text == "{" && token.rest.substr(0, 3).back() != '}');
    };
    return static_cast<int>(std::ranges::count_if(tokens, isLoop));
}

/// Anchors and empty groups neither use up the text nor count as a choice.
int longestRunOfOperators(const std::vector<Token>& tokens) {
    int longest = 0;
    int run = 0;
    for (const Token& token : tokens) {
        run = token.text.find_first_of("\\^$()?:&") == 0 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

bool looksTooCostly(std::string_view pattern) {
    if (pattern.size() > mostBytes) return true;
    const std::vector<Token> tokens = tokensOf(pattern);
    return countWideSets(tokens) > mostWideSets || countCountedLoops(tokens) > mostCountedLoops ||
           longestRunOfOperators(tokens) > mostOperatorsInARow;
}

/// Not the wall clock, by which a busy or suspended phone would give up a sound pattern.
std::chrono::nanoseconds threadTime() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

UBool mayGoOn(const void* deadline, std::int32_t steps) {
    const auto& end = *static_cast<const std::chrono::nanoseconds*>(deadline);
    return static_cast<UBool>(steps < mostSteps && threadTime() < end);
}

}  // namespace

Outcome matchAtStart(std::string_view pattern, std::string_view text) {
    if (looksTooCostly(pattern)) return Outcome::TooCostly;
    UErrorCode status = U_ZERO_ERROR;
    const auto characters = icu::UnicodeString::fromUTF8(text);
    icu::RegexMatcher matcher(icu::UnicodeString::fromUTF8(pattern), characters,
                              UREGEX_CASE_INSENSITIVE, status);
    if (U_FAILURE(status)) return Outcome::NoMatch;

    const std::chrono::nanoseconds deadline = threadTime() + longestMatch;
    matcher.setMatchCallback(mayGoOn, &deadline, status);
    const bool matches = matcher.lookingAt(status);
    if (U_FAILURE(status)) return Outcome::TooCostly;
    return matches ? Outcome::Match : Outcome::NoMatch;
}

}  // namespace Ryvelcore::Pattern
