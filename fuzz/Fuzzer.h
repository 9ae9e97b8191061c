#pragma once

#include <string_view>

namespace Fuzzer {

/// Each fuzzer defines this. It has a temporary data directory and a silent console.
void tryInput(std::string_view input);

/// Ends the run with a finding unless the rule holds.
void require(bool holds, std::string_view rule);

/// Judged by ICU's converter, not by the check that the libraries use.
bool isUtf8(std::string_view bytes);

}  // namespace Fuzzer
