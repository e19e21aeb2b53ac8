/*
 * Drives a rewarded ad through its whole life, from a button press to the result text.
 * ShowRewarded shows an ad that is ready or asks for one to be loaded; the network's reports then
 * come back through the listener set in Start and reach Handle on the main thread. `waitingToShow`
 * covers the time from the load request to its answer, and `showing` the time from Opened to
 * Closed; either one makes a further press do nothing. Update feeds input to the simulated network
 * and writes the countdown.
 */
#include "app/sample/DemoAdButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/input/Input.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace app {

void DemoAdButton::Describe(engine::ComponentTypeBuilder<DemoAdButton>& b) {
    ENGINE_FIELDS(b, result, blockWhileShowing, unitId);
    ENGINE_METHODS(b, ShowRewarded);
}

void DemoAdButton::Start() {
    // Reports arrive on the network's thread: hand them to the main thread, and drop them if
    // this button is gone by then (so the listener may outlive it).
    engine::Services::Ads().SetListener(
        [self = engine::Ref<DemoAdButton>(this)](const engine::AdEvent& event) {
            engine::MainThread::Post([self, event] {
                if (DemoAdButton* button = self.Get()) button->Handle(event);
            });
        });
}

void DemoAdButton::ShowRewarded() {
    engine::AdNetwork& ads = engine::Services::Ads();
    if (showing || waitingToShow) return;
    if (ads.IsLoaded(engine::AdFormat::Rewarded)) {
        if (!ads.Show(engine::AdFormat::Rewarded)) SetResult("ad not shown");
        return;
    }
    // Set before Load, so the flag is already up when the Loaded report is handled.
    waitingToShow = true;
    SetResult("loading ad...");
    ads.Load(engine::AdFormat::Rewarded, unitId);
}

void DemoAdButton::Handle(const engine::AdEvent& event) {
    if (event.format != engine::AdFormat::Rewarded) return;
    engine::AdNetwork& ads = engine::Services::Ads();
    switch (event.type) {
    case engine::AdEventType::Loaded:
        // Only an ad the player asked for is shown; a load nobody is waiting for is left alone.
        if (!waitingToShow) break;
        waitingToShow = false;
        if (!ads.Show(engine::AdFormat::Rewarded)) SetResult("ad not shown");
        break;
    case engine::AdEventType::FailedToLoad:
        // Cleared so that the next press can try again.
        waitingToShow = false;
        SetResult("no ad: " + event.message);
        break;
    case engine::AdEventType::Opened:
        showing = true;
        earned = false;
        // No real countdown is -1, so the first value is always written.
        shownSeconds = -1;
        Block(true);
        break;
    case engine::AdEventType::RewardEarned:
        earned = true;
        break;
    case engine::AdEventType::Closed:
        showing = false;
        Block(false);
        // The reward has to be reported before the close to count, as the result is settled here.
        outcome = earned ? "reward earned" : "closed early";
        engine::Log::Debug("DEMO AD ", outcome);
        SetResult(outcome);
        break;
    }
}

// Does nothing with a network other than the simulated one, or while no ad is showing.
void DemoAdButton::Update() {
    auto* simulated = dynamic_cast<engine::SimulatedAdNetwork*>(&engine::Services::Ads());
    if (!simulated || !simulated->IsShowing()) return;
    // The program's event loop does not hand presses to the simulated ad, so the demo does.
    for (const engine::PointerEvent& e : engine::Input::PointerEvents())
        if (e.phase == engine::PointerPhase::Began) simulated->HandlePress(e.position);
    if (engine::Input::GetKeyDown("Escape")) simulated->HandleBack();
    // Rounded up, so 4.2 seconds left reads as 5. The text is rewritten only when the whole number
    // changes, not on every frame.
    int seconds = int(std::ceil(simulated->SecondsLeft()));
    if (showing && seconds != shownSeconds) {
        shownSeconds = seconds;
        SetResult("watching ad: " + std::to_string(seconds) + " s");
    }
}

void DemoAdButton::SetResult(const std::string& text) {
    if (engine::Text* t = result.Get()) t->SetText(text);
}

void DemoAdButton::Block(bool block) {
    // Both flags move together: the group stops reacting and also stops catching raycasts. Without
    // a group, nothing is blocked.
    if (engine::CanvasGroup* group = blockWhileShowing.Get()) {
        group->interactable = !block;
        group->blocksRaycasts = !block;
    }
}

} // namespace app
