#pragma once

#include "engine/services/Analytics.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace engine {

// The desktop's analytics: every event is appended to an events log (events.log in the data
// folder), one line per event: its UTC time, a tab, its name and, when it has parameters, a
// tab and the parameters as a JSON object. Without a file, events are only counted.
class LocalAnalytics : public Analytics {
public:
    explicit LocalAnalytics(std::string eventsFile,
                            DependencyStatus status = DependencyStatus::Available);
    ~LocalAnalytics() override;

    void CheckDependencies(std::function<void(DependencyStatus)> done) override;
    void SetCollectionEnabled(bool enabled) override;
    void LogEvent(std::string_view name, const EventParams& params = {}) override;

    const std::string& File() const { return file; }
    int EventCount() const;

    // The time of a line: ISO 8601 in UTC with milliseconds, e.g. 2024-05-06T07:08:09.010Z, for
    // any time from milliseconds since 1970 (negative before).
    static std::string FormatUtc(std::int64_t millisSinceEpoch);
    // Milliseconds since 1970 for the lines' times; empty for the wall clock.
    void SetClockForTests(std::function<std::int64_t()> millis) { clock = std::move(millis); }

private:
    std::string file;
    DependencyStatus status;
    mutable std::mutex mutex;
    bool collecting = true;
    bool failing = false;
    int count = 0;
    std::function<std::int64_t()> clock;
};

} // namespace engine
