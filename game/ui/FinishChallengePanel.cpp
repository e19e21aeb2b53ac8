#include "game/ui/FinishChallengePanel.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/PrefInfo.h"
#include "game/economy/HeartManager.h"
#include "game/flow/Controller.h"
#include "game/flow/GameController.h"
#include "game/fx/EffectManager.h"
#include "game/ui/UiHooks.h"

#include <algorithm>

namespace game {

namespace {
int NormalLevel() {
    return std::min(PrefInfo::GetTotalUnlockedLevel(GameMode::Block),
                    Controller::GetTotalLevel(GameMode::Block));
}

int Hearts() {
    if (HeartManager* wallet = HeartManager::Instance.Get()) return wallet->GetHeart();
    return PrefInfo::GetHeart();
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
        if (m >= 1 && size_t(m) <= previewSprites.size())
            preview->sprite = previewSprites[size_t(m - 1)];
        else
            engine::Log::Warning("FinishChallengePanel: no preview for mode ", GameModeName(mode));
    }
    if (engine::Text* name = modeText.Get())
        name->SetText(Controller::MODE_NAMES[size_t(std::clamp(m, 0, kGameModeCount - 1))]);
    // The title, then the level on a second, smaller line in the panel's brown.
    if (engine::Text* play = playText.Get())
        play->SetText(UiHooks::Localize("/Common/PlayNormalModeText") +
                      "\n<size=25><color=#63231B>" + UiHooks::Localize("/Common/LevelText") + " " +
                      std::to_string(NormalLevel()));
    Show();
}

void FinishChallengePanel::PlayNormalLevel() {
    Close();
    GameController* game = GameController::Instance.Get();
    if (!game) return;
    if (Hearts() <= 0) {
        game->Close();
        // The heart shop arrives with the heart wallet's panels: home instead, where the
        // player can still reach the levels.
        if (Controller* director = Controller::Instance.Get()) director->SetUpHome();
        engine::Log::Debug("FinishChallengePanel: no heart left; back home");
        return;
    }
    int level = NormalLevel();
    if (level < 1) {
        engine::Log::Warning("FinishChallengePanel: Block has no level to play");
        game->Close();
        if (Controller* director = Controller::Instance.Get()) director->SetUpHome();
        return;
    }
    game->SetUp(level, GameMode::Block);
}

} // namespace game
