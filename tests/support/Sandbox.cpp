#include <tests/support/Sandbox.h>

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace Support {
namespace {

constexpr const char* homeVariable = "RYVEL_HOME";
constexpr const char* hostVariable = "RYVEL_HOST";

class TemporaryDirectory {
public:
    TemporaryDirectory() {
        if (!mkdtemp(path_.data())) throw std::system_error(errno, std::generic_category(), path_);
    }

    ~TemporaryDirectory() {
        std::error_code ignored;
        // A forked death test that calls `exit` must leave it to its parent.
        if (getpid() == owner_) std::filesystem::remove_all(path_, ignored);
    }

    std::filesystem::path path() const { return path_; }

private:
    std::string path_ = std::filesystem::temp_directory_path() / "ryvel-test-XXXXXX";
    const pid_t owner_ = getpid();
};

/// A process id has at most 22 bits, so no two living processes share an address.
std::string addressOf(pid_t process) {
    const auto octet = [](int bits) { return '.' + std::to_string(bits & 0xff); };
    return "127" + octet(1 + (process >> 16)) + octet(process >> 8) + octet(process);
}

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::filesystem::path home() {
    return variable(homeVariable);
}

std::string host() {
    return variable(hostVariable);
}

void enterSandbox() {
    static const TemporaryDirectory directory;
    setenv(homeVariable, (directory.path() / "home").c_str(), 1);
    setenv(hostVariable, addressOf(getpid()).c_str(), 1);
}

}  // namespace Support
