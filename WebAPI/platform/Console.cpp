#include <WebAPI/platform/Console.h>
#include <WebAPI/platform/Setting.h>

#include <cstdio>

namespace Corvane::Console {
namespace {

Sink streamSink(std::FILE* stream) {
    return [stream](std::string_view entry) {
        // One write, so that the lines of two threads do not mix.
        const std::string line = std::string(entry) + '\n';
        std::fwrite(line.data(), 1, line.size(), stream);
        std::fflush(stream);
    };
}

Setting<Sink>& consoleSink() {
    static auto& sink = *new Setting<Sink>("The console sink", [] { return streamSink(stdout); });
    return sink;
}

Setting<Sink>& logSink() {
    static auto& sink = *new Setting<Sink>("The log sink", [] { return streamSink(stderr); });
    return sink;
}

}  // namespace

void print(std::string_view entry) {
    if (const Sink& sink = consoleSink().get()) sink(entry);
}

void log(std::string_view entry) {
    if (const Sink& sink = logSink().get()) sink(entry);
}

void setConsoleSink(Sink sink) {
    consoleSink().set(std::move(sink));
}

void setLogSink(Sink sink) {
    logSink().set(std::move(sink));
}

}  // namespace Corvane::Console
