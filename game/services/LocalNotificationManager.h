#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

#include <string>
#include <vector>

namespace game {

// Reminders to come back, scheduled through the device when the app goes to the background
// (never while an ad has the screen: the ad hub raises isAd around every ad).
class LocalNotificationManager : public engine::Component,
                                 public engine::FirstWinsSingleton<LocalNotificationManager> {
public:
    // Texts of the reminders, one per reminder, in the order they fire.
    std::vector<std::string> notiTexts{"Your heroes are waiting for you!",
                                       "New levels are waiting. Come back and play!",
                                       "Your daily gift is ready!"};
    // Hours after going to the background of each reminder, paired with notiTexts.
    std::vector<float> delayHours{4, 24, 72};
    std::string title = "Twin Exit";
    std::string channel = "reminders";
    // An ad is on screen: going to the background is the ad's doing.
    bool isAd = false;

    static void Describe(engine::ComponentTypeBuilder<LocalNotificationManager>& b);

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Start-up: the device's channels and permission; reminders of the last run are dropped.
    void Init();
    // Schedules the reminders, replacing those of the last time.
    void SetNotification();
    bool IsInitialised() const { return isInit; }

    static void SetAd(bool showing);

private:
    bool isInit = false;
};

} // namespace game
