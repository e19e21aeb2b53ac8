/*
 * Announces a challenge mode and turns the player's choice into requests to the director. SetUp
 * stores the mode in currentMode and fills the widgets before showing the panel. PlayNow and
 * ContinueNormalMode read currentMode later, so SetUp has to run before either, or they act on the
 * default mode.
 */
#include "game/ui/NewChallengePanel.h"

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/AskDirector.h"
#include "game/base/ChallengeUnlock.h"
#include "game/base/GameEvents.h"
#include "game/base/LevelCount.h"
#include "game/base/ModeTitles.h"
#include "game/base/PrefInfo.h"
#include "game/base/RefWidgets.h"
#include "game/fx/EffectManager.h"
#include "game/services/FireBaseManager.h"
#include "game/ui/UiHooks.h"

#include <algorithm>
#include <string>

namespace game {

void NewChallengePanel::Describe(engine::ComponentTypeBuilder<NewChallengePanel>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, modeText, messageText, lvText, previewImg, previewSprites, clip);
    ENGINE_STATE(b, currentMode);
    ENGINE_METHODS(b, SetUp, PlayNow, ContinueNormalMode);
}

void NewChallengePanel::PostInit() {
    ClaimInstance(this);
}

void NewChallengePanel::OnDestroy() {
    ReleaseInstance(this);
}

void NewChallengePanel::SetUp(GameMode mode) {
    currentMode = mode;
    int m = static_cast<int>(mode);
    UiHooks::PlayClip(clip, 0.7f);
    EffectManager::StartFirework(2);
    // Clamped so that a mode outside the range still picks an entry between 0 and kGameModeCount -
    // 1.
    SetText(modeText, ModeTitles::names[size_t(std::clamp(m, 0, kGameModeCount - 1))]);
    if (engine::Image* preview = previewImg.Get()) {
        // Mode 1 uses the first preview. Without a match the previous picture stays and a warning
        // is logged.
        if (m >= 1 && size_t(m) <= previewSprites.size())
            preview->SetSprite(previewSprites[size_t(m - 1)]);
        else
            engine::Log::Warning("NewChallengePanel: no preview for mode ", GameModeName(mode));
    }
    // Up to 5 open levels count as a new mode; from 6 on the text speaks of more levels.
    SetText(messageText, UiHooks::Localize(ChallengeUnlock::MaxLevel(mode) > 5
                                               ? "/NewMode/MoreLevelUnlockedText"
                                               : "/NewMode/NewModeUnlockedText"));
    Show();
}

void NewChallengePanel::PlayNow() {
    Close();
    // Capped at the levels that exist, then raised to at least 1 below: 9 unlocked of 8 starts
    // level 8, and a count of 0 still asks for level 1.
    int level = std::min(PrefInfo::GetTotalUnlockedLevel(currentMode), LevelCount::Of(currentMode));
    AskDirector("NewChallengePanel", LevelStartAsked{std::max(level, 1), currentMode});
    FireBaseManager::Log(std::string("NEWCHALLENGEPANEL_") + GameModeName(currentMode) +
                         "_PLAYNOW");
}

void NewChallengePanel::ContinueNormalMode() {
    Close();
    AskDirector<EarnedCreditAsked>("NewChallengePanel");
    // Unlike PlayNow, no level or mode is passed along here.
    AskDirector<LevelNextAsked>("NewChallengePanel");
    FireBaseManager::Log(std::string("NEWCHALLENGEPANEL_") + GameModeName(currentMode) +
                         "_CONTINUENORMALMODE");
}

} // namespace game
