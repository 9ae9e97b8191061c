#pragma once

#include <WebAPI/Export.h>

#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Base64 {

/// RFC 4648 with padding, on one line.
CORVANE_API std::string encode(std::string_view bytes);

/// Skips characters outside the alphabet, as the servers break long texts into lines. Absent unless
/// what remains is not empty, a multiple of four and properly padded.
CORVANE_API std::optional<std::string> decode(std::string_view text);

/// The same into a buffer that the caller may reuse; false when the text does not decode.
bool decode(std::string_view text, std::string& bytes);

}  // namespace Corvane::Base64
