#include "game/ui/RandomLevelPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/base/LevelInPlay.h"
#include "game/flow/Controller.h"
#include "game/flow/GameController.h"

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
    int count = Controller::GetTotalLevel(GameMode::Block);
    // Levels 2 to count - 1; with fewer than three levels there is nothing between them.
    int level = count >= 3 ? engine::Random::Range(2, count - 1) : 1;
    engine::Log::Debug("RANDOM MISSION: ", level);
    if (Controller* director = Controller::Instance.Get())
        director->PlayChallenge(level, GameMode::Block);
    else
        engine::Log::Warning("RandomLevelPanel: no director to start level ", level);
    if (GameController::Instance.Get()) LevelInPlay::isRandom = true;
    Hide();
}

void RandomLevelPanel::Close() {
    if (GameController* game = GameController::Instance.Get()) game->ToHome();
    Panel::Close();
}

} // namespace game
