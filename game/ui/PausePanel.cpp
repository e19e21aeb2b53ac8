#include "game/ui/PausePanel.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/base/AskDirector.h"
#include "game/base/GameEvents.h"
#include "game/base/LevelInPlay.h"
#include "game/base/PanelsShown.h"
#include "game/base/RefWidgets.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelChallengePanel.h"
#include "game/ui/SelectLevelPanel.h"
#include "game/ui/UiHooks.h"

#include <algorithm>

namespace game {

PausePanel::PausePanel() {
    shownFlag = PanelsShown::Pause;
}

void PausePanel::Describe(engine::ComponentTypeBuilder<PausePanel>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, levelText);
    ENGINE_METHODS(b, SetUp, BackHome, SelectLevel, Retry, Setting, Resume);
}

void PausePanel::PostInit() {
    ClaimInstance(this);
}

void PausePanel::OnDestroy() {
    Unfreeze();
    ReleaseInstance(this);
}

void PausePanel::OnDisable() {
    Panel::OnDisable();
    // However it went (closed, the level left under it), the game must not stay frozen.
    Unfreeze();
}

std::string PausePanel::ChapterLabel(int level) {
    level = std::max(1, level);
    return "Chapter " + std::to_string((level - 1) / 4 + 1) + "-Level " + std::to_string(level);
}

void PausePanel::SetUp() {
    SetText(levelText, ChapterLabel(LevelInPlay::level));
    UiHooks::SetHudCanBack(false);
    Show();
    Freeze();
}

void PausePanel::Freeze() {
    if (freezing) return;
    freezing = true;
    heldTimeScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0);
}

void PausePanel::Unfreeze() {
    if (!freezing) return;
    freezing = false;
    // Whatever set the time since (a level restarted under the panel) wins.
    if (engine::Time::TimeScale() == 0) engine::Time::SetTimeScale(heldTimeScale);
}

void PausePanel::Close() {
    // The game runs on at once; the panel's closing plays in real time.
    Unfreeze();
    UiHooks::SetHudCanBack(true);
    Hide();
}

void PausePanel::BackHome() {
    Close();
    AskDirector<HomeAsked>("PausePanel");
}

void PausePanel::SelectLevel() {
    GameMode mode = LevelInPlay::mode;
    Close();
    if (!AskDirector<HomeAsked>("PausePanel")) return;
    // Over the home screen, the selection of the mode that was played.
    if (mode == GameMode::Block) {
        if (SelectLevelPanel* panel = SelectLevelPanel::Instance.Get()) return panel->SetUp();
    } else if (mode != GameMode::IQ) {
        if (LevelChallengePanel* panel = LevelChallengePanel::Instance.Get())
            return panel->SetUp(mode);
    } else {
        return; // IQ packs are chosen on the home screen itself
    }
    engine::Log::Warning("PausePanel: no level selection for ", GameModeName(mode));
}

void PausePanel::Retry() {
    Close();
    if (GameUI* hud = GameUI::Instance.Get())
        hud->Retry();
    else
        AskDirector<LevelRestartAsked>("PausePanel");
}

} // namespace game
