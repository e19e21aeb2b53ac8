#pragma once

#include "engine/services/RemoteConfig.h"

#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

// The desktop's remote configuration: the "server" is content/remote_config.json, a flat JSON
// object of key -> value, and an override file (remote_config.json in the data folder, or the
// file given by --remote-config) whose keys replace those of the first. Texts read as they are;
// numbers, true/false, lists and objects read as their JSON text. A file that cannot be read or
// is not such an object is logged and the fetch fails, so the defaults (or the values of the
// last good fetch) stay.
class LocalRemoteConfig : public RemoteConfig {
public:
    struct Files {
        std::string content;
        std::string override;
        bool overrideRequired = false; // --remote-config: a missing file is an error
    };

    explicit LocalRemoteConfig(Files files, double fetchSeconds = 0.2);
    ~LocalRemoteConfig() override;

    void SetDefaults(std::vector<std::pair<std::string, std::string>> defaults) override;
    void Fetch(double cacheSeconds, std::function<void(FetchStatus)> done) override;
    void Activate() override;
    std::string GetValue(std::string_view key) const override;
    FetchStatus LastFetchStatus() const override;

    // Reads the files now, on the caller's thread (the fetch does this on the service thread).
    FetchStatus ReadFiles(std::map<std::string, std::string>& out) const;
    // One file's text: a JSON object of keys and values (texts as they are, other values as
    // JSON). False, logged, when it is not such an object.
    static bool ParseValues(std::string_view text, const std::string& file,
                            std::map<std::string, std::string>& out);

private:
    Files files;
    double fetchSeconds;
    mutable std::mutex mutex;
    std::map<std::string, std::string, std::less<>> defaults, fetched, active;
    FetchStatus last = FetchStatus::Pending;
    bool hasFetched = false;
    bool fetchedNew = false;
    double lastSuccess = -1;
};

} // namespace engine
