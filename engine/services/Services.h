#pragma once

#include "engine/services/AdNetwork.h"
#include "engine/services/Analytics.h"
#include "engine/services/RemoteConfig.h"
#include "engine/services/Social.h"

#include <memory>
#include <string>

namespace engine {

// What the desktop services are made from (the command line and the data folder).
struct DesktopServiceSettings {
    std::string dataDir;      // events.log and the remote_config.json override
    std::string contentDir;   // remote_config.json, the "server's" values
    std::string remoteConfig; // --remote-config FILE: replaces the data folder's override
    std::string adsMode;      // --ads=fill|nofill|slow; empty: fill
    bool headless = false;    // ads end by themselves
};

// The clients of the outside services the game talks to, each behind its interface. Until
// told otherwise they are the desktop stand-ins; a phone build (or a test) sets its own. Main
// thread only. Reset them before the engine goes: their reports run through it.
class Services {
public:
    static AdNetwork& Ads();
    static engine::Analytics& Analytics();
    static engine::RemoteConfig& RemoteConfig();
    static engine::Social& Social();

    // The desktop stand-ins, and the dispatcher that delivers their reports (made now, on the
    // main thread, rather than inside some frame).
    static void UseDesktop(const DesktopServiceSettings& settings);
    // The file the desktop analytics writes its events to; empty with another client.
    static std::string AnalyticsLog();

    static void SetAds(std::unique_ptr<AdNetwork> client);
    static void SetAnalytics(std::unique_ptr<engine::Analytics> client);
    static void SetRemoteConfig(std::unique_ptr<engine::RemoteConfig> client);
    static void SetSocial(std::unique_ptr<engine::Social> client);

    static void Reset();
};

} // namespace engine
