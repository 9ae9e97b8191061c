#include <Ryvelcore/platform/PatternCost.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace Ryvelcore::PatternCost {
namespace {

// Measured on ICU 72, for each set: one of characters and ranges alone keeps about 1.2 KiB,
// whatever its script, width or case folding; one with a class, a property, a nested set or an
// operation up to about 9.5 KiB, and so does a property alone (`\p{nfkcinert}`). Beyond that,
// anything keeps at most 45 bytes for each byte of the pattern (`x{0,9}`, which ICU writes out),
// and a pattern up to about 85 KiB for the characters at which a match may begin (two properties as
// alternatives).
constexpr std::size_t mostKeptByPlainSet = std::size_t{2} << 10;
constexpr std::size_t mostKeptBySet = std::size_t{11} << 10;
constexpr std::size_t mostKeptByByte = 64;
constexpr std::size_t keptByPattern = std::size_t{128} << 10;

// Measured on ICU 72, at each save: at most 11 ns for a byte of the path that follows, such as
// `\B`, and 0.7 ns for a word of the frame. Bounded so, 10,000 saves take at most 0.1 s.
constexpr double nanosecondsForAByteOfAPath = 16;
constexpr double nanosecondsForAWordOfTheFrame = 1;
constexpr double mostNanosecondsForASave = 10'000;

// The most that ICU copies into the frame: three words for a group that captures, two for a loop.
constexpr std::size_t mostWordsOfAGroup = 3;
constexpr std::size_t mostWordsOfALoop = 2;

// ICU's stack holds a word for each four bytes of its limit, and a saved state at least two words
// besides those of the groups that capture. By default the limit is 8 MB.
constexpr double savesBetweenLooks = 10'000;
constexpr double leastWordsOfAState = 2;
constexpr double defaultStackBytes = 8'000'000;

constexpr std::string_view punctuation = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
constexpr std::string_view nameCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_=";
constexpr std::string_view lettersAndDigits = nameCharacters.substr(0, 62);

bool isIn(std::string_view bytes, char byte) {
    return byte != '\0' && bytes.find(byte) != std::string_view::npos;
}

/// How many of the bytes that start the text are among the bytes.
std::size_t spanOf(std::string_view text, std::string_view bytes) {
    return std::min(text.find_first_not_of(bytes), text.size());
}

/// A byte beyond ASCII, which ICU reads as part of a character, or as one of its own where it is
/// not well formed: in either case a character that stands for itself.
bool isWide(std::string_view rest) {
    return !rest.empty() && static_cast<unsigned char>(rest.front()) >= 0x80;
}

/// The length of the escape that gives a character by its number, such as `\u4E00`, `\x41` or
/// `\x{1F600}`, that starts the rest, else 0.
std::size_t numberedLength(std::string_view rest) {
    constexpr std::string_view digits = "0123456789abcdefABCDEF";
    if (rest.starts_with("\\u")) return spanOf(rest.substr(2, 4), digits) == 4 ? 6 : 0;
    if (!rest.starts_with("\\x{")) {
        return rest.starts_with("\\x") && spanOf(rest.substr(2, 2), digits) == 2 ? 4 : 0;
    }
    const std::size_t length = spanOf(rest.substr(3, 6), digits);
    return length > 0 && rest.substr(3 + length).starts_with('}') ? 4 + length : 0;
}

/// The length of the character that stands for itself, which starts the rest, else 0: a letter, a
/// digit, punctuation that means nothing where it stands or escaped punctuation, a byte beyond
/// ASCII, or a character by its number.
std::size_t literalLength(std::string_view rest, bool isInASet) {
    if (rest.empty()) return 0;
    if (const std::size_t length = numberedLength(rest)) return length;
    const char first = rest.front();
    const std::string_view plain = isInASet ? " !\"#%',/:;<=>@_`~.*+?()|" : " !\"#%&',-/:;<=>@_`~";
    if (isIn(lettersAndDigits, first) || isIn(plain, first) || isWide(rest)) return 1;
    const bool isEscaped = first == '\\' && rest.size() > 1;
    return isEscaped && isIn(punctuation, rest[1]) ? 2 : 0;
}

/// `\d` and the other escapes that stand for a class of single characters.
bool isClassEscape(std::string_view rest) {
    return rest.size() > 1 && rest.front() == '\\' && isIn("dDsSwW", rest[1]);
}

/// The length of the name of letters, digits, `_` and `=` between the opening and the closing that
/// start the rest, else 0.
std::size_t nameLength(std::string_view rest, std::string_view opening, std::string_view closing) {
    if (!rest.starts_with(opening)) return 0;
    const std::size_t end = opening.size() + spanOf(rest.substr(opening.size()), nameCharacters);
    return end > opening.size() && rest.substr(end).starts_with(closing) ? end + closing.size() : 0;
}

/// The length of the property, such as `\p{Han}`, that starts the rest, else 0.
std::size_t propertyLength(std::string_view rest) {
    return std::max(nameLength(rest, "\\p{", "}"), nameLength(rest, "\\P{", "}"));
}

/// The length of the class, such as `[:digit:]`, that starts the rest, else 0.
std::size_t classLength(std::string_view rest) {
    return std::max(nameLength(rest, "[:", ":]"), nameLength(rest, "[:^", ":]"));
}

/// Whether a `[:` that starts no class, as `[:-]`, surely opens a set. ICU reads a class's name up
/// to a colon, and gives it up unless a `]` follows, escaped or not; so does it at the end.
bool opensASet(std::string_view rest) {
    std::size_t at = rest.starts_with("[:^") ? 4 : 3;  // Whatever comes first joins the name.
    if (at > rest.size() || rest[at - 1] == '\\') return false;
    for (; at < rest.size(); ++at) {
        const char next = at + 1 < rest.size() ? rest[at + 1] : '\0';
        if (rest[at] == ':') return next != ']' && next != '\\';
        if (rest[at] == '\\' && (next == ':' || !isIn(punctuation, next))) return false;
        at += rest[at] == '\\' ? 1 : 0;
    }
    return true;
}

enum class Kind {
    Character,  ///< Of a single case folding, escaped or not, or a class escape such as `\d`.
    Wide,       ///< Beyond ASCII, whose case folding may be several characters.
    Position,   ///< A set, a property or `.`: one position, over which a loop copies a word.
    Anchor,     ///< Matches no character, as `^` and `(?i)` do.
    Group,      ///< Opens a group, which copies three words if it captures.
    End,        ///< Ends one.
    Alternative,
    Quantifier,
};

struct Token {
    Kind kind;
    std::size_t length;
    std::size_t frameWords = 0;
    bool isPlainSet = false;  ///< Of characters and ranges alone.
};

/// The set that starts the rest, if it is read whole: of characters and ranges, classes, properties
/// and intersections.
std::optional<Token> setAt(std::string_view rest) {
    if (const std::size_t length = classLength(rest)) return Token{Kind::Position, length};
    if (rest.starts_with("[:") && !opensASet(rest)) return std::nullopt;
    Token set{Kind::Position, rest.starts_with("[^") ? std::size_t{2} : 1, 0, true};
    const std::size_t first = set.length;
    for (bool followsACharacter = false; set.length < rest.size();) {
        const std::string_view inside = rest.substr(set.length);
        if (inside.starts_with(']') && set.length > first) {
            ++set.length;
            return set;
        }
        std::size_t length = literalLength(inside, true);
        bool isCharacter = length > 0;
        if (inside.starts_with('-') && (set.length == first || inside.starts_with("-]"))) {
            length = 1;  // A dash that starts or ends a set stands for itself.
        } else if (inside.starts_with('-') && followsACharacter) {
            length = 1 + literalLength(inside.substr(1), true);
            if (length == 1) return std::nullopt;
            isCharacter = false;
        } else if (inside.starts_with("&&") && set.length > first) {
            length = 2;
            set.isPlainSet = false;
        } else if (length == 0) {
            length =
                isClassEscape(inside) ? 2 : std::max(classLength(inside), propertyLength(inside));
            if (length == 0) return std::nullopt;
            set.isPlainSet = false;
        }
        followsACharacter = isCharacter;
        set.length += length;
    }
    return std::nullopt;
}

/// The item that starts the rest, if the reading knows it whole.
std::optional<Token> itemAt(std::string_view rest) {
    if (rest.starts_with('[')) return setAt(rest);
    if (rest.starts_with("(?:")) return Token{Kind::Group, 3};
    if (rest.starts_with("(?i)")) return Token{Kind::Anchor, 4};  // The flag is on already.
    if (rest.starts_with("(?")) return std::nullopt;
    if (rest.size() > 1 && rest.front() == '\\' && isIn("bBAzZ", rest[1])) {
        return Token{Kind::Anchor, 2};
    }
    if (isClassEscape(rest)) return Token{Kind::Character, 2};
    if (const std::size_t length = propertyLength(rest)) return Token{Kind::Position, length};
    const char sign = rest.front();
    if (sign == '(') return Token{Kind::Group, 1, mostWordsOfAGroup};
    if (sign == ')') return Token{Kind::End, 1};
    if (sign == '|') return Token{Kind::Alternative, 1};
    if (sign == '^' || sign == '$') return Token{Kind::Anchor, 1};
    if (sign == '.') return Token{Kind::Position, 1};
    const std::size_t length = literalLength(rest, false);
    if (length == 0) return std::nullopt;
    return Token{isWide(rest) || length > 2 ? Kind::Wide : Kind::Character, length};
}

/// The digits that start the text: how many, and their value up to a thousand.
std::pair<std::size_t, int> digitsAt(std::string_view text) {
    const std::size_t length = spanOf(text, "0123456789");
    int value = 0;
    for (const char digit : text.substr(0, length)) {
        value = std::min(value * 10 + digit - '0', 1000);
    }
    return {length, value};
}

/// The quantifier that starts the rest, over an item of the kind, with the words that it adds to
/// the frame as measured on ICU 72: for `*` and `+`, one unless it loops over a single character;
/// for a count, two without an upper bound, and else one unless ICU writes it out, as it does when
/// the count is greedy, at most ten and over one position; for `?`, none.
std::optional<Token> quantifierAt(std::string_view rest, Kind over) {
    const bool isOverAnItem = over == Kind::Character || over == Kind::Wide ||
                              over == Kind::Position || over == Kind::End;
    if (!isOverAnItem || !isIn("*+?{", rest.front())) return std::nullopt;
    Token quantifier{Kind::Quantifier, 1};
    std::pair<std::size_t, int> upper{1, 0};  // Its digits and their value.
    if (rest.starts_with('{')) {
        const auto lower = digitsAt(rest.substr(1));
        const bool hasComma = rest.substr(1 + lower.first).starts_with(',');
        upper = hasComma ? digitsAt(rest.substr(2 + lower.first)) : lower;
        quantifier.length = 2 + lower.first + (hasComma ? 1 + upper.first : 0);
        if (lower.first == 0 || rest.substr(quantifier.length - 1, 1) != "}") return std::nullopt;
    }
    const std::string_view after = rest.substr(quantifier.length);
    const bool isGreedy = !after.starts_with('?') && !after.starts_with('+');
    const bool isOverAPosition = over == Kind::Character || over == Kind::Position;
    if (rest.starts_with('{')) {
        const bool isWrittenOut = upper.second <= 10 && isGreedy && isOverAPosition;
        quantifier.frameWords = upper.first == 0 ? mostWordsOfALoop : isWrittenOut ? 0 : 1;
    } else if (!rest.starts_with('?')) {
        quantifier.frameWords = over == Kind::Character || over == Kind::Wide ? 0 : 1;
    }
    quantifier.length += isGreedy ? 0 : 1;
    return quantifier;
}

/// What a pattern costs at most, as far as it is read whole.
struct Reading {
    std::size_t plainSets = 0;
    std::size_t captures = 0;
    std::size_t frameWords = 0;
    std::size_t longestPath = 0;  ///< In bytes, a set counting as one.
};

/// The frame words of a text that the reading did not read whole: every bracket opens a group that
/// captures, and every quantifier is a loop.
std::size_t mostFrameWordsOf(std::string_view text) {
    std::size_t words = 0;
    for (const char byte : text) {
        words += byte == '(' ? mostWordsOfAGroup : isIn("*+?{", byte) ? mostWordsOfALoop : 0;
    }
    return words;
}

/// Reads the pattern item by item, for the most that one path runs between two saves, and what
/// each save copies. A path that reaches the end of an alternative goes on after its group. Where
/// the reading meets what it does not know, the rest costs the most: the path runs through the
/// whole pattern.
Reading readingOf(std::string_view pattern) {
    std::vector<std::size_t> longestAlternativeOfGroup{0};  // Of the groups that are open.
    std::size_t path = 0;
    Reading reading;
    Kind previous = Kind::Alternative;  // A pattern starts as an alternative does.
    for (std::string_view rest = pattern; !rest.empty();) {
        std::optional<Token> token = quantifierAt(rest, previous);
        if (!token) token = itemAt(rest);
        if (!token || (token->kind == Kind::End && longestAlternativeOfGroup.size() == 1)) {
            reading.frameWords += mostFrameWordsOf(rest);
            reading.longestPath = pattern.size();
            return reading;
        }
        if (token->kind == Kind::Group) {
            longestAlternativeOfGroup.push_back(0);
        } else if (token->kind == Kind::End) {
            path = std::max(path, longestAlternativeOfGroup.back());
            longestAlternativeOfGroup.pop_back();
        } else if (token->kind == Kind::Alternative) {
            longestAlternativeOfGroup.back() = std::max(longestAlternativeOfGroup.back(), path);
            path = 0;
        }
        reading.frameWords += token->frameWords;
        reading.plainSets += token->isPlainSet ? 1 : 0;
        reading.captures += token->kind == Kind::Group && token->frameWords > 0 ? 1 : 0;
        path += token->kind == Kind::Alternative ? 0 : rest.starts_with('[') ? 1 : token->length;
        reading.longestPath = std::max(reading.longestPath, path);
        previous = token->kind;
        rest.remove_prefix(token->length);
    }
    reading.longestPath =
        std::max(reading.longestPath, *std::ranges::max_element(longestAlternativeOfGroup));
    return reading;
}

/// Every `[`, `\p`, `\P` and `\N` of the text, each of which may open a set.
std::size_t mostSetsOf(std::string_view text) {
    auto sets = static_cast<std::size_t>(std::ranges::count(text, '['));
    for (std::size_t at = 1; at < text.size(); ++at) {
        sets += text[at - 1] == '\\' && isIn("pPN", text[at]) ? 1 : 0;
    }
    return sets;
}

}  // namespace

Cost costOf(std::string_view pattern) {
    const Reading reading = readingOf(pattern);
    const double path = nanosecondsForAByteOfAPath *
                        static_cast<double>(std::max<std::size_t>(reading.longestPath, 1));
    const double save =
        path + nanosecondsForAWordOfTheFrame * static_cast<double>(reading.frameWords);
    // ICU takes a saved state back without a look at the time, and runs one path from it: so many
    // states take no longer than the saves between two looks.
    const double states = savesBetweenLooks * mostNanosecondsForASave / path;
    const double stateWords =
        leastWordsOfAState + static_cast<double>(mostWordsOfAGroup * reading.captures);
    return {mostSetsOf(pattern) * mostKeptBySet -
                reading.plainSets * (mostKeptBySet - mostKeptByPlainSet) +
                pattern.size() * mostKeptByByte + keptByPattern,
            save > mostNanosecondsForASave,
            static_cast<std::int32_t>(std::min(defaultStackBytes, 4 * states * stateWords))};
}

}  // namespace Ryvelcore::PatternCost
