/*
 * Holds one client per outside service in a single static set of slots. Each getter fills an empty
 * slot with a desktop default on first use, UseDesktop fills all four from settings, and the
 * setters swap in another client. Replacing or resetting a slot destroys the client in it, so a
 * reference from a getter must not be kept across those calls.
 */
#include "engine/services/Services.h"

#include "engine/services/SimulatedAdNetwork.h"
#include "engine/services/detail/LocalAnalytics.h"
#include "engine/services/detail/LocalRemoteConfig.h"
#include "engine/services/detail/LocalSocial.h"
#include "engine/services/detail/ServiceDispatcher.h"

namespace engine {

namespace {
struct Clients {
    std::unique_ptr<AdNetwork> ads;
    std::unique_ptr<engine::Analytics> analytics;
    std::unique_ptr<engine::RemoteConfig> remoteConfig;
    std::unique_ptr<engine::Social> social;
};

Clients& All() {
    static Clients clients;
    return clients;
}
} // namespace

AdNetwork& Services::Ads() {
    auto& slot = All().ads;
    if (!slot) slot = std::make_unique<SimulatedAdNetwork>();
    return *slot;
}

engine::Analytics& Services::Analytics() {
    auto& slot = All().analytics;
    // With an empty file name this client counts events without writing them.
    if (!slot) slot = std::make_unique<LocalAnalytics>(std::string());
    return *slot;
}

engine::RemoteConfig& Services::RemoteConfig() {
    auto& slot = All().remoteConfig;
    if (!slot)
        slot = std::make_unique<LocalRemoteConfig>(
            LocalRemoteConfig::Files{"content/remote_config.json", {}, false});
    return *slot;
}

engine::Social& Services::Social() {
    auto& slot = All().social;
    if (!slot) slot = std::make_unique<LocalSocial>();
    return *slot;
}

void Services::UseDesktop(const DesktopServiceSettings& s) {
    // The old clients go first, before any new one is built.
    Reset();
    SimulatedAdSettings ads;
    // An empty or unknown mode leaves the default ad settings in place; FromMode logs the unknown
    // one.
    if (!s.adsMode.empty())
        if (auto mode = SimulatedAdSettings::FromMode(s.adsMode)) ads = *mode;
    // Must follow the mode, since assigning *mode overwrites the whole struct and its autoClose
    // defaults to true.
    ads.autoClose = s.headless;
    All().ads = std::make_unique<SimulatedAdNetwork>(ads);
    All().analytics = std::make_unique<LocalAnalytics>(
        s.dataDir.empty() ? std::string() : s.dataDir + "/events.log");
    LocalRemoteConfig::Files files;
    files.content =
        (s.contentDir.empty() ? std::string("content") : s.contentDir) + "/remote_config.json";
    // A file named in the settings replaces the data folder's override and is marked as required.
    // The data folder's own file is not, and without either there is no override.
    if (!s.remoteConfig.empty()) {
        files.override = s.remoteConfig;
        files.overrideRequired = true;
    } else if (!s.dataDir.empty()) {
        files.override = s.dataDir + "/remote_config.json";
    }
    All().remoteConfig = std::make_unique<LocalRemoteConfig>(files);
    All().social = std::make_unique<LocalSocial>();
    ServiceDispatcher::Get();
}

std::string Services::AnalyticsLog() {
    // Reads the slot directly, so asking for the log does not create a client; an empty slot casts
    // to null and gives an empty name.
    auto* local = dynamic_cast<LocalAnalytics*>(All().analytics.get());
    return local ? local->File() : std::string();
}

void Services::SetAds(std::unique_ptr<AdNetwork> client) {
    // Setting null empties the slot, and the next Ads() call builds the default again. The other
    // setters work the same way.
    All().ads = std::move(client);
}
void Services::SetAnalytics(std::unique_ptr<engine::Analytics> client) {
    All().analytics = std::move(client);
}
void Services::SetRemoteConfig(std::unique_ptr<engine::RemoteConfig> client) {
    All().remoteConfig = std::move(client);
}
void Services::SetSocial(std::unique_ptr<engine::Social> client) {
    All().social = std::move(client);
}

void Services::Reset() {
    All() = Clients{};
}

} // namespace engine
