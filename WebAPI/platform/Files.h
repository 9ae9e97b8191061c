#pragma once

#include <WebAPI/Export.h>
#include <WebAPI/platform/Stored.h>

#include <filesystem>
#include <string_view>

namespace Corvane {

/// Creates the directory with mode 0700, and its parents; one that exists is left as it is.
void createPrivateDirectory(const std::filesystem::path& path);

CORVANE_API Stored readFile(const std::filesystem::path& path);

/// The right to change the files of a directory, held against other threads and processes.
/// Readers need no lock, since a file is only ever replaced whole.
class CORVANE_API LockedDirectory {
public:
    /// Creates the directory if need be and waits for the lock. Failing that, every change fails.
    explicit LockedDirectory(const std::filesystem::path& path);
    ~LockedDirectory();
    LockedDirectory(const LockedDirectory&) = delete;
    LockedDirectory& operator=(const LockedDirectory&) = delete;

    /// Puts a file of mode 0600 in place. A failure or a crash leaves the old file as it was.
    bool replace(const std::string& name, std::string_view data) const;
    /// True when the file is gone, also if it never was there.
    bool remove(const std::string& name) const;

private:
    int descriptor_;
};

}  // namespace Corvane
