/*
 * Celebrates the end of a challenge mode and leads back to normal play. SetUp fills in the mode's
 * picture, its title and the normal level to play before it shows the panel. PlayNormalLevel
 * closes it and, depending on the hearts left, asks either for the normal level or for the home
 * screen with the heart shop on top. The back key takes the same way out.
 */
#include "game/ui/FinishChallengePanel.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/AskDirector.h"
#include "game/base/GameEvents.h"
#include "game/base/LevelCount.h"
#include "game/base/ModeTitles.h"
#include "game/base/PrefInfo.h"
#include "game/economy/HeartManager.h"
#include "game/fx/EffectManager.h"
#include "game/ui/HeartPanel.h"
#include "game/ui/UiHooks.h"

#include <algorithm>

namespace game {

namespace {
void OpenHeartShop() {
    if (HeartPanel* shop = HeartPanel::Instance.Get())
        shop->SetUp();
    else
        engine::Log::Warning("FinishChallengePanel: no heart shop to open");
}
} // namespace

void FinishChallengePanel::Describe(engine::ComponentTypeBuilder<FinishChallengePanel>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, clip, previewImg, previewSprites, modeText, playText);
    ENGINE_METHODS(b, PlayNormalLevel);
}

void FinishChallengePanel::PostInit() {
    ClaimInstance(this);
}

void FinishChallengePanel::OnDestroy() {
    ReleaseInstance(this);
}

void FinishChallengePanel::SetUp(GameMode mode) {
    int m = static_cast<int>(mode);
    UiHooks::PlayClip(clip, 1);
    EffectManager::StartFirework(2);
    if (engine::Image* preview = previewImg.Get()) {
        // Mode 0 has no picture, so mode 1 uses index 0; with 3 sprites, mode 3 is the last that
        // fits. Outside that range the previous picture stays and a warning is logged.
        if (m >= 1 && size_t(m) <= previewSprites.size())
            preview->sprite = previewSprites[size_t(m - 1)];
        else
            engine::Log::Warning("FinishChallengePanel: no preview for mode ", GameModeName(mode));
    }
    // Clamped, unlike the picture above, so a mode out of range takes the nearest title instead of
    // an index outside the game modes.
    if (engine::Text* name = modeText.Get())
        name->SetText(ModeTitles::names[size_t(std::clamp(m, 0, kGameModeCount - 1))]);
    // The title, then the level on a second, smaller line in the panel's brown.
    if (engine::Text* play = playText.Get())
        play->SetText(UiHooks::Localize("/Common/PlayNormalModeText") +
                      "\n<size=25><color=#63231B>" + UiHooks::Localize("/Common/LevelText") + " " +
                      std::to_string(LevelCount::NormalLevel()));
    Show();
}

void FinishChallengePanel::PlayNormalLevel() {
    Close();
    // PrefInfo supplies the count when there is no HeartManager instance, so the choice below
    // works without one.
    int hearts = HeartManager::Instance ? HeartManager::Instance->GetHeart() : PrefInfo::GetHeart();
    if (hearts > 0) {
        AskDirector<NormalLevelAsked>("FinishChallengePanel");
        return;
    }
    // No heart to play with: the level goes, the home screen comes back under the heart shop.
    AskDirector<LevelCloseAsked>("FinishChallengePanel");
    AskDirector<HomeScreenAsked>("FinishChallengePanel");
    OpenHeartShop();
}

} // namespace game
