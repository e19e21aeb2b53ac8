/*
 * Sends each log line to as many as three places: the standard error, a file and a capture kept in
 * memory. They share one LogState, and its mutex keeps lines from different threads from mixing.
 * Write does not test the threshold itself; Enabled answers that for callers.
 */
#include "engine/core/Log.h"

#include "engine/core/SafeFile.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    LogLevel threshold = LogLevel::Debug;
    FILE* file = nullptr;
    bool echo = true;
    bool capturing = false;
    std::string captured;
};

// Built on first use, so logging also works while other static objects are being constructed.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "";
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    }
    return "";
}
} // namespace

bool Log::Enabled(LogLevel level) {
    // Compares numeric values, so LogLevel must run from least to most severe.
    return static_cast<int>(level) >= static_cast<int>(State().threshold);
}

void Log::SetThreshold(LogLevel level) {
    State().threshold = level;
}

void Log::Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const char* prefix = Prefix(level);
    // The length is passed because a string_view need not end in a null character.
    if (s.echo)
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
        // Flushed on every line so that the last lines survive a crash.
        std::fflush(s.file);
    }
    if (s.capturing) {
        s.captured += prefix;
        s.captured += line;
        s.captured += '\n';
    }
}

bool Log::SetFile(const std::string& path) {
    std::string error;
    {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        // The old file is closed first, so a failed open leaves no log file at all.
        if (s.file) std::fclose(s.file);
        s.file = path.empty() ? nullptr : OpenToAppend(path, error);
        if (path.empty() || s.file) return true;
    }
    // Logged after the block has released the mutex, since Write locks it again and std::mutex is
    // not recursive.
    Error("log: cannot write the log file (", error, "); it goes to the standard error only");
    return false;
}

void Log::SetEcho(bool echo) {
    State().echo = echo;
}

void Log::BeginCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.capturing = true;
    s.captured.clear();
}

std::string Log::EndCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.capturing = false;
    return std::move(s.captured);
}

std::string Log::Captured() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.captured;
}

} // namespace engine
