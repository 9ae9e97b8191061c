#pragma once

#include <WebAPI/Export.h>

#include <functional>
#include <string_view>

/// Where the libraries' lines go. No line ever holds a password, a token or a key.
namespace Corvane::Console {

/// Takes one whole entry without its final line end. It is called from any thread, perhaps from
/// several at once, and must neither throw nor call the libraries.
using Sink = std::function<void(std::string_view entry)>;

/// To the console: standard output, unless the host gave a sink.
CORVANE_API void print(std::string_view entry);
/// To the log: standard error, unless the host gave a sink.
CORVANE_API void log(std::string_view entry);

/// An empty sink discards. Each may be set once, before its first entry; a later attempt throws
/// `std::logic_error`.
CORVANE_API void setConsoleSink(Sink sink);
CORVANE_API void setLogSink(Sink sink);

}  // namespace Corvane::Console
