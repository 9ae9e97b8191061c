#include <WebAPI/text/Base64.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace Corvane::Base64 {
namespace {

constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// Shifted into any place of a group, this still sets bits above the group's 24.
constexpr std::uint32_t foreign = 0xFFFFFFFF;

constexpr auto sextets = [] {
    std::array<std::uint32_t, 256> table{};
    table.fill(foreign);
    for (std::uint32_t value = 0; value < alphabet.size(); ++value) {
        table[static_cast<unsigned char>(alphabet[value])] = value;
    }
    return table;
}();

std::uint32_t sextet(char character) {
    return sextets[static_cast<unsigned char>(character)];
}

/// Writes the three bytes of four characters; false if one of them is foreign.
bool decodeGroup(char a, char b, char c, char d, char* out) {
    const std::uint32_t group = sextet(a) << 18 | sextet(b) << 12 | sextet(c) << 6 | sextet(d);
    out[0] = static_cast<char>(group >> 16);
    out[1] = static_cast<char>(group >> 8);
    out[2] = static_cast<char>(group);
    return group >> 24 == 0;
}

bool decodeStrictly(std::string_view text, std::string& bytes) {
    if (text.empty() || text.size() % 4 != 0) return false;
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    bytes.resize(text.size() / 4 * 3);

    const char* in = text.data();
    char* out = bytes.data();
    for (const char* last = in + text.size() - 4; in != last; in += 4, out += 3) {
        if (!decodeGroup(in[0], in[1], in[2], in[3], out)) return false;
    }
    if (!decodeGroup(in[0], in[1], padding > 1 ? 'A' : in[2], padding > 0 ? 'A' : in[3], out)) {
        return false;
    }
    bytes.erase(bytes.size() - padding);
    return true;
}

}  // namespace

std::string encode(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t start = 0; start < bytes.size(); start += 3) {
        const std::string_view part = bytes.substr(start, 3);
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < part.size(); ++i) {
            group |= std::uint32_t{static_cast<unsigned char>(part[i])} << (16 - 8 * i);
        }
        for (std::size_t i = 0; i < 4; ++i) {
            text += i <= part.size() ? alphabet[group >> (18 - 6 * i) & 0x3F] : '=';
        }
    }
    return text;
}

std::optional<std::string> decode(std::string_view text) {
    std::string bytes;
    if (!decode(text, bytes)) return std::nullopt;
    return bytes;
}

bool decode(std::string_view text, std::string& bytes) {
    if (decodeStrictly(text, bytes)) return true;
    std::string kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept),
                 [](char character) { return character == '=' || sextet(character) != foreign; });
    return decodeStrictly(kept, bytes);
}

}  // namespace Corvane::Base64
