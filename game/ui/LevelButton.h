#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/base/GameMode.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class Sprite;
class Text;
} // namespace engine

namespace game {

// One tile of a level selection grid. The selected tile pulses (and flips through its frames
// when it has some); a locked one says to keep playing.
class LevelButton : public engine::Component {
public:
    // 0-based; the tile reads level + 1.
    int level = 0;
    GameMode mode = GameMode::Block;
    bool isLocked = true;
    bool isSelected = false;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> panelImg;
    std::shared_ptr<const engine::Sprite> lockedSprite;
    std::shared_ptr<const engine::Sprite> unlockedSprite;
    std::shared_ptr<const engine::Sprite> currentSprite;
    std::vector<std::shared_ptr<const engine::Sprite>> frameSprites;
    float speedTimer = 0.1f;

    static void Describe(engine::ComponentTypeBuilder<LevelButton>& b);

    void Update() override;

    void SetUp(int level, GameMode mode, bool isSelected, bool isUnlocked);
    // The tile's press.
    void Select();

private:
    float a = 0;
    int frame = 0;
};

} // namespace game
