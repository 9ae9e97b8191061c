#include <Ryvelcore/platform/PatternCost.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace Ryvelcore::PatternCost {
namespace {

// Measured on ICU 72, for each set: one of characters and ranges alone keeps about 1.2 KiB,
// whatever its script, width or case folding; one with a class, a property, a nested set or an
// operation up to about 8 KiB ([\p{Mn}\p{Cn}]), and so does a property alone. Beyond that, anything
// keeps at most 36 bytes for each byte of the pattern, and a pattern up to about 62 KiB for the
// characters at which a match may begin (`\w|y`).
constexpr std::size_t mostKeptByPlainSet = std::size_t{2} << 10;
constexpr std::size_t mostKeptBySet = std::size_t{11} << 10;
constexpr std::size_t mostKeptByByte = 64;
constexpr std::size_t keptByPattern = std::size_t{128} << 10;

// Measured on ICU 72, at each save: at most 11 ns for a byte of the path that follows, such as
// `\B`, and 0.7 ns for a word of the frame. Bounded so, 10,000 saves take at most 0.1 s.
constexpr double nanosecondsForAByteOfAPath = 16;
constexpr double nanosecondsForAWordOfTheFrame = 1;
constexpr double mostNanosecondsForASave = 10'000;

/// The letter of an escape that stands for a class of characters, such as `\d`, or a property.
bool isClassOrProperty(char letter) {
    return std::string_view("dDhHsSvVwWpPRX").find(letter) != std::string_view::npos;
}

bool isAscii(char byte) {
    return static_cast<unsigned char>(byte) < 0x80;
}

/// The length of the UTF-8 character that starts the rest. ICU reads a byte that starts none, or
/// that lacks the bytes that must follow it, as a character of its own, and what follows as usual.
std::size_t characterLength(std::string_view rest) {
    const auto lead = static_cast<unsigned char>(rest.front());
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    std::size_t end = 1;
    while (end < std::min(length, rest.size()) &&
           (static_cast<unsigned char>(rest[end]) & 0xC0) == 0x80)
        ++end;
    return end;
}

/// How many of the bytes that start the rest, up to the most, are of the kind.
template <typename Kind>
std::size_t countAt(std::string_view rest, std::size_t most, Kind isOfTheKind) {
    const std::string_view start = rest.substr(0, most);
    const auto end = std::ranges::find_if_not(
        start, [&](char byte) { return isOfTheKind(static_cast<unsigned char>(byte)) != 0; });
    return static_cast<std::size_t>(end - start.begin());
}

const auto isDigit = [](unsigned char byte) { return std::isdigit(byte); };
const auto isHexadecimalDigit = [](unsigned char byte) { return std::isxdigit(byte); };
const auto isLetterOrDigit = [](unsigned char byte) { return std::isalnum(byte); };

/// The length of the escape or character that starts the rest, which tells its kind: `\c` takes
/// whatever follows it, a backreference or an octal character its digits, and a hexadecimal
/// character, a property or a named group what its braces or digits hold. ICU ends braces at an
/// escape too, as `\x7D` is a closing one.
std::size_t tokenLength(std::string_view rest) {
    if (!rest.starts_with('\\') || rest.size() < 2) return characterLength(rest);
    const char letter = rest[1];
    const std::string_view after = rest.substr(2);
    if (letter == 'c' && !after.empty()) return 2 + characterLength(after);
    if (after.starts_with('{') && std::string_view("pPNx").find(letter) != rest.npos) {
        const std::size_t end = rest.find_first_of("}\\", 2);
        return end == rest.npos ? rest.size() : rest[end] == '\\' ? end : end + 1;
    }
    // A group's name has letters and digits alone; in a set, `\k` is a letter.
    if (after.starts_with('<') && letter == 'k') {
        const std::size_t end = 3 + countAt(after.substr(1), after.size(), isLetterOrDigit);
        return rest.substr(end).starts_with('>') ? end + 1 : end;
    }
    if (isDigit(static_cast<unsigned char>(letter)) != 0) return 2 + countAt(after, 8, isDigit);
    const std::size_t hexadecimalDigits = letter == 'x'   ? 2
                                          : letter == 'u' ? 4
                                          : letter == 'U' ? 8
                                                          : 0;
    if (hexadecimalDigits > 0) return 2 + countAt(after, hexadecimalDigits, isHexadecimalDigit);
    return 1 + characterLength(rest.substr(1));
}

/// ICU reads quoted text as plain characters wherever it stands, and an empty quotation as
/// nothing at all: so the pattern is read with each quoted ASCII character as a plain letter.
std::string withoutQuotations(std::string_view pattern) {
    std::string plain;
    plain.reserve(pattern.size());
    while (!pattern.empty()) {
        if (pattern.starts_with("\\Q")) {
            const std::size_t end = std::min(pattern.find("\\E", 2), pattern.size());
            for (const char byte : pattern.substr(2, end - 2)) plain += isAscii(byte) ? 'q' : byte;
            pattern.remove_prefix(std::min(end + 2, pattern.size()));
        } else {
            const std::size_t length = tokenLength(pattern);
            plain += pattern.substr(0, length);
            pattern.remove_prefix(length);
        }
    }
    return plain;
}

/// Comments and free spacing hide from this reading where sets and alternatives are.
bool mayHaveComments(std::string_view pattern) {
    for (auto start = pattern.find("(?"); start != std::string_view::npos;
         start = pattern.find("(?", start + 1)) {
        const std::string_view flags = pattern.substr(start + 2);
        const std::string_view letters =
            flags.substr(0, flags.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                                                    "ABCDEFGHIJKLMNOPQRSTUVWXYZ-"));
        if (flags.starts_with('#') || letters.find_first_of("xX") != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

/// The opening of a set, in which a first "]" stands for itself.
std::size_t openingLength(std::string_view rest) {
    const std::size_t opening = rest.starts_with("[^") ? 2 : 1;
    return rest.substr(opening).starts_with(']') ? opening + 1 : opening;
}

struct Set {
    std::size_t length = 0;
    std::size_t brackets = 0;  ///< Its own and those of the sets within it.
    bool isPlain = true;       ///< Of characters and ranges alone.
};

/// The set that starts the rest. Within it, an escaped letter may be a class or a property, a colon
/// a class, a brace a string, and a doubled `&` or `-` an operation on sets; other escapes are
/// characters.
Set setAt(std::string_view rest) {
    Set set{openingLength(rest), 1};
    for (int depth = 1; set.length < rest.size() && depth > 0;) {
        const std::string_view inside = rest.substr(set.length);
        std::size_t length = tokenLength(inside);
        if (inside.starts_with('[')) {
            length = openingLength(inside);
            ++depth;
            ++set.brackets;
            set.isPlain = false;
        } else if (inside.starts_with(']')) {
            --depth;
        } else if (inside.starts_with('\\')
                       ? length > 1 && isClassOrProperty(inside[1])
                       : inside.starts_with(':') || inside.starts_with('{') ||
                             inside.starts_with("&&") || inside.starts_with("--")) {
            set.isPlain = false;
        }
        set.length += length;
    }
    return set;
}

/// An item that stands for one character of the text, over which ICU loops without a word of the
/// frame: a character, escaped or not, or a class escape such as `\d`. Not a set, a property, `.`,
/// an anchor, a backreference, a group or a quantifier.
bool isOneCharacter(std::string_view item) {
    if (item.starts_with('\\')) {
        return item.size() > 1 && std::string_view("pPkbBAzZG123456789").find(item[1]) == item.npos;
    }
    return item.size() > 1 ||
           (item.size() == 1 && std::string_view(".^$()[]|*+?{}").find(item.front()) == item.npos);
}

/// An item that ICU writes out when a count of at most ten repeats it, as it takes one position of
/// the text: a set, a property, `.`, an anchor, a backreference, a class escape, or a character
/// whose case folding is one character, which only ASCII tells cheaply.
bool isOnePosition(std::string_view item) {
    if (item.starts_with('\\')) {
        return item.size() > 1 && std::string_view("xuUNc0").find(item[1]) == item.npos;
    }
    return item.size() == 1 && std::string_view("()[|*+?{}").find(item.front()) == item.npos &&
           isAscii(item.front());
}

bool isLazyOrPossessive(std::string_view afterQuantifier) {
    return afterQuantifier.starts_with('?') || afterQuantifier.starts_with('+');
}

/// The words that a bracket or quantifier adds to the frame at most, as measured on ICU 72: three
/// for a group that captures; for `*` and `+`, one unless it is lazy, possessive or over a single
/// character; for a count, two without an upper bound, and else one unless ICU writes it out.
std::size_t frameWordsOf(std::string_view rest, std::string_view previous) {
    if (rest.starts_with('(')) {
        const bool isNamed = rest.size() > 3 && rest.starts_with("(?<") &&
                             std::isalpha(static_cast<unsigned char>(rest[3]));
        return !rest.starts_with("(?") || isNamed ? 3 : 0;
    }
    const bool followsAQuantifier =
        previous == "*" || previous == "+" || previous == "?" || previous == "}";
    if (rest.starts_with('+') && followsAQuantifier) return 0;  // It makes that possessive.
    if (rest.starts_with('*') || rest.starts_with('+')) {
        return isLazyOrPossessive(rest.substr(1)) || isOneCharacter(previous) ? 0 : 1;
    }
    if (!rest.starts_with('{')) return 0;
    const std::size_t end = std::min(rest.find('}'), rest.size() - 1);
    const std::string_view interval = rest.substr(1, end - 1);
    const std::size_t comma = interval.find(',');
    if (comma + 1 == interval.size()) return 2;
    const std::string_view upper = comma == interval.npos ? interval : interval.substr(comma + 1);
    const bool isSmall =
        upper == "10" || (upper.size() == 1 && isDigit(static_cast<unsigned char>(upper.front())));
    const bool isWrittenOut =
        isSmall && !isLazyOrPossessive(rest.substr(end + 1)) && isOnePosition(previous);
    return isWrittenOut ? 0 : 1;
}

struct Steps {
    std::size_t longestPath = 0;  ///< In bytes, a set counting as one.
    std::size_t frameWords = 0;
};

/// The most that one path runs between two saves, and what each save copies. A path that reaches
/// the end of an alternative goes on after its group.
Steps stepsOf(const std::string& plain) {
    std::string_view rest = plain;
    std::vector<std::size_t> longestAlternativeOfGroup{0};  // Of the groups that are open.
    std::size_t path = 0;
    Steps steps;
    std::string_view previous;
    while (!rest.empty()) {
        std::string_view token = rest.substr(0, tokenLength(rest));
        const char first = rest.front();
        if (first == '[') {
            token = rest.substr(0, setAt(rest).length);
            ++path;
        } else if (first == '|') {
            longestAlternativeOfGroup.back() = std::max(longestAlternativeOfGroup.back(), path);
            path = 0;
        } else {
            if (first == '(') longestAlternativeOfGroup.push_back(0);
            if (first == ')' && longestAlternativeOfGroup.size() > 1) {
                path = std::max(path, longestAlternativeOfGroup.back());
                longestAlternativeOfGroup.pop_back();
            }
            steps.frameWords += frameWordsOf(rest, previous);
            path += token.size();
        }
        steps.longestPath = std::max(steps.longestPath, path);
        previous = first == '[' ? "]" : token;
        rest.remove_prefix(token.size());
    }
    steps.longestPath =
        std::max(steps.longestPath, *std::ranges::max_element(longestAlternativeOfGroup));
    if (mayHaveComments(plain)) steps.longestPath = plain.size();
    return steps;
}

/// What the sets keep at most: each plain one what such a set keeps, and each bracket of another
/// what the worst set keeps. Where comments may hide where a set ends, or a quotation that ICU
/// reads as a comment, every bracket of the pattern as it stands.
std::size_t keptBySets(std::string_view pattern) {
    const std::string plain = withoutQuotations(pattern);
    if (mayHaveComments(plain)) {
        return static_cast<std::size_t>(std::ranges::count(pattern, '[')) * mostKeptBySet;
    }
    std::size_t kept = 0;
    for (std::string_view rest = plain; !rest.empty();) {
        if (!rest.starts_with('[')) {
            rest.remove_prefix(tokenLength(rest));
            continue;
        }
        const Set set = setAt(rest);
        kept += set.isPlain ? mostKeptByPlainSet : set.brackets * mostKeptBySet;
        rest.remove_prefix(set.length);
    }
    return kept;
}

}  // namespace

std::size_t keptBytes(std::string_view pattern) {
    std::size_t properties = 0;
    for (const std::string_view escape : {"\\p", "\\P"}) {
        for (auto at = pattern.find(escape); at != std::string_view::npos;
             at = pattern.find(escape, at + 1)) {
            ++properties;
        }
    }
    return keptBySets(pattern) + properties * mostKeptBySet + pattern.size() * mostKeptByByte +
           keptByPattern;
}

bool hasCostlySteps(std::string_view pattern) {
    const Steps steps = stepsOf(withoutQuotations(pattern));
    const double save = nanosecondsForAByteOfAPath * static_cast<double>(steps.longestPath) +
                        nanosecondsForAWordOfTheFrame * static_cast<double>(steps.frameWords);
    return save > mostNanosecondsForASave;
}

}  // namespace Ryvelcore::PatternCost
