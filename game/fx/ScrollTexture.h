#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/core/Vector2.h"

#include <memory>

namespace engine {
class Material;
}

namespace game {

// Scrolls a material's texture (a moving backdrop). Only one scroller runs per scene: a second
// one, which would scroll the shared material twice as fast, switches itself off.
class ScrollTexture : public engine::Component, public engine::FirstWinsSingleton<ScrollTexture> {
public:
    std::shared_ptr<engine::Material> material;
    float speed = 0;
    engine::Vector2 down{0, -1};

    static void Describe(engine::ComponentTypeBuilder<ScrollTexture>& b);

    void Start() override;
    void Update() override;
    void OnDisable() override;
};

} // namespace game
