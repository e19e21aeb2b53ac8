#include "engine/services/detail/LocalAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/services/detail/ServiceDispatcher.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <ctime>

namespace engine {

namespace {
// The wall clock in milliseconds, read so that it holds past 2262 (where nanoseconds in 64
// bits end).
std::int64_t NowMillis() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}
} // namespace

std::string LocalAnalytics::FormatUtc(std::int64_t millis) {
    // Rounded down, so a time before 1970 has its milliseconds in 0..999 too.
    std::int64_t seconds = millis / 1000, rest = millis % 1000;
    if (rest < 0) {
        rest += 1000;
        seconds -= 1;
    }
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (!gmtime_r(&t, &tm)) return "0000-00-00T00:00:00.000Z";
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02d.%03dZ",
                  static_cast<long long>(tm.tm_year) + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                  tm.tm_min, tm.tm_sec, int(rest));
    return text;
}

LocalAnalytics::LocalAnalytics(std::string eventsFile, DependencyStatus status)
    : file(std::move(eventsFile)), status(status) {}

LocalAnalytics::~LocalAnalytics() {
    if (ServiceDispatcher* d = ServiceDispatcher::Find()) d->Cancel(this);
}

void LocalAnalytics::CheckDependencies(std::function<void(DependencyStatus)> done) {
    ServiceDispatcher* dispatcher = ServiceDispatcher::Get();
    if (!done) return;
    if (!dispatcher) {
        done(status);
        return;
    }
    dispatcher->After(this, 0.1, [done = std::move(done), s = status] { done(s); });
}

void LocalAnalytics::SetCollectionEnabled(bool enabled) {
    std::lock_guard lock(mutex);
    collecting = enabled;
}

int LocalAnalytics::EventCount() const {
    std::lock_guard lock(mutex);
    return count;
}

void LocalAnalytics::LogEvent(std::string_view name, const EventParams& params) {
    std::lock_guard lock(mutex);
    if (!collecting) return;
    // One event, one line: a name cannot break the log into forged lines.
    std::string line = FormatUtc(clock ? clock() : NowMillis()) + "\t";
    bool odd = name.empty();
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        odd |= u < 0x20 || u == 0x7f;
        line += u < 0x20 || u == 0x7f ? '_' : c;
    }
    if (odd)
        Log::Warning("Analytics: event name \"", line.substr(line.find('\t') + 1),
                     "\" is empty or has control characters");
    if (!params.empty()) {
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [key, value] : params)
            object[key] = value;
        // Invalid UTF-8 is replaced rather than thrown on.
        line += '\t';
        line += object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    line += "\n";
    ++count;
    if (file.empty()) return;
    std::string error;
    std::FILE* out = OpenToAppend(file, error);
    bool written = out && std::fwrite(line.data(), 1, line.size(), out) == line.size();
    if (out && std::fclose(out) != 0) written = false;
    // Said once, not at every event; said again once it works again and fails anew.
    if (!written && !failing)
        Log::Error("Analytics: cannot append to ", file, error.empty() ? "" : " (" + error + ")",
                   "; events are not logged");
    failing = !written;
}

} // namespace engine
