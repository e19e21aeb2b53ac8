#include "game/ui/Home.h"

#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "game/base/AskDirector.h"
#include "game/base/DeveloperSwitches.h"
#include "game/base/GameEvents.h"
#include "game/base/LevelCount.h"
#include "game/base/LevelInPlay.h"
#include "game/base/PrefInfo.h"
#include "game/base/RefWidgets.h"
#include "game/fx/SoundManager.h"
#include "game/localization/Localization.h"
#include "game/ui/UiHooks.h"

#include <algorithm>

namespace game {

namespace {
bool RandomLevelsOn() {
    return PrefInfo::kRandomLevel.Get() == 1;
}
} // namespace

void Home::Describe(engine::ComponentTypeBuilder<Home>& b) {
    ENGINE_FIELDS(b, levelText, iqPanel, blurBG, handObj);
    ENGINE_METHODS(b, PlayNow, PlayIQMode, Show, Hide, Deactive, ClearALl);
}

void Home::OnDestroy() {
    if (languageToken != 0) Localization::Instance().RemoveOnSwitchLanguageDelegate(languageToken);
    ReleaseInstance(this);
}

void Home::PostInit() {
    ClaimInstance(this);
    if (languageToken != 0) return;
    engine::Ref<Home> self(this);
    languageToken = Localization::Instance().AddOnSwitchLanguageDelegate([self] {
        if (Home* home = self.Get()) home->OnLanguageChanged();
    });
}

void Home::SetUp() {
    if (SoundManager* sound = SoundManager::Instance.Get()) {
        sound->PlayMusic(SFX::menutheme);
        sound->StopAmbience();
    }
    int count = LevelCount::Of(GameMode::Block);
    int u = std::min(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), count);
    SetShown(blurBG, false);
    SetShown(handObj, false);
    if (u == 1 && PrefInfo::kFirstTut.Get() == 0) {
        SetShown(blurBG, true);
        SetShown(handObj, true);
        PrefInfo::kFirstTut.Set(1);
    }
    SetShown(iqPanel, false);
    ShowLevelLabel();
    isStarted = false;
}

void Home::ShowLevelLabel() {
    int count = LevelCount::Of(GameMode::Block);
    int progress = PrefInfo::GetTotalUnlockedLevel(GameMode::Block);
    engine::Text* label = levelText.Get();
    if (RandomLevelsOn() && progress > count && count > 0) {
        // Heard by the level director, when there is one.
        engine::EventChannel<RandomLevelsChosen>::Raise({});
        if (label) label->SetText(UiHooks::Localize("/Common/RandomLevelText2"));
        return;
    }
    if (label)
        label->SetText(UiHooks::Localize("/Common/LevelText") + " " +
                       std::to_string(std::min(progress, count)) + " / " + std::to_string(count));
}

void Home::OnLanguageChanged() {
    int count = LevelCount::Of(GameMode::Block);
    int progress = PrefInfo::GetTotalUnlockedLevel(GameMode::Block);
    if (engine::Text* label = levelText.Get())
        label->SetText(UiHooks::Localize("/Common/LevelText") + " " +
                       std::to_string(std::min(progress, count)) + " / " + std::to_string(count));
}

void Home::RefreshRandomState() {
    ShowLevelLabel();
}

void Home::PlayNow() {
    if (isStarted) return;
    isStarted = true;
    int level = PrefInfo::GetTotalUnlockedLevel(GameMode::Block);
    // Only a level director turns random levels on.
    if (RandomLevelsOn() && LevelInPlay::isRandom) {
        level = engine::Random::Range(2, LevelCount::Of(GameMode::Block) - 1);
        engine::Log::Debug("RANDOM MISSION: ", level);
    }
    SetShown(blurBG, false);
    SetShown(handObj, false);
    if (!AskDirector("Home", LevelPlayAsked{level, GameMode::Block})) isStarted = false;
}

void Home::PlayIQMode(int pack) {
    AskDirector("Home", IqPackAsked{pack});
}

void Home::SetSkin() {
    // The heroes of the home screen arrive with the skins; the shown skin is the current one.
    skin = PrefInfo::GetCurrentSkin();
}

void Home::Hide() {
    if (!gameObject->ActiveInHierarchy()) {
        isStarted = false;
        return;
    }
    engine::Animator* animator = GetComponent<engine::Animator>();
    if (animator && animator->IsActiveAndEnabled() && animator->controller &&
        animator->controller->FindParameter("hide") >= 0)
        animator->SetTrigger("hide");
    else
        gameObject->SetActive(false); // nothing would play the hiding animation
}

void Home::Show() {
    gameObject->SetActive(true);
    isStarted = false;
    SetSkin();
}

void Home::Deactive() {
    gameObject->SetActive(false);
    isStarted = false;
}

void Home::ClearALl() {
    if (!DeveloperSwitches::allowed) return;
    engine::Prefs::DeleteAll();
}

} // namespace game
