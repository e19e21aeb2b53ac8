#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

namespace game {

// The tracking-consent prompt. On the platforms the game ships for now the prompt is the
// device's own (granted at once where there is none); the hooks stay so that a platform that
// asks can do it in one place.
class AppTrackingListenner : public engine::Component,
                             public engine::FirstWinsSingleton<AppTrackingListenner> {
public:
    bool isFirst = true;
    double lastTime = 0;
    int lastPlayCount = 0;
    bool isTest = false;

    static void Describe(engine::ComponentTypeBuilder<AppTrackingListenner>& b);

    void Awake() override;
    void OnDestroy() override;

    // Called when an interstitial is refused and when a challenge starts. Asks the device once
    // per run while the answer is still open; nothing is shown where the platform has no prompt.
    void ShowPopUp();
    void ShowAskPanel() {}
    bool IsAllow() const { return !isTest; }
    bool CheckVersionAbove145() const { return isTest; }

    // ShowPopUp through Instance, or nothing when the scene has no listener.
    static void Prompt();

    int PromptCount() const { return promptCount; }

private:
    int promptCount = 0;
};

} // namespace game
