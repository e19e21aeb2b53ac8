#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {
class Collider2D;
class LineRenderer;
class Transform;
} // namespace engine

namespace game {

// A crystal that casts a harmless light beam along its `beamForward`'s right axis. The beam
// bounces off mirror surfaces (colliders tagged "Reflex") and lights the receiver (a collider
// tagged "Crystal") it ends on, which stays lit until a frame's beam ends elsewhere.
class Crystal : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> lr;
    engine::AudioClipPtr startSFX;
    engine::AudioClipPtr destroySFX;
    // The most ray hits in one frame: with 3 the beam is reflected at most twice.
    int bounceLimit = 3;
    engine::Ref<engine::Transform> sparkleTransform;
    engine::Ref<engine::Transform> beamForward;
    uint32_t mask = 0;

    bool isPower = false;
    engine::Vector2 reflectVector;
    engine::Vector2 reflectPos;
    int bounce = 0;
    engine::Color color = engine::Color::White();
    // The receiver lit now, or none.
    engine::Ref<engine::Collider2D> otherCrystalCollider;
    // The pulse's phase.
    float a = 0;

    static constexpr float kWarmUp = 0.34f;
    static constexpr float kPowerUp = 1.5f;
    static constexpr float kRayLength = 100;
    // A 100-frame pulse of the beam's alpha.
    static constexpr float kPulseStep = 0.06283186f;

    static void Describe(engine::ComponentTypeBuilder<Crystal>& b);

    void Awake() override;
    void Start() override;
    void Update() override;

    // The beam's polyline this frame, from the crystal to where it ends.
    const std::vector<engine::Vector3>& Points() const { return points; }
    // Traces the beam once: its points, the sparkle, the receiver it lights.
    void Trace();
    // Shatters the crystal: its sound, the shatter effect, and it is gone.
    void Destroy();

private:
    engine::Sequence DoWarmUp();
    engine::Vector2 Origin() const;
    engine::Vector2 Forward() const;

    engine::Transform* _transform = nullptr;
    std::vector<engine::Vector3> points;
};

} // namespace game
