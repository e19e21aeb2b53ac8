#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/ui/Panel.h"

namespace engine {
class GameObject;
class SkeletonGraphic;
class Text;
} // namespace engine

namespace game {

// The end-of-level screen: a win layout (earned coins, Next) and a lose layout (Replay).
class ResultPanel : public Panel, public engine::LastWinsSingleton<ResultPanel> {
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> nextLevelText;
    engine::Ref<engine::Text> earnedCoinText;
    engine::Ref<engine::Text> earnedGemText;
    engine::Ref<engine::Text> levelLoseText;
    engine::Ref<engine::Text> nextBtnText;
    engine::Ref<engine::GameObject> winPanel;
    engine::Ref<engine::GameObject> losePanel;
    // The two heroes, in the current skin.
    engine::Ref<engine::SkeletonGraphic> heroAnim;
    engine::Ref<engine::SkeletonGraphic> hero2Anim;
    long earnedCoin = 0;
    // Buttons accept a press: one of Next, Retry or Home per showing.
    bool canClick = false;
    // Shown by SetUp2: Next replays the level.
    bool isLoseLayout = false;

    static void Describe(engine::ComponentTypeBuilder<ResultPanel>& b);

    void PostInit() override;
    void OnDestroy() override;
    void OnBack() override {}

    void SetUp(int level, long earnedCoin, long earnedGem);
    void SetUp2();
    void Next();
    void Retry();
    void ToHome();
    // Both heroes in the current skin (id + "_1" and id + "_2"); called by every skin change.
    void UpdateHero();
    // Credits what the director says the level earned (the new-challenge panel).
    void SkipEndGame();
};

} // namespace game
