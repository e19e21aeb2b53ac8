#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class DependencyStatus { Available, UnavailableOther };

using EventParams = std::vector<std::pair<std::string, std::string>>;

// The analytics client: a dependency check before first use, then named events. Completions
// come from the client's own thread: they must only set flags or post to the main thread.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(std::string_view name, const EventParams& params = {}) = 0;
};

} // namespace engine
