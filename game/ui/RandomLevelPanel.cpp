/*
 * Starts a random Block level and tells the director that random play was chosen, or sends the
 * player home on closing.
 */
#include "game/ui/RandomLevelPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/base/AskDirector.h"
#include "game/base/GameEvents.h"
#include "game/base/LevelCount.h"

namespace game {

void RandomLevelPanel::Describe(engine::ComponentTypeBuilder<RandomLevelPanel>& b) {
    b.Inherit<Panel>();
    ENGINE_METHODS(b, PlayRandom);
}

void RandomLevelPanel::PostInit() {
    ClaimInstance(this);
}

void RandomLevelPanel::OnDestroy() {
    ReleaseInstance(this);
}

void RandomLevelPanel::SetUp() {
    Show();
}

void RandomLevelPanel::PlayRandom() {
    // Three levels leave only level 2 to draw; a count of 50 gives 2 to 49.
    int count = LevelCount::Of(GameMode::Block);
    // Levels 2 to count - 1; with fewer than three levels there is nothing between them.
    int level = count >= 3 ? engine::Random::Range(2, count - 1) : 1;
    engine::Log::Debug("RANDOM MISSION: ", level);
    AskDirector("RandomLevelPanel", LevelPlayAsked{level, GameMode::Block});
    AskDirector<RandomLevelsChosen>("RandomLevelPanel");
    // Hide and not Close: Close here also asks for the home screen, which would compete with the
    // level just requested.
    Hide();
}

void RandomLevelPanel::Close() {
    AskDirector<HomeAsked>("RandomLevelPanel");
    Panel::Close();
}

} // namespace game
