#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/GameMode.h"

namespace game {

class LevelManager;

// The level director on the main scene: owns the current level's identity and carries the
// ways a level ends. So far it holds what the level maps call on a win or a loss.
class GameController : public engine::Component {
public:
    static inline engine::Ref<GameController> Instance;

    engine::Ref<LevelManager> levelManager;
    int currentLevel = 1;
    GameMode currentMode = GameMode::Block;
    int currentEarnedCoin = 0;
    int currentEarnedGem = 0;
    bool isInstantWin = false;
    bool isPlayRandom = false;
    int rescueID = -1;
    bool isLevelDone = false;
    bool isReplayLevel = false;

    static void Describe(engine::ComponentTypeBuilder<GameController>& b);

    void Awake() override;
    void OnDestroy() override;

    void Init();
    // The level is won: a first clear moves the mode's progress on.
    void FinishLevel();
    // The level is lost through the level map's loss path.
    void GameOver();
};

} // namespace game
