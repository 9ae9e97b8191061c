#pragma once

#include <string_view>

namespace Corvane {

/// Whether the bytes are well-formed UTF-8.
bool isUtf8(std::string_view bytes);

}  // namespace Corvane
