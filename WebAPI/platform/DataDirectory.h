#pragma once

#include <WebAPI/Export.h>

#include <filesystem>

namespace Corvane {

/// Where everything is stored: the host's choice, else `RYVEL_HOME`, else `$XDG_DATA_HOME/ryvel`,
/// else `~/.local/share/ryvel`. It is created with mode 0700 when it is missing. Should that fail,
/// whatever is stored in it fails in turn. Thread-safe.
CORVANE_API std::filesystem::path dataDirectory();

/// May be called once, before the directory's first use; a later call throws `std::logic_error`.
CORVANE_API void setDataDirectory(const std::filesystem::path& path);

}  // namespace Corvane
