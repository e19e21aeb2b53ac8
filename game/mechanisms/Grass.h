#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Collider2D;
class SkeletonAnimation;
} // namespace engine

namespace game {

// A tuft of grass that sways once when placed and again, rustling, when a hero runs through.
class Grass : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> anim;
    // Which of the two sways ("grass1", "grass2") this tuft plays.
    int index = 1;
    std::vector<engine::AudioClipPtr> sfx;

    static void Describe(engine::ComponentTypeBuilder<Grass>& b);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    std::string AnimationName() const { return "grass" + std::to_string(index); }

private:
    void Sway();
};

} // namespace game
