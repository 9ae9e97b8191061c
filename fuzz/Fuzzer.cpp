/*
 * Connects libFuzzer to whichever tryInput is linked in. The sandbox and the console are set up
 * once, then each input is handed on as a view of libFuzzer's own bytes. A rule that does not hold
 * aborts the process, which libFuzzer records as a finding.
 */
#include <WebAPI/platform/Console.h>
#include <fuzz/Fuzzer.h>
#include <tests/support/Sandbox.h>

#include <unicode/ustring.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>

namespace Fuzzer {

void require(bool holds, std::string_view rule) {
    if (holds) return;
    std::cerr << "Broken rule: " << rule << '\n';
    std::abort();
}

bool isUtf8(std::string_view bytes) {
    UErrorCode status = U_ZERO_ERROR;
    // Only measures, as there is no buffer. Valid text such as "abc" therefore ends in a buffer
    // overflow status, and that is why the one status for malformed bytes is tested rather than
    // failure in general.
    u_strFromUTF8(nullptr, 0, nullptr, bytes.data(), static_cast<int>(bytes.size()), &status);
    return status != U_INVALID_CHAR_FOUND;
}

}  // namespace Fuzzer

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    Support::enterSandbox();
    Corvane::Console::setConsoleSink({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzzer::tryInput({reinterpret_cast<const char*>(data), size});
    return 0;
}
