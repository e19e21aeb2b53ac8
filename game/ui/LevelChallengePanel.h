#pragma once

#include "engine/core/Singleton.h"
#include "game/ui/LevelGridPanel.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class Sprite;
} // namespace engine

namespace game {

// The levels of one challenge mode, twelve to a page; while the Block progress has opened none
// of them, the lock view says at which level the mode opens.
class LevelChallengePanel : public LevelGridPanel,
                            public engine::LastWinsSingleton<LevelChallengePanel> {
public:
    static constexpr int kLevelPerPage = 12;

    engine::Ref<engine::Text> modeNameText;
    engine::Ref<engine::Text> lockText;
    engine::Ref<engine::Text> normalLevelText;
    engine::Ref<engine::GameObject> unlockObj;
    engine::Ref<engine::GameObject> lockObj;
    // One per challenge mode, index mode - 1.
    std::vector<std::shared_ptr<const engine::Sprite>> modeSprites;
    std::vector<std::shared_ptr<const engine::Sprite>> modeDisableSprites;
    engine::Ref<engine::Image> modePreviewImg;
    engine::Ref<engine::Image> modeNamePanel;
    engine::Ref<engine::Image> modePreviewImg2;
    GameMode currentMode = GameMode::Dungeon;
    bool isUnlocked = false;

    LevelChallengePanel() : LevelGridPanel(kLevelPerPage) {}

    static void Describe(engine::ComponentTypeBuilder<LevelChallengePanel>& b);

    void PostInit() override;
    void OnDestroy() override;

    // Ignored while the home screen is starting something.
    void SetUp(GameMode mode);
    void OnSelected(const LevelButton& button);
    // The Block level the player is at.
    void PlayNormalLevel();

protected:
    int LevelTotal() const override;
    void ShowTiles() override;
    bool CanSwipe() const override { return isUnlocked; }

private:
    // The last level open to play, as the selection marks it.
    int Reached() const;
};

} // namespace game
