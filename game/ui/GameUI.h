#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/core/GameMode.h"
#include "game/ui/Panel.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

// The in-level HUD: the level's name and the retry and home buttons. It is also the relay
// through which the level director opens the end-of-level panels after their delays.
class GameUI : public Panel {
public:
    static inline engine::Ref<GameUI> Instance;

    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> challengeLevelText;
    engine::Ref<engine::Text> modeText;
    engine::Ref<engine::GameObject> normalObj;
    engine::Ref<engine::GameObject> challengeObj;
    // False while a result panel covers the HUD.
    bool canBack = true;

    static void Describe(engine::ComponentTypeBuilder<GameUI>& b);

    void PostInit() override;
    void OnDestroy() override;
    void Show() override { Active(); }
    void Active() override;
    void Hide() override;
    void Deactive() override;
    void Close() override { Deactive(); }

    void SetUp(int level, GameMode mode);
    void Retry();
    void ToHome();
    void ShowResult(int level, int earnedCoin, int earnedGem);
    void ShowResultFail(int level, int earnedCoin);
    void ShowFailResult();
    void Back() {}

    // "LEVEL 007": the level word and the number in at least three digits.
    static std::string LevelLabel(int level);

private:
    engine::Sequence DoShowResult(int level, int earnedCoin, int earnedGem);
    engine::Sequence DoShowResultFail(int level);
    static void HideLevelMap();
};

} // namespace game
