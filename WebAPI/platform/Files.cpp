#include <WebAPI/platform/Files.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace Corvane {
namespace {

template <class SystemCall>
auto uninterrupted(SystemCall call) {
    auto result = call();
    while (result < 0 && errno == EINTR) result = call();
    return result;
}

Stored readAll(int file) {
    std::string data;
    std::array<char, 4096> chunk{};
    while (true) {
        const auto count = uninterrupted([&] { return ::read(file, chunk.data(), chunk.size()); });
        if (count < 0) return {Stored::Status::Failed};
        if (count == 0) return {Stored::Status::Found, std::move(data)};
        data.append(chunk.data(), static_cast<std::size_t>(count));
    }
}

bool writeAll(int file, std::string_view data) {
    while (!data.empty()) {
        const auto count = uninterrupted([&] { return ::write(file, data.data(), data.size()); });
        if (count <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(count));
    }
    return ::fsync(file) == 0;
}

int openLocked(const std::filesystem::path& path) {
    createPrivateDirectory(path);
    const int directory = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) return -1;
    if (uninterrupted([&] { return ::flock(directory, LOCK_EX); }) == 0) return directory;
    ::close(directory);
    return -1;
}

}  // namespace

void createPrivateDirectory(const std::filesystem::path& path) {
    const bool lacksParent = ::mkdir(path.c_str(), S_IRWXU) != 0 && errno == ENOENT;
    if (!lacksParent || !path.has_relative_path()) return;
    createPrivateDirectory(path.parent_path());
    ::mkdir(path.c_str(), S_IRWXU);
}

Stored readFile(const std::filesystem::path& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return {errno == ENOENT ? Stored::Status::Missing : Stored::Status::Failed};
    Stored content = readAll(file);
    ::close(file);
    return content;
}

LockedDirectory::LockedDirectory(const std::filesystem::path& path)
    : descriptor_(openLocked(path)) {}

LockedDirectory::~LockedDirectory() {
    if (descriptor_ < 0) return;
    ::flock(descriptor_, LOCK_UN);  // Closing is not enough while a forked child shares it.
    ::close(descriptor_);
}

bool LockedDirectory::replace(const std::string& name, std::string_view data) const {
    // The lock lets all writers share one draft name, so crashes leave no growing litter.
    const char* draft = ".draft";
    const int file =
        ::openat(descriptor_, draft, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                 S_IRUSR | S_IWUSR);
    if (file < 0) return false;
    const bool written = writeAll(file, data);
    ::close(file);
    if (!written || ::renameat(descriptor_, draft, descriptor_, name.c_str()) != 0) {
        ::unlinkat(descriptor_, draft, 0);
        return false;
    }
    ::fsync(descriptor_);
    return true;
}

bool LockedDirectory::remove(const std::string& name) const {
    if (::unlinkat(descriptor_, name.c_str(), 0) != 0) return errno == ENOENT;
    ::fsync(descriptor_);
    return true;
}

}  // namespace Corvane
