#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class AudioSource;
class Rigidbody2D;
class Transform;
struct Collision2D;
} // namespace engine

namespace game {

// A heavy block of rock that rolls when pushed and lands with a thud that shakes the camera.
class RockCube : public engine::Component {
public:
    // Landing blows from this impulse on shake the camera.
    static constexpr float kHardLanding = 60;
    // Horizontal speed above which it rumbles as it rolls.
    static constexpr float kRolling = 0.5f;

    engine::AudioClipPtr rockSfx;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::AudioSource> audio;
    // Kept upright while the block turns (what it carries, such as a trigger, stays level).
    engine::Ref<engine::Transform> trigger;
    bool isPlay = false;
    engine::Vector3 zero;

    static void Describe(engine::ComponentTypeBuilder<RockCube>& b);

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // What a landing of this largest impulse at `point` does; true when it was hard.
    bool Land(float impulse, engine::Vector3 point);
};

} // namespace game
