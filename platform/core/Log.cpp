/*
 * Passes each message to the installed sink or, when there is none, writes it to standard error,
 * where warnings and errors get a prefix and info gets none.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace pr {

namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
} // namespace

void logMessage(LogLevel level, const std::string& text) {
    if (sink()) {
        sink()(level, text);
        return;
    }
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
}

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

} // namespace pr
