/*
 * Draws one calendar day and passes its taps on to the panel. SetUp redraws the widget from the
 * panel's arguments. OnClaim raises isClaimed and calls the panel, which pays and then calls SetUp
 * again; on a coin or heart day that second pass turns the flag into the double offer. Update then
 * pulses either the whole widget or the double button, according to the flags SetUp left.
 */
#include "game/ui/DailyRewardButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/RefWidgets.h"
#include "game/ui/DailyRewardPanel.h"
#include "game/ui/UiHooks.h"

#include <cmath>
#include <string>
#include <utility>

namespace game {

namespace {
constexpr float kPulseStep = 0.10471976f; // 6 degrees a frame
// Divides the sine, so a larger value pulses less: at 15 the scale stays between about 0.933 and
// 1.067, and one full swing takes 60 updates.
constexpr float kPulseDepth = 15;

std::string OrFallback(std::string text, const char* fallback) {
    return text.empty() ? std::string(fallback) : text;
}
} // namespace

void DailyRewardButton::Describe(engine::ComponentTypeBuilder<DailyRewardButton>& b) {
    ENGINE_FIELDS(b, iconImg, panelImg, lockSprite, unlockSprite, currentSprite, x2Sprite,
                  rewardText, dayText, claimBtn, claimButton, x2Button, receiveMarkObj);
    ENGINE_METHODS(b, OnClaim, OnDoubleReward);
}

void DailyRewardButton::SetUp(RewardData reward, bool canReiceved, bool received, bool isToday,
                              int day) {
    data = std::move(reward);
    if (data.icon) {
        if (engine::Image* image = iconImg.Get()) {
            image->SetSprite(data.icon);
            image->SetNativeSize();
        }
        std::string label = "+";
        if (data.currency == Currency::Skin)
            label = OrFallback(UiHooks::Localize("/Common/FreeHeroText"), "Free Hero");
        else
            label += std::to_string(data.amount);
        SetText(rewardText, std::move(label));
    }
    SetText(dayText,
            OrFallback(UiHooks::Localize("/Common/DayText"), "Day") + " " + std::to_string(day));
    SetShown(receiveMarkObj, false);
    isPopUp = false;
    didReceived = false;
    scale = 1;
    a = 0;
    transform->SetLocalScale(engine::Vector3::One());
    engine::Image* panel = panelImg.Get();
    // A day that is next in line but not claimable yet arrives with isToday true and canReiceved
    // false, so it falls through to the last branch and shows as to come.
    if (canReiceved && isToday) {
        isPopUp = true;
        if (panel) panel->SetSprite(currentSprite);
    } else if (received) {
        if (panel) panel->SetSprite(lockSprite);
        SetShown(receiveMarkObj, true);
    } else if (panel) {
        panel->SetSprite(unlockSprite);
    }
    if (engine::Button* button = claimBtn.Get()) button->interactable = canReiceved;
    SetShown(claimButton, canReiceved);
    if (data.currency != Currency::Skin && x2Button) {
        SetShown(x2Button, false);
        if (isClaimed) {
            // The flag is used up here, so a later SetUp hides the double button again.
            isClaimed = false;
            SetShown(x2Button, true);
            didReceived = true;
            if (panel) panel->SetSprite(x2Sprite);
        }
    }
}

bool DailyRewardButton::OffersDouble() const {
    return x2Button && x2Button->ActiveSelf();
}

void DailyRewardButton::OnClaim() {
    engine::Button* button = claimBtn.Get();
    if (!button || !button->interactable) return;
    DailyRewardPanel* panel = DailyRewardPanel::Instance.Get();
    if (!panel) return;
    // Raised before the call, because the panel refreshes this same widget before OnClaim returns
    // and SetUp reads the flag then. If the claim is refused, the panel lowers it again.
    isClaimed = true;
    panel->OnClaim(this);
}

void DailyRewardButton::OnDoubleReward() {
    // Hidden whatever the ad's outcome, so one claim doubles at most once.
    SetShown(x2Button, false);
    didReceived = false;
    // Update stops pulsing once didReceived is false, which would otherwise leave the button at
    // the size of its last frame.
    if (x2Button) x2Button->transform->SetLocalScale(engine::Vector3::One());
    if (DailyRewardPanel* panel = DailyRewardPanel::Instance.Get()) panel->X2Reward();
}

void DailyRewardButton::Update() {
    if (!isPopUp && !didReceived) return;
    scale = std::sin(a) / kPulseDepth + 1;
    a += kPulseStep;
    engine::Transform* pulsing = isPopUp ? transform : (x2Button ? x2Button->transform : nullptr);
    if (pulsing) pulsing->SetLocalScale(engine::Vector3(scale, scale, 1));
}

} // namespace game
