#pragma once

#include "engine/core/Sequence.h"
#include "game/level/LevelMap.h"

namespace game {

// The level map of the game's levels. In a choice level it counts the correct taps
// (SelectionHandler): `enemyCount` of them win, the first wrong one loses.
class TapLevelMap : public LevelMap {
public:
    int enemyCount = 1;
    engine::Ref<engine::GameObject> tutObj;
    int totalEnemyKilled = 0;
    bool cleaning = false;

    static void Describe(engine::ComponentTypeBuilder<TapLevelMap>& b);

    void SetUp(int level) override;
    void Attach(engine::GameObject* content) override;
    void Init() override;
    void Check() override;
    void Finish() override;
    void Lose() override;

    void HideLevel();

private:
    void Clean();
    engine::Sequence DoFinish();
    engine::Sequence DoLose();
    // One heart for a lost attempt.
    static void SpendHeart();
};

} // namespace game
