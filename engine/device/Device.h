#pragma once

#include "engine/device/AppInfo.h"
#include "engine/device/LocalNotifications.h"
#include "engine/device/NetworkStatus.h"
#include "engine/device/TrackingConsent.h"
#include "engine/device/UrlOpener.h"
#include "engine/device/Vibrator.h"

#include <memory>
#include <string>

namespace engine {

// The device services the game calls, each behind its interface. Until told otherwise they are
// the desktop ones; a phone build (or a test) sets its own. Main thread only.
class Device {
public:
    static Vibrator& Vibration();
    static UrlOpener& Urls();
    static NetworkStatus& Network();
    static LocalNotifications& Notifications();
    static TrackingConsent& Consent();
    static AppInfo& App();

    // The desktop services: notifications kept in `dataDir` (memory only when empty), URLs
    // opened for real only when `launchUrls` (not in headless runs).
    static void UseDesktop(const std::string& dataDir, bool launchUrls);

    static void SetVibration(std::unique_ptr<Vibrator> service);
    static void SetUrls(std::unique_ptr<UrlOpener> service);
    static void SetNetwork(std::unique_ptr<NetworkStatus> service);
    static void SetNotifications(std::unique_ptr<LocalNotifications> service);
    static void SetConsent(std::unique_ptr<TrackingConsent> service);
    static void SetApp(std::unique_ptr<AppInfo> service);

    // Back to fresh desktop services (tests).
    static void Reset();
};

} // namespace engine
