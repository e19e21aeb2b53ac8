#include "game/ui/Home.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "game/base/LevelInPlay.h"
#include "game/base/PrefInfo.h"
#include "game/base/RefWidgets.h"
#include "game/flow/Controller.h"
#include "game/flow/GameController.h"
#include "game/fx/SoundManager.h"
#include "game/localization/Localization.h"
#include "game/ui/MessagePanel.h"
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
    int count = Controller::GetTotalLevel(GameMode::Block);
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
    int count = Controller::GetTotalLevel(GameMode::Block);
    int progress = PrefInfo::GetTotalUnlockedLevel(GameMode::Block);
    engine::Text* label = levelText.Get();
    if (RandomLevelsOn() && progress > count && count > 0) {
        if (GameController::Instance.Get()) LevelInPlay::isRandom = true;
        if (label) label->SetText(UiHooks::Localize("/Common/RandomLevelText2"));
        return;
    }
    if (label)
        label->SetText(UiHooks::Localize("/Common/LevelText") + " " +
                       std::to_string(std::min(progress, count)) + " / " + std::to_string(count));
}

void Home::OnLanguageChanged() {
    int count = Controller::GetTotalLevel(GameMode::Block);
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
    Controller* director = Controller::Instance.Get();
    if (!director) {
        engine::Log::Warning("Home: no director to start a level");
        return;
    }
    isStarted = true;
    int level = PrefInfo::GetTotalUnlockedLevel(GameMode::Block);
    GameController* game = GameController::Instance.Get();
    if (RandomLevelsOn() && game && LevelInPlay::isRandom) {
        level = engine::Random::Range(2, Controller::GetTotalLevel(GameMode::Block) - 1);
        engine::Log::Debug("RANDOM MISSION: ", level);
    }
    SetShown(blurBG, false);
    SetShown(handObj, false);
    director->PlayChallenge(level, GameMode::Block);
}

void Home::PlayIQMode(int pack) {
    Controller* director = Controller::Instance.Get();
    if (!director) return;
    if (pack < 0 || pack >= int(director->iqUnlockLevel.size())) {
        engine::Log::Error("Home: no IQ pack ", pack);
        return;
    }
    int requirement = director->iqUnlockLevel[size_t(pack)];
    if (Controller::GetMaxNormalLevel() < requirement) {
        MessagePanel* message = MessagePanel::Instance.Get();
        if (!message) return;
        if (requirement == 999)
            message->SetUp(UiHooks::Localize("/Message/ComingSoonText"));
        else
            message->SetUp(UiHooks::Localize("/Common/ThisModeWillBeUnlockAtText") + " " +
                           std::to_string(requirement));
        return;
    }
    if (isStarted) return;
    director->iqPack = pack;
    int u = PrefInfo::GetTotalUnlockedLevel(GameMode::IQ);
    int base = 10 * pack;
    int level = base < u && u <= base + 10 ? u : base + 1;
    PrefInfo::SetTotalUnlockedLevel(level, GameMode::IQ);
    director->PlayChallenge(level, GameMode::IQ);
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->StopMusic();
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
    if (!Controller::kDeveloperSwitchesAllowed) return;
    engine::Prefs::DeleteAll();
}

} // namespace game
