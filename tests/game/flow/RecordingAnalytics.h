/*
 * An analytics backend for tests that writes event names to a list owned by the caller and drops
 * their parameters.
 */
#pragma once

#include "engine/services/Analytics.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game_core_test {

// Keeps the names of the events logged, in order.
class RecordingAnalytics : public engine::Analytics {
public:
    // Not owned: the list must outlive this object and must not be null.
    std::vector<std::string>* names;
    explicit RecordingAnalytics(std::vector<std::string>* out) : names(out) {}
    void CheckDependencies(std::function<void(engine::DependencyStatus)> done) override {
        // Answers at once, inside the call.
        done(engine::DependencyStatus::Available);
    }
    void SetCollectionEnabled(bool) override {}
    void LogEvent(std::string_view name, const engine::EventParams&) override {
        names->emplace_back(name);
    }
};

} // namespace game_core_test
