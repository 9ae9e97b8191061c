/*
 * Validates UTF-8 by passing 32-byte runs of ASCII whole and decoding the rest character by
 * character, up to the first malformed one.
 */
#include <WebAPI/text/Utf8.h>

#include <unicode/utf8.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace Corvane {
namespace {

using Chunk = std::array<std::uint64_t, 4>;

// The caller must have 32 bytes left. The copy allows any alignment, and the mask picks the top
// bit of each byte, which ASCII leaves clear.
bool isAsciiChunk(const std::uint8_t* bytes) {
    Chunk words;
    std::memcpy(words.data(), bytes, sizeof words);
    return ((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080) == 0;
}

}  // namespace

bool isUtf8(std::string_view bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    for (std::size_t next = 0; next < bytes.size();) {
        // Replies are nearly all ASCII, which can be passed in chunks.
        if (bytes.size() - next >= sizeof(Chunk) && isAsciiChunk(data + next)) {
            next += sizeof(Chunk);
            continue;
        }
        // Decoding moves `next` past a whole character, so a chunk test never starts inside one.
        UChar32 character = 0;
        U8_NEXT(data, next, bytes.size(), character);
        if (character < 0) return false;
    }
    return true;
}

}  // namespace Corvane
