#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace engine {
class ParticleSystem;
class Transform;
} // namespace engine

namespace game {

// A spiked rock that wobbles where it hangs and drops when a hero crosses its line: a ray
// along the object's right axis. It shakes hard for a moment, then its body turns dynamic and
// it falls; what it kills, it kills through its collider's tag. It never re-arms.
class SpikeRock : public engine::Component {
public:
    // The probe's base: the object's position 0.5 below.
    engine::Vector3 position;
    uint32_t mask = 0;
    // The probe's direction: the object's right axis at start.
    engine::Vector3 vec;
    // The probe starts this far along `vec` from `position`.
    float offset = 0.2f;
    // The crack.
    engine::AudioClipPtr clip;
    // The rock itself (child 0), with its own body, kinematic until it drops.
    engine::Ref<engine::Transform> _transform;
    // Idle dust, cracking, falling.
    engine::Ref<engine::ParticleSystem> ps1, ps2, ps3;
    float delaySpeed = 1;
    bool isActive = true;
    int count = 0;

    static constexpr float kProbeLength = 10;
    static constexpr float kWobbleDegrees = 0.4f;
    static constexpr float kShakeDegrees = 2;

    static void Describe(engine::ComponentTypeBuilder<SpikeRock>& b);

    void Start() override;
    void Update() override;

    // True once it has shaken loose and fallen.
    bool HasDropped() const { return isDropped; }

private:
    engine::Sequence DoShow();
    engine::Sequence DoCollapse();
    void Turn(float degrees);

    bool isDropped = false;
};

} // namespace game
