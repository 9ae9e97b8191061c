#include <Ryvelcore/platform/PatternCost.h>

#include <algorithm>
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

/// The length of the escape, quotation or byte that starts the rest.
std::size_t tokenLength(std::string_view rest) {
    if (rest.starts_with("\\Q")) return std::min(rest.find("\\E", 2), rest.size() - 2) + 2;
    if (!rest.starts_with('\\')) return 1;
    if (rest.size() > 2 && rest[2] == '{' && std::string_view("pPNx").find(rest[1]) != rest.npos) {
        return std::min(rest.find('}'), rest.size() - 1) + 1;
    }
    return std::min<std::size_t>(2, rest.size());
}

/// The opening of a set, in which a first "]" stands for itself.
std::size_t openingLength(std::string_view rest) {
    const std::size_t opening = rest.starts_with("[^") ? 2 : 1;
    return rest.substr(opening).starts_with(']') ? opening + 1 : opening;
}

/// The most bytes that one path runs between two saves, a set counting as one. A path that
/// reaches the end of an alternative goes on after its group.
std::size_t longestPathBetweenSaves(std::string_view pattern) {
    if (mayHaveComments(pattern)) return pattern.size();
    std::vector<std::size_t> longestAlternativeOfGroup{0};  // Of the groups that are open.
    std::size_t path = 0;
    std::size_t longest = 0;
    int setDepth = 0;
    while (!pattern.empty()) {
        std::size_t length = tokenLength(pattern);
        const char first = pattern.front();
        if (first == '[') {
            length = openingLength(pattern);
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
            path += length;
        }
        longest = std::max(longest, path);
        pattern.remove_prefix(length);
    }
    return std::max(longest, *std::ranges::max_element(longestAlternativeOfGroup));
}

/// At most: three words for each group, two for each counted loop, one for any other loop.
std::size_t mostFrameWords(std::string_view pattern) {
    const auto count = [pattern](char c) {
        return static_cast<std::size_t>(std::ranges::count(pattern, c));
    };
    return 3 * count('(') + 2 * count('{') + count('*') + count('+') + count('?');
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
    const double save =
        nanosecondsForAByteOfAPath * static_cast<double>(longestPathBetweenSaves(pattern)) +
        nanosecondsForAWordOfTheFrame * static_cast<double>(mostFrameWords(pattern));
    return save > mostNanosecondsForASave;
}

}  // namespace Ryvelcore::PatternCost
