#pragma once

#include <string>

namespace Trust {

/// Makes this process trust no authority but this certificate, as a phone's own trust store could,
/// by mounting it over the HTTP client's authorities in a namespace of the process's own. Call it
/// before the process has a second thread. False if the system allows no such namespace.
[[nodiscard]] bool only(const std::string& certificatePem);

}  // namespace Trust
