/*
 * Sends diagnostic lines to one process-wide sink set by setLogSink, or to standard error while
 * none is set.
 */
#include "core/log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace pdv::core {

namespace {
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
LogSink& sink() {
    static LogSink s;
    return s;
}
} // namespace

void setLogSink(LogSink newSink) {
    std::lock_guard lock(sinkMutex());
    sink() = std::move(newSink);
}

void logLine(std::string_view category, std::string_view line) {
    LogSink current;
    {
        std::lock_guard lock(sinkMutex());
        // Copied under the lock and called outside it, so a sink may itself log or replace the
        // sink.
        current = sink();
    }
    if (current) {
        current(category, line);
        return;
    }
    std::fprintf(stderr, "%.*s: %.*s\n", int(category.size()), category.data(), int(line.size()),
                 line.data());
}

} // namespace pdv::core
