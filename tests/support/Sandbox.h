#pragma once

#include <filesystem>
#include <string>

namespace Support {

/// The data directory (`RYVEL_HOME`). It does not exist when a test starts; its parent does, and
/// is the test's own.
std::filesystem::path home();

/// The test's own loopback address (`RYVEL_HOST`).
std::string host();

/// Gives this process a fresh `home()`, removed at exit, and a `host()` of its own.
void enterSandbox();

}  // namespace Support
