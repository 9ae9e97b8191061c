#include <Ryvelcore/platform/PatternCost.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace Ryvelcore::PatternCost {
namespace {

// Measured on ICU 72: one set keeps at most about 11 KiB ([\p{L}--\p{Lu}]), anything else at most
// a few tens of bytes for each byte of the pattern, and a pattern about 64 KiB beyond.
constexpr std::size_t mostKeptBySet = std::size_t{11} << 10;
constexpr std::size_t mostKeptByByte = 64;
constexpr std::size_t keptByPattern = std::size_t{64} << 10;

// Measured on ICU 72, at each save: at most 11 ns for a byte of the path that follows, such as
// `\B`, and 0.7 ns for a word of the frame. Bounded so, 10,000 saves take at most 0.1 s.
constexpr double nanosecondsForAByteOfAPath = 16;
constexpr double nanosecondsForAWordOfTheFrame = 1;
constexpr double mostNanosecondsForASave = 10'000;

/// The length of the UTF-8 character that starts the rest.
std::size_t characterLength(std::string_view rest) {
    const auto lead = static_cast<unsigned char>(rest.front());
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return std::min(length, rest.size());
}

/// The length of the escape or character that starts the rest. `\c` takes whatever follows it.
std::size_t tokenLength(std::string_view rest) {
    if (!rest.starts_with('\\') || rest.size() < 2) return characterLength(rest);
    if (rest[1] == 'c' && rest.size() > 2) return 2 + characterLength(rest.substr(2));
    if (rest.size() > 2 && rest[2] == '{' && std::string_view("pPNx").find(rest[1]) != rest.npos) {
        return std::min(rest.find('}'), rest.size() - 1) + 1;
    }
    return 1 + characterLength(rest.substr(1));
}

/// ICU reads quoted text as plain characters wherever it stands, and an empty quotation as
/// nothing at all: so the pattern is read with each quoted character as a plain letter.
std::string withoutQuotations(std::string_view pattern) {
    std::string plain;
    plain.reserve(pattern.size());
    while (!pattern.empty()) {
        if (pattern.starts_with("\\Q")) {
            const std::size_t end = std::min(pattern.find("\\E", 2), pattern.size());
            plain.append(end - 2, 'q');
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

/// The words that a bracket or quantifier adds to the frame at most: three for a group that
/// captures, and two for a counted loop, unless ICU writes out a single item up to ten times.
std::size_t frameWordsOf(std::string_view rest, char before) {
    if (rest.starts_with('(')) {
        const bool isNamed = rest.size() > 3 && rest.starts_with("(?<") &&
                             std::isalpha(static_cast<unsigned char>(rest[3]));
        return !rest.starts_with("(?") || isNamed ? 3 : 0;
    }
    if (rest.starts_with('*') || rest.starts_with('+')) return 1;
    if (!rest.starts_with('{')) return 0;
    const std::string_view interval = rest.substr(1, rest.find('}') - 1);
    const std::string_view upper = interval.substr(interval.find(',') + 1);
    const bool isWrittenOut =
        before != ')' &&
        (upper == "10" ||
         (upper.size() == 1 && std::isdigit(static_cast<unsigned char>(upper.front())) != 0));
    return isWrittenOut ? 0 : 2;
}

struct Steps {
    std::size_t longestPath = 0;  ///< In bytes, a set counting as one.
    std::size_t frameWords = 0;
};

/// The most that one path runs between two saves, and what each save copies. A path that reaches
/// the end of an alternative goes on after its group.
Steps stepsOf(std::string_view pattern) {
    const std::string plain = withoutQuotations(pattern);
    std::string_view rest = plain;
    std::vector<std::size_t> longestAlternativeOfGroup{0};  // Of the groups that are open.
    std::size_t path = 0;
    Steps steps;
    int setDepth = 0;
    char before = 0;
    while (!rest.empty()) {
        std::size_t length = tokenLength(rest);
        const char first = rest.front();
        if (first == '[') {
            length = openingLength(rest);
            if (setDepth++ == 0) ++path;
        } else if (setDepth > 0) {
            if (first == ']') --setDepth;
        } else if (first == '|') {
            longestAlternativeOfGroup.back() = std::max(longestAlternativeOfGroup.back(), path);
            path = 0;
        } else {
            if (first == '(') longestAlternativeOfGroup.push_back(0);
            if (first == ')' && longestAlternativeOfGroup.size() > 1) {
                path = std::max(path, longestAlternativeOfGroup.back());
                longestAlternativeOfGroup.pop_back();
            }
            steps.frameWords += frameWordsOf(rest, before);
            path += length;
        }
        steps.longestPath = std::max(steps.longestPath, path);
        before = first;
        rest.remove_prefix(length);
    }
    steps.longestPath =
        std::max(steps.longestPath, *std::ranges::max_element(longestAlternativeOfGroup));
    if (mayHaveComments(plain)) steps.longestPath = plain.size();
    return steps;
}

}  // namespace

std::size_t keptBytes(std::string_view pattern) {
    std::size_t sets = static_cast<std::size_t>(std::ranges::count(pattern, '['));
    for (const std::string_view escape : {"\\p", "\\P", "\\N"}) {
        for (auto at = pattern.find(escape); at != std::string_view::npos;
             at = pattern.find(escape, at + 1)) {
            ++sets;
        }
    }
    return sets * mostKeptBySet + pattern.size() * mostKeptByByte + keptByPattern;
}

bool hasCostlySteps(std::string_view pattern) {
    const Steps steps = stepsOf(pattern);
    const double save = nanosecondsForAByteOfAPath * static_cast<double>(steps.longestPath) +
                        nanosecondsForAWordOfTheFrame * static_cast<double>(steps.frameWords);
    return save > mostNanosecondsForASave;
}

}  // namespace Ryvelcore::PatternCost
