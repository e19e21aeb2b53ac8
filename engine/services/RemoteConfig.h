#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class FetchStatus { Success, Failure, Pending };

// Remotely tuned values, read as text: fetched, then activated, then read. Until a fetch is
// activated a key reads as its default (SetDefaults), or empty. Fetch completions come from
// the client's own thread.
class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;
    virtual void SetDefaults(std::vector<std::pair<std::string, std::string>> defaults) = 0;
    // Fetches unless a successful fetch is younger than `cacheSeconds`.
    virtual void Fetch(double cacheSeconds, std::function<void(FetchStatus)> done) = 0;
    // The last fetched values become the ones read; done by the time it returns.
    virtual void Activate() = 0;
    virtual std::string GetValue(std::string_view key) const = 0;
    virtual FetchStatus LastFetchStatus() const = 0;
};

} // namespace engine
