#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace game {

// The level's backdrop: three sprite layers whose sprites change every 10 levels and cycle.
class BackGroundManager : public engine::Component {
public:
    using SpriteList = std::vector<std::shared_ptr<const engine::Sprite>>;

    engine::Ref<engine::SpriteRenderer> backGroundImg;
    engine::Ref<engine::SpriteRenderer> backLightImg;
    engine::Ref<engine::SpriteRenderer> backLight2Img;
    SpriteList backGroundSprites;
    SpriteList backLightSprites;
    SpriteList backLight2Sprites;

    static void Describe(engine::ComponentTypeBuilder<BackGroundManager>& b);

    // For the current level.
    void SetUp();
    // The backdrop of `level` (from 1); -1 when there are no backdrops.
    int IndexFor(int level) const;
    void Set(int id);

    void Start() override;
};

} // namespace game
