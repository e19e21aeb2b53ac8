#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include <string>

namespace engine {
class Rigidbody2D;
class SkeletonAnimation;
} // namespace engine

namespace game {

class PlayerController;

// A hero's fairy companion, on its own object beside the hero: the skins that have one show
// it dressed, and it drifts behind the hero's back, wandering a little around its spot.
class HeroFairy : public engine::Component {
public:
    engine::Ref<engine::Rigidbody2D> body;
    engine::Ref<engine::SkeletonAnimation> anim;
    // Its spot from the hero's feet, facing right (left) and facing left (right).
    engine::Vector2 left{-0.5f, 1};
    engine::Vector2 right{0.5f, 1};
    // Seconds to the next wander, and the share of the way to its spot it moves each step.
    float changeTimer = 1;
    float speed = 0.1f;
    engine::Vector2 offset;

    static void Describe(engine::ComponentTypeBuilder<HeroFairy>& b);

    void Awake() override;
    void FixedUpdate() override;

    // Shown dressed in `skin`, playing `animation`, for `hero`; or hidden. It hangs under the
    // hero's parent, so that it does not flip with the hero.
    void Dress(PlayerController& hero, bool shown, const std::string& skin, const char* animation);

private:
    engine::Ref<PlayerController> hero;
};

} // namespace game
