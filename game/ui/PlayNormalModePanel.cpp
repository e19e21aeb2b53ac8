/*
 * Shows one panel with either of two localised messages, then starts the Block level that
 * LevelCount picks when the player accepts. Both set-ups fill the same text before showing it.
 */
#include "game/ui/PlayNormalModePanel.h"

#include "engine/ui/Text.h"
#include "game/base/AskDirector.h"
#include "game/base/GameEvents.h"
#include "game/base/LevelCount.h"
#include "game/base/RefWidgets.h"
#include "game/ui/UiHooks.h"

namespace game {

void PlayNormalModePanel::Describe(engine::ComponentTypeBuilder<PlayNormalModePanel>& b) {
    b.Inherit<Panel>();
    ENGINE_FIELDS(b, text);
    ENGINE_METHODS(b, SetUp, SetUpNormal, PlayNormalLevel);
}

void PlayNormalModePanel::PostInit() {
    ClaimInstance(this);
}

void PlayNormalModePanel::OnDestroy() {
    ReleaseInstance(this);
}

void PlayNormalModePanel::SetUp() {
    SetText(text, UiHooks::Localize("/Common/EarnMoreGem"));
    Show();
}

void PlayNormalModePanel::SetUpNormal() {
    SetText(text, UiHooks::Localize("/Common/March"));
    Show();
}

void PlayNormalModePanel::PlayNormalLevel() {
    // Closes first, so the panel is already on its way out when the director starts the level.
    Close();
    AskDirector("PlayNormalModePanel", LevelStartAsked{LevelCount::NormalLevel(), GameMode::Block});
}

} // namespace game
