#pragma once

#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Warning, Error };

// Plain concatenated log lines to stderr and, once a data dir is known, to a log file there.
// Log lines are cheap to skip: a level below the threshold formats nothing.
class Log {
public:
    static void Write(LogLevel level, std::string_view line);

    template <typename... Args> static void Debug(const Args&... args) {
        if (Enabled(LogLevel::Debug)) Write(LogLevel::Debug, Concat(args...));
    }
    template <typename... Args> static void Warning(const Args&... args) {
        if (Enabled(LogLevel::Warning)) Write(LogLevel::Warning, Concat(args...));
    }
    template <typename... Args> static void Error(const Args&... args) {
        if (Enabled(LogLevel::Error)) Write(LogLevel::Error, Concat(args...));
    }

    static bool Enabled(LogLevel level);
    static void SetThreshold(LogLevel level);
    // Opens (appending) the log file; an empty path closes it. False, said on the log's other
    // outputs, when the file cannot be written (or is no regular file): the log goes on there.
    static bool SetFile(const std::string& path);
    // Also echo to stderr (on by default; tests may silence it).
    static void SetEcho(bool echo);

    // Observers for tests: every line written since the capture began.
    static void BeginCapture();
    static std::string EndCapture();
    static std::string Captured();

    template <typename... Args> static std::string Concat(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        return out.str();
    }
};

} // namespace engine
