/*
 * Schedules the reminders shown while the player is away. Init has to run before pauses have any
 * effect; from then on a pause outside an ad replaces the pending set, and a resume cancels it.
 * SetAd marks a pause as caused by an ad, so it must be called before the app goes to the
 * background.
 */
#include "game/services/LocalNotificationManager.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"

#include <algorithm>

namespace game {

namespace {
constexpr int kFirstId = 100;
constexpr double kSecondsPerHour = 3600;
} // namespace

void LocalNotificationManager::Describe(engine::ComponentTypeBuilder<LocalNotificationManager>& b) {
    ENGINE_FIELDS(b, notiTexts, delayHours, title, channel);
}

void LocalNotificationManager::Awake() {
    ClaimInstance(this);
}

void LocalNotificationManager::OnDestroy() {
    ReleaseInstance(this);
}

void LocalNotificationManager::Init() {
    if (isInit) return;
    isInit = true;
    engine::LocalNotifications& device = engine::Device::Notifications();
    device.Init();
    // The player is back: reminders meant for the time away are no longer wanted.
    device.CancelAll();
}

void LocalNotificationManager::OnApplicationPause(bool paused) {
    if (!isInit) return;
    if (!paused) {
        engine::Device::Notifications().CancelAll();
        return;
    }
    // An ad sent the app to the background; the player has not left.
    if (isAd) return;
    SetNotification();
}

void LocalNotificationManager::SetNotification() {
    engine::LocalNotifications& device = engine::Device::Notifications();
    // Clears the old set first, so repeated pauses don't pile up reminders.
    device.CancelAll();
    if (notiTexts.size() != delayHours.size())
        engine::Log::Warning("LocalNotificationManager: ", notiTexts.size(), " texts and ",
                             delayHours.size(), " delays; the extra ones are left out");
    size_t count = std::min(notiTexts.size(), delayHours.size());
    for (size_t i = 0; i < count; ++i) {
        // The negated test refuses zero and negative delays, and would refuse a NaN too.
        if (notiTexts[i].empty() || !(delayHours[i] > 0)) {
            engine::Log::Warning("LocalNotificationManager: reminder ", i,
                                 " has no text or no delay; left out");
            continue;
        }
        engine::Notification reminder;
        // The id follows the list position, so a skipped entry leaves a gap: with entry 1 left out
        // of three, the ids are 100 and 102.
        reminder.id = kFirstId + int(i);
        reminder.title = title;
        reminder.text = notiTexts[i];
        reminder.channel = channel;
        // A delay of 24 hours is passed on as 86400 seconds.
        device.Schedule(std::move(reminder), double(delayHours[i]) * kSecondsPerHour);
    }
}

void LocalNotificationManager::SetAd(bool showing) {
    if (LocalNotificationManager* manager = Instance.Get()) manager->isAd = showing;
}

} // namespace game
