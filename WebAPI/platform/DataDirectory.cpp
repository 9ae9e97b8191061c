#include <WebAPI/platform/DataDirectory.h>
#include <WebAPI/platform/Files.h>
#include <WebAPI/platform/Setting.h>

namespace Corvane {
namespace {

namespace fs = std::filesystem;

/// Absolute, so that the directory stays put when the host changes its working directory.
fs::path anchored(const fs::path& path) {
    std::error_code ignored;
    return fs::absolute(path, ignored);
}

fs::path defaultDirectory() {
    if (const auto path = environmentVariable("RYVEL_HOME")) return anchored(*path);
    if (const auto data = environmentVariable("XDG_DATA_HOME")) return anchored(*data) / "ryvel";
    // Without a home this is a place that cannot exist, so storing fails and nothing strays.
    return anchored(environmentVariable("HOME").value_or("/dev/null")) / ".local/share/ryvel";
}

Setting<fs::path>& directory() {
    static auto& setting = *new Setting<fs::path>("The data directory", defaultDirectory);
    return setting;
}

}  // namespace

fs::path dataDirectory() {
    const fs::path& path = directory().get();
    createPrivateDirectory(path);
    return path;
}

void setDataDirectory(const fs::path& path) {
    if (path.empty()) throw std::invalid_argument("The data directory cannot be an empty path");
    directory().set(anchored(path));
}

}  // namespace Corvane
