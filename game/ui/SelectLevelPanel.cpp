/*
 * Supplies the Block mode's numbers to LevelGridPanel, which pages through them. SetUp picks the
 * page and shows the panel, ShowTiles fills it and OnSelected starts the chosen level. Home's
 * isStarted flag acts as a shared gate: SetUp gives up when it is raised and raises it otherwise.
 */
#include "game/ui/SelectLevelPanel.h"

#include "game/base/LevelCount.h"
#include "game/base/PrefInfo.h"
#include "game/services/FireBaseManager.h"
#include "game/ui/Home.h"
#include "game/ui/LevelButton.h"

#include <algorithm>

namespace game {

namespace {
// Capped at the number of levels, so a player who has unlocked more still lands on an existing
// page.
int Reached() {
    return std::min(PrefInfo::GetTotalUnlockedLevel(GameMode::Block),
                    LevelCount::Of(GameMode::Block));
}
} // namespace

void SelectLevelPanel::Describe(engine::ComponentTypeBuilder<SelectLevelPanel>& b) {
    b.Inherit<LevelGridPanel>();
    ENGINE_METHODS(b, SetUp);
}

void SelectLevelPanel::PostInit() {
    ClaimInstance(this);
}

void SelectLevelPanel::OnDestroy() {
    ReleaseInstance(this);
}

int SelectLevelPanel::LevelTotal() const {
    return LevelCount::Of(GameMode::Block);
}

void SelectLevelPanel::SetUp() {
    Home* home = Home::Instance.Get();
    if (home && home->isStarted) return;
    if (home) home->isStarted = true;
    // Levels count from 1 and pages from 0: at ten a page, level 10 gives page 0 and level 11 page
    // 1. The max keeps a count of 0 on the first page.
    current = std::max(0, Reached() - 1) / levelPerPage;
    ShowPage();
    Show();
    FireBaseManager::Log("PANEL_SelectLevel_Open");
}

void SelectLevelPanel::ShowTiles() {
    int reached = Reached();
    SetUpTiles(GameMode::Block, reached, reached);
}

void SelectLevelPanel::OnSelected(const LevelButton& button) {
    // The button's level counts from 0, so the tile holding 0 plays level 1.
    Play(button.level + 1, GameMode::Block);
}

} // namespace game
