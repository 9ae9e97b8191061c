#pragma once

#include <WebAPI/Export.h>
#include <WebAPI/text/Optional.h>

#include <string>
#include <string_view>

namespace Corvane::String {

/// The MD5 digest of the text's bytes, as 32 lower-case hexadecimal digits.
CORVANE_API std::string md5(std::string_view text);

/// The text without the Unicode white space and line ends at its two ends.
CORVANE_API std::string trim(std::string_view text);

/// True for no text, for white space alone, and for "null" in any letter case, which is how the
/// servers write a missing value.
CORVANE_API bool isEmpty(OptionalView text);

/// `replace` when the text `isEmpty`, else the text itself, untrimmed.
CORVANE_API std::string isEmptyReplace(OptionalView text, std::string_view replace);

}  // namespace Corvane::String
