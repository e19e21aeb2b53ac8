/*
 * Turns each analytics event into one line of text, counts it and appends it to a file. LogEvent
 * does all of this under one mutex, so events logged from different threads do not mix. The
 * dependency answer goes back through ServiceDispatcher, and the destructor withdraws it if it has
 * not run.
 */
#include "engine/services/LocalAnalytics.h"

#include "engine/core/Log.h"
#include "engine/services/ServiceDispatcher.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
std::string UtcNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    // What is left after the whole seconds: a count of 1700000000123 gives 123, printed as .123Z.
    int millis = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    return text;
}
} // namespace

LocalAnalytics::LocalAnalytics(std::string eventsFile, DependencyStatus status)
    : file(std::move(eventsFile)), status(status) {}

LocalAnalytics::~LocalAnalytics() {
    if (ServiceDispatcher* d = ServiceDispatcher::Find()) d->Cancel(this);
}

void LocalAnalytics::CheckDependencies(std::function<void(DependencyStatus)> done) {
    ServiceDispatcher* dispatcher = ServiceDispatcher::Get();
    if (!done) return;
    // Without a dispatcher the answer comes at once, on the caller's thread and before this
    // returns.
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
    std::string line = UtcNow() + "\t";
    bool odd = name.empty();
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        // Control bytes become underscores, so "a\tb" is logged as a_b and tabs only separate
        // fields. Bytes from 0x80 up pass, which keeps UTF-8 names whole.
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
    // Counted before the file is tried, so an event that cannot be written still counts; one
    // dropped while collection is off does not.
    ++count;
    if (file.empty()) return;
    std::FILE* out = std::fopen(file.c_str(), "ab");
    if (!out) {
        Log::Error("Analytics: cannot append to ", file);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), out);
    std::fclose(out);
}

} // namespace engine
