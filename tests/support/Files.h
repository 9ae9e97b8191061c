#pragma once

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Support {

inline std::string contentOf(const std::filesystem::path& file) {
    std::ostringstream content;
    content << std::ifstream(file, std::ios::binary).rdbuf();
    return content.str();
}

/// Creates the file's directory too.
inline void writeFile(const std::filesystem::path& file, const std::string& content) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

/// The permission bits, to be compared with an octal number.
inline int modeOf(const std::filesystem::path& path) {
    return static_cast<int>(std::filesystem::status(path).permissions());
}

/// Lowers one of the process's limits while it lives.
class LoweredLimit {
public:
    LoweredLimit(int resource, rlim_t limit) : resource_(resource) {
        getrlimit(resource_, &before_);
        const rlimit lowered{.rlim_cur = limit, .rlim_max = before_.rlim_max};
        setrlimit(resource_, &lowered);
    }
    LoweredLimit(const LoweredLimit&) = delete;
    LoweredLimit& operator=(const LoweredLimit&) = delete;
    ~LoweredLimit() { setrlimit(resource_, &before_); }

private:
    const int resource_;
    rlimit before_{};
};

/// While it lives, writing a file fails beyond its first `limit` bytes, even for root.
struct FullDisk : LoweredLimit {
    explicit FullDisk(rlim_t limit = 8) : LoweredLimit(RLIMIT_FSIZE, limit) {
        std::signal(SIGXFSZ, SIG_IGN);
    }
};

}  // namespace Support
