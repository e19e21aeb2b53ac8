#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/player/LeaveObj.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

// A rope a hero grabs in mid-air and swings on. Here only what heroes call: letting go starts
// the rope's damping, which a hero grabbing it again may stop.
class SwingRope : public engine::Component, public LeaveObj {
public:
    engine::Ref<engine::Rigidbody2D> rb;
    // Drag while the rope settles after a swing.
    static constexpr float kDampingDrag = 5;

    static void Describe(engine::ComponentTypeBuilder<SwingRope>& b);

    // Starts the rope's damping.
    void Leave() override;
    bool IsDamping() const { return damping.IsRunning(); }

private:
    engine::Sequence DoDamping();
    engine::SequenceHandle damping;
};

} // namespace game
