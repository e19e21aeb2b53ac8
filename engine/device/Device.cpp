/*
 * Holds one process-wide set of device services and hands out references to them. A getter that
 * finds its slot empty first fills it with the desktop implementation, so nothing has to be set up
 * beforehand. The setters, UseDesktop and Reset replace or empty slots, which destroys the old
 * service, so a reference from a getter must not be kept across them.
 */
#include "engine/device/Device.h"

#include "engine/device/detail/DesktopAppInfo.h"
#include "engine/device/detail/DesktopUrlOpener.h"
#include "engine/device/detail/DesktopVibrator.h"
#include "engine/device/detail/FileNotifications.h"

namespace engine {

namespace {
struct Services {
    std::unique_ptr<Vibrator> vibration;
    std::unique_ptr<UrlOpener> urls;
    std::unique_ptr<NetworkStatus> network;
    std::unique_ptr<LocalNotifications> notifications;
    std::unique_ptr<TrackingConsent> consent;
    std::unique_ptr<AppInfo> app;
};

// A function-local static is built at the first call, so getters work even during the start-up of
// other globals.
Services& All() {
    static Services services;
    return services;
}

template <typename T, typename Made> T& Ensure(std::unique_ptr<T>& slot) {
    if (!slot) slot = std::make_unique<Made>();
    return *slot;
}
} // namespace

Vibrator& Device::Vibration() {
    return Ensure<Vibrator, DesktopVibrator>(All().vibration);
}
UrlOpener& Device::Urls() {
    return Ensure<UrlOpener, DesktopUrlOpener>(All().urls);
}
NetworkStatus& Device::Network() {
    return Ensure<NetworkStatus, SettableNetworkStatus>(All().network);
}
LocalNotifications& Device::Notifications() {
    // Ensure passes no constructor arguments, so this slot is filled by hand; the empty path keeps
    // reminders in memory only.
    auto& slot = All().notifications;
    if (!slot) slot = std::make_unique<FileNotifications>(std::string());
    return *slot;
}
TrackingConsent& Device::Consent() {
    return Ensure<TrackingConsent, GrantedTrackingConsent>(All().consent);
}
AppInfo& Device::App() {
    return Ensure<AppInfo, DesktopAppInfo>(All().app);
}

void Device::UseDesktop(const std::string& dataDir, bool launchUrls) {
    // This drops every service set earlier, so a custom one has to be set after UseDesktop.
    Reset();
    auto urls = std::make_unique<DesktopUrlOpener>();
    urls->SetLaunching(launchUrls);
    All().urls = std::move(urls);
    All().notifications = std::make_unique<FileNotifications>(
        dataDir.empty() ? std::string() : dataDir + "/notifications.json");
}

// As with the other setters, passing null empties the slot and the next getter call builds the
// desktop service again.
void Device::SetVibration(std::unique_ptr<Vibrator> service) {
    All().vibration = std::move(service);
}
void Device::SetUrls(std::unique_ptr<UrlOpener> service) {
    All().urls = std::move(service);
}
void Device::SetNetwork(std::unique_ptr<NetworkStatus> service) {
    All().network = std::move(service);
}
void Device::SetNotifications(std::unique_ptr<LocalNotifications> service) {
    All().notifications = std::move(service);
}
void Device::SetConsent(std::unique_ptr<TrackingConsent> service) {
    All().consent = std::move(service);
}
void Device::SetApp(std::unique_ptr<AppInfo> service) {
    All().app = std::move(service);
}

void Device::Reset() {
    All() = Services{};
}

} // namespace engine
