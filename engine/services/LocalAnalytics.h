#pragma once

#include "engine/services/Analytics.h"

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

private:
    std::string file;
    DependencyStatus status;
    mutable std::mutex mutex;
    bool collecting = true;
    int count = 0;
};

} // namespace engine
