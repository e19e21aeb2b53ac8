#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/player/LeaveObj.h"

#include <cstdint>

namespace engine {
class Rigidbody2D;
class Transform;
} // namespace engine

namespace game {

class PlayerController;

// A rope a hero grabs in mid-air: the hero hangs from the swinging body `rb`, which gets a push
// toward the hero's facing, and lets go once the body has swung out to `target`'s distance
// (mirrored to the facing) or after `maxSwingTime`. Letting go starts the rope's damping,
// which a hero grabbing it again stops.
class SwingRope : public engine::Component, public LeaveObj {
public:
    uint32_t playerMask = 0;
    engine::Ref<engine::Rigidbody2D> rb;
    // The push given at the grab.
    float velocityOffset = 0;
    // The hero's height on the rope body.
    float transfromOffset = 0;
    // Its local x: how far out the swing goes.
    engine::Ref<engine::Transform> target;
    float maxSwingTime = 2;
    bool ignoreLeft = false;
    bool ignoreRight = false;
    bool isTest = false;
    engine::Ref<PlayerController> pc;
    float maxDistance = 0;
    // Drag while the rope settles after a swing.
    static constexpr float kDampingDrag = 5;

    static void Describe(engine::ComponentTypeBuilder<SwingRope>& b);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // Ends a swing: the hero drops, dynamic again, with its old parent.
    void OffSwingRope();
    // Starts the rope's damping.
    void Leave() override;
    bool IsDamping() const { return damping.IsRunning(); }
    bool IsSwinging() const { return swinging.IsRunning(); }

private:
    void Grab(PlayerController& hero);
    // The swinging body's offset from the rope's pivot.
    float SwingX() const;
    engine::Sequence DoSwing();
    engine::Sequence DoDamping();
    engine::SequenceHandle damping;
    engine::SequenceHandle swinging;
};

} // namespace game
