/*
 * Shows the wait for a rewarded ad as one panel driven by three ad events and a poll. The awaited
 * event opens it through SetUp, Update turns the spinner and watches the ads controller, and a
 * loaded ad or a paid reward closes it, while a failure swaps the spinner for the retry message.
 * isLoading gates both the poll and the failure handling, and adArrived tells Hide whether closing
 * also has to cancel the wait.
 */
#include "game/ui/AdProgressPanel.h"

#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "game/base/GameEvents.h"
#include "game/services/MasterAdsController.h"
#include "game/services/MasterControl.h"
#include "game/ui/UiHooks.h"

namespace game {

void AdProgressPanel::Describe(engine::ComponentTypeBuilder<AdProgressPanel>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, closeXBtn, closeBtn, retryBtn, messageText, loading, axis);
    ENGINE_METHODS(b, Retry);
}

void AdProgressPanel::PostInit() {
    ClaimInstance(this);
    // A repeated PostInit claims the instance again but must not subscribe again, or one event
    // would be handled twice.
    if (listening) return;
    listening = true;
    // The ads tell how the wait goes; only the instance shows it.
    engine::EventChannel<RewardedAdAwaited>::Subscribe(
        [this](const RewardedAdAwaited&) {
            if (IsInstance(this)) SetUp();
        },
        this);
    engine::EventChannel<RewardedAdRewarded>::Subscribe(
        [this](const RewardedAdRewarded&) {
            if (IsInstance(this) && IsShown()) Close();
        },
        this);
    engine::EventChannel<RewardedAdFailed>::Subscribe(
        [this](const RewardedAdFailed&) {
            // A failure counts only during the wait: once Update has seen a loaded ad, or the
            // retry message is already up, it changes nothing.
            if (IsInstance(this) && IsShown() && isLoading) OnFail();
        },
        this);
}

void AdProgressPanel::ShowState(bool waiting, const char* message) {
    if (auto* text = messageText.Get()) text->SetText(message);
    if (auto* b = closeXBtn.Get()) b->SetActive(waiting);
    if (auto* b = closeBtn.Get()) b->SetActive(!waiting);
    if (auto* b = retryBtn.Get()) b->SetActive(!waiting);
    if (auto* spinner = loading.Get()) spinner->gameObject->SetActive(waiting);
    isLoading = waiting;
}

void AdProgressPanel::SetUp() {
    ShowState(true, "Please wait while Ad is loading.\nThank for your support <3");
    adArrived = false;
    Show();
}

void AdProgressPanel::Update() {
    if (!isLoading) return;
    if (auto* spinner = loading.Get()) spinner->Rotate(axis, -2);
    MasterControl* hub = MasterControl::Instance.Get();
    MasterAdsController* ads = hub ? hub->adsController.Get() : nullptr;
    if (ads && ads->currentLoadedRewardCtr) {
        // Both flags are set before Close because Hide reads adArrived; the other way round, the
        // wait for the ad that just loaded would be cancelled.
        isLoading = false;
        adArrived = true;
        Close();
    }
}

void AdProgressPanel::OnFail() {
    ShowState(false, "No Ad is available at the moment :(\nPlease try again.");
}

void AdProgressPanel::Retry() {
    if (MasterControl* hub = MasterControl::Instance.Get()) {
        // The callback is copied first so that the new request answers the same caller. SetUp
        // comes before the request, so a failure raised during the call already finds isLoading
        // true and is shown.
        MasterControl::RewardCallback again = hub->rewardCallBack;
        SetUp();
        hub->ShowRewardedAd(std::move(again));
    }
}

void AdProgressPanel::Hide() {
    isLoading = false;
    // Closed by the player before an ad came: they gave up waiting, so an ad that loads later
    // must not jump onto the screen.
    if (!adArrived)
        if (MasterControl* hub = MasterControl::Instance.Get())
            if (MasterAdsController* ads = hub->adsController.Get()) ads->CancelRewardedWait();
    adArrived = false;
    Panel::Hide();
}

} // namespace game
