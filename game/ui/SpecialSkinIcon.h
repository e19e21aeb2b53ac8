#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
}

namespace game {

// A small badge that steps through its sprites, one every two seconds.
class SpecialSkinIcon : public engine::Component {
public:
    static constexpr float kStep = 2;

    std::vector<std::shared_ptr<const engine::Sprite>> sprites;
    engine::Ref<engine::Image> icon;
    float timer = kStep;
    int index = 0;

    static void Describe(engine::ComponentTypeBuilder<SpecialSkinIcon>& b);

    void Update() override;
};

} // namespace game
