/*
 * Offers dead heroes a continue for a rewarded ad and passes the outcome to the callbacks waiting
 * for it. SetUp starts a three second countdown in Update, after which replay and the refusal
 * button unlock. An earned ad sets result and closes, and Deactive then answers the callbacks;
 * Replay and ToHome instead drop them through Dismiss and raise a level event. The answered flag
 * and the opening number keep late ads and repeated closings from answering again.
 */
#include "game/ui/ContinuePanel.h"

#include "engine/content/Resources.h"
#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/GameEvents.h"
#include "game/base/PanelsShown.h"
#include "game/base/PrefInfo.h"
#include "game/services/MasterControl.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

ContinuePanel::ContinuePanel() {
    shownFlag = PanelsShown::Continue;
}

void ContinuePanel::Describe(engine::ComponentTypeBuilder<ContinuePanel>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, timeImg, timeObj, heartObj, timeText, moreHeartText, replayBtn, replayBtnImg,
                  replayGreySprite, replaySprite, noThanksBtn, timer);
    ENGINE_METHODS(b, Continue, Skip, Replay, ToHome);
}

void ContinuePanel::Awake() {
    Listen();
}

void ContinuePanel::PostInit() {
    ClaimInstance(this);
    Listen();
}

void ContinuePanel::Listen() {
    // From whichever comes first: a hidden panel is set up without waking.
    if (listening) return;
    listening = true;
    engine::EventChannel<ContinueOffered>::Subscribe(
        [this](const ContinueOffered& e) {
            // The event is marked shown only by the instance that took the offer, after SetUp has
            // stored its callback.
            if (!IsInstance(this)) return;
            SetUp(e.answer);
            e.shown = true;
        },
        this);
}

void ContinuePanel::SetUp(Callback callback) {
    if (IsShown() && !answered) {
        // Both heroes died: the one offer answers both.
        if (callback) callbacks.push_back(std::move(callback));
        return;
    }
    // The last offer may still be closing after a paid continue: its heroes hear first.
    if (!answered) Answer();
    callbacks.clear();
    if (callback) callbacks.push_back(std::move(callback));
    // Ad requests from earlier openings carry the old number and are ignored from here on.
    ++opening;
    answered = false;
    result = false; // a continue of an earlier opening must not carry over
    isActive = true;
    timer = 3;
    last = -1;
    if (auto* image = timeImg.Get()) image->fillAmount = 1;
    Show();
    if (auto* obj = timeObj.Get()) obj->transform->SetLocalScale({1, 1, 1});
    if (auto* obj = heartObj.Get()) obj->transform->SetLocalScale({0, 0, 1});
    if (auto* button = replayBtn.Get()) button->interactable = false;
    if (auto* image = replayBtnImg.Get()) image->SetSprite(replayGreySprite);
    if (auto* text = moreHeartText.Get())
        text->SetText(std::string("+").append(std::to_string(PrefInfo::Get_MoreHeart())));
    if (auto* obj = noThanksBtn.Get()) obj->SetActive(false);
    ShowTime(3);
}

void ContinuePanel::Update() {
    if (!isActive) return;
    if (timer > 0) {
        if (auto* image = timeImg.Get()) image->fillAmount = timer / 3;
        timer -= engine::Time::DeltaTime();
        // Rounded down, so 2.98 seconds left reads 2, and the 3 set by SetUp gives way on the
        // first frame that takes time off. The text is rewritten only when the whole second
        // changes.
        int whole = int(std::floor(std::max(0.0f, timer)));
        if (whole != last) ShowTime(whole);
        return;
    }
    // Clearing the flag makes the unlocking below run once per opening, on the first frame that
    // starts with no time left.
    isActive = false;
    if (auto* button = replayBtn.Get()) button->interactable = true;
    if (auto* image = replayBtnImg.Get()) image->SetSprite(replaySprite);
    if (auto* image = timeImg.Get()) image->fillAmount = 0;
    if (auto* obj = noThanksBtn.Get()) obj->SetActive(true);
}

void ContinuePanel::ShowTime(int seconds) {
    last = seconds;
    if (auto* text = timeText.Get()) text->SetText(std::to_string(seconds));
}

void ContinuePanel::Continue() {
    if (!IsShown() || answered) return;
    // An answer that comes back after this opening ended (the level was left meanwhile)
    // belongs to nobody.
    uint64_t asked = opening;
    engine::Ref<ContinuePanel> self(this);
    MasterControl::RequestRewardedAd([self, asked](bool earned) {
        ContinuePanel* panel = self.Get();
        // An ad that was not earned leaves the offer open, so the player can try again or leave.
        // The answered check stops a second earned ad from closing it twice.
        if (!earned || !panel || panel->opening != asked || panel->answered) return;
        // Set before Close, because the callbacks are given this value when the closing panel
        // reaches Deactive.
        panel->result = true;
        panel->isActive = false;
        panel->Close();
    });
}

void ContinuePanel::Skip() {
    // Each call takes 1.5 seconds off, so two calls use up the full 3. The floor at 0 leaves the
    // unlocking to the next Update.
    timer = std::max(0.0f, timer - 1.5f);
}

void ContinuePanel::Replay() {
    result = false;
    // The restart replaces the heroes that wait for an answer.
    Dismiss();
    LevelRestartAsked asked;
    engine::EventChannel<LevelRestartAsked>::Raise(asked);
    if (!asked.heard) engine::Log::Warning("ContinuePanel: no director to restart the level");
}

void ContinuePanel::ToHome() {
    result = false;
    // The waiting callbacks are dropped before the event goes out, so no hero is told of a refusal
    // while the level is being ended.
    Dismiss();
    LevelGivenUp given;
    engine::EventChannel<LevelGivenUp>::Raise(given);
    if (!given.heard) engine::Log::Warning("ContinuePanel: no director to end the level");
}

void ContinuePanel::Dismiss() {
    callbacks.clear();
    isActive = false;
    // An ad still running for this offer must not bring a continue into a level that was restarted
    // or left.
    ++opening;
    if (!answered && IsShown()) {
        // Set before Close so that Deactive finds the offer answered and does not run Answer.
        answered = true;
        Close();
    }
    answered = true;
}

void ContinuePanel::Deactive() {
    Panel::Deactive();
    // An offer that closes without Dismiss is answered here, after the base class has deactivated
    // the panel: true after an earned ad, false otherwise.
    if (!answered) Answer();
}

void ContinuePanel::Answer() {
    answered = true;
    isActive = false;
    // The list is moved out and the result copied before any call, since a callback may open a new
    // offer, and SetUp would then clear the list and reset result in the middle of the loop.
    std::vector<Callback> waiting = std::move(callbacks);
    callbacks.clear();
    bool continued = result;
    for (Callback& call : waiting)
        if (call) call(continued);
}

} // namespace game
