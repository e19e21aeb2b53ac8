#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/base/GameMode.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
} // namespace engine

namespace game {

// A challenge mode's entry on the home screen: its progress ("03/05") with a pulsing badge
// while open levels wait, or the level that opens it, or "Coming soon" when it has no levels.
class ModeButton : public engine::Component {
public:
    GameMode mode = GameMode::Dungeon;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> notiObj;
    // One per challenge mode, index mode - 1.
    std::vector<std::shared_ptr<const engine::Sprite>> iconSprites;
    std::vector<std::shared_ptr<const engine::Sprite>> disableSprites;
    std::shared_ptr<const engine::Sprite> panelLockSprite;
    std::shared_ptr<const engine::Sprite> panelUnlockSprite;
    engine::Ref<engine::Image> img;
    engine::Ref<engine::Image> panelImg;
    bool canSelect = false;

    static void Describe(engine::ComponentTypeBuilder<ModeButton>& b);

    void OnEnable() override;
    void Update() override;

    // Reads the progress again.
    void Refresh();
    // The button's press: the mode's level selection, or the no-more-levels panel.
    void OnSelected();

    // "03/05": cleared of open, two digits each.
    static std::string ProgressText(int cleared, int open);

private:
    bool isPulsing = false;
    float a = 0;
};

} // namespace game
