/*
 * Hashes text, strips white space from it and decides whether it counts as missing, working on
 * views and copying only into results. Trimming and the emptiness test share one scan that decodes
 * UTF-8, and the test runs it only when the first bytes leave the answer open.
 */
#include <WebAPI/text/String.h>

#include <openssl/evp.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace Corvane::String {
namespace {

// The result is a view into the argument and lives no longer than its bytes. `end` stays 0 until a
// visible character is met, so it also marks that none was seen: " a b " gives begin 1, end 4,
// while white space alone gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    std::size_t begin = 0;
    std::size_t end = 0;
    for (std::size_t next = 0; next < text.size();) {
        const std::size_t start = next;
        UChar32 character = 0;
        U8_NEXT_OR_FFFD(bytes, next, text.size(), character);
        if (u_isUWhiteSpace(character)) continue;
        if (end == 0) begin = start;
        end = next;
    }
    return text.substr(begin, end - begin);
}

bool isNull(std::string_view text) {
    constexpr std::string_view word = "null";
    // The four-iterator form also compares lengths, and setting bit 0x20 turns 'N' (0x4E) into 'n'
    // (0x6E).
    return std::equal(text.begin(), text.end(), word.begin(), word.end(),
                      [](char letter, char lower) { return (letter | 0x20) == lower; });
}

/// Settles most texts by their first bytes, without trimming.
bool isPlainlyNotEmpty(std::string_view text) {
    // A byte outside ASCII may begin Unicode white space, so it is left to the full scan.
    const bool startsVisibly = !text.empty() && text[0] > ' ' && text[0] <= '~';
    // "nullable" fails this test too, and the full comparison then finds it not empty.
    return startsVisibly && !isNull(text.substr(0, 4));
}

}  // namespace

std::string md5(std::string_view text) {
    std::array<unsigned char, 16> digest{};
    EVP_Digest(text.data(), text.size(), digest.data(), nullptr, EVP_md5(), nullptr);

    constexpr std::string_view digits = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * digest.size());
    for (const unsigned char byte : digest) {
        hex += digits[byte >> 4];
        hex += digits[byte & 0xF];
    }
    return hex;
}

std::string trim(std::string_view text) {
    return std::string(trimmed(text));
}

bool isEmpty(OptionalView text) {
    if (!text) return true;
    if (isPlainlyNotEmpty(*text)) return false;
    const std::string_view core = trimmed(*text);
    return core.empty() || isNull(core);
}

std::string isEmptyReplace(OptionalView text, std::string_view replace) {
    return std::string(isEmpty(text) ? replace : *text);
}

}  // namespace Corvane::String
