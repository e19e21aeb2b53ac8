/*
 * Lets the player pick one to five stars and then rate or put it off. SetUp clears the choice,
 * SetStar records it and enables the rate button, and RateNow acts on the stored number. Five
 * stars also open the store page.
 */
#include "game/ui/RatePanel.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/SafeUrl.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/PrefInfo.h"
#include "game/base/RefWidgets.h"
#include "game/services/MasterControl.h"

namespace game {

namespace {
constexpr int kStars = 5;
} // namespace

void RatePanel::Describe(engine::ComponentTypeBuilder<RatePanel>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, ratePanel, starImgs, starActiveSprite, starDeactiveSprite,
                  starDeactivesSprite2, rateSprite, rateDeactiveSprite, rateColor,
                  rateDeactiveColor, rateText, rateBtnImg, rateBtn, hand1, hand2, submitBtn, appId);
    ENGINE_METHODS(b, SetUp, SetStar, RateNow, Later);
}

void RatePanel::PostInit() {
    ClaimInstance(this);
}

void RatePanel::OnDestroy() {
    ReleaseInstance(this);
}

void RatePanel::SetUp() {
    // Clears the stars and disables the button. It leaves the button's colours and hands alone, so
    // SetUp resets those itself.
    SetStar(-1);
    SetShown(ratePanel, true);
    SetShown(hand1, true);
    SetShown(hand2, false);
    if (engine::Text* text = rateText.Get()) text->color = rateDeactiveColor;
    if (engine::Image* img = rateBtnImg.Get()) img->sprite = rateDeactiveSprite;
    Show();
}

// Takes a zero-based star. Index 2 lights stars 0 to 2 and stores 3 in currentStar; star 3 gets
// the common inactive sprite and star 4 its own.
void RatePanel::SetStar(int index) {
    if (index < -1 || index >= kStars) {
        engine::Log::Warning("RatePanel: no star ", index);
        return;
    }
    engine::Button* button = rateBtn.Get();
    if (index == -1) {
        if (button) button->interactable = false;
    } else {
        SetShown(hand1, false);
        SetShown(hand2, true);
        if (button) button->interactable = true;
        if (engine::Text* text = rateText.Get()) text->color = rateColor;
        if (engine::Image* img = rateBtnImg.Get()) img->sprite = rateSprite;
    }
    currentStar = index + 1;
    for (size_t i = 0; i < starImgs.size(); ++i) {
        engine::Image* star = starImgs[i].Get();
        if (!star) continue;
        // The cast keeps the comparison signed. Against an unsigned i, the -1 of no choice would
        // become a huge number and light every star.
        if (int(i) <= index)
            star->sprite = starActiveSprite;
        else
            star->sprite = i + 1 == size_t(kStars) ? starDeactivesSprite2 : starDeactiveSprite;
        // The stars keep the size the layout gives them: vector stars have no pixel size.
    }
}

// Empty when no store page can be built from the app id; RateNow logs that and opens nothing.
std::string RatePanel::StoreUrl() const {
    auto url = engine::SafeUrl::StorePage(appId);
    return url ? url->Text() : std::string();
}

void RatePanel::RateNow() {
    // The button is off until a star is chosen; a press that still arrives rates nothing.
    if (currentStar < 1) return;
    // One to four stars skip the store and go straight to closing.
    if (currentStar == kStars) {
        std::string url = StoreUrl();
        if (url.empty())
            engine::Log::Error("RatePanel: \"", appId, "\" is not an app id; no store page");
        else if (MasterControl* hub = MasterControl::Instance.Get())
            hub->OpenURL(url);
        else
            engine::Log::Warning("RatePanel: no ad hub to open the store page");
    }
    Close();
    // Stored for any number of stars, and even if the store page could not be opened. Later leaves
    // it unset.
    PrefInfo::kRate.Set(1);
}

void RatePanel::Later() {
    Close();
}

} // namespace game
