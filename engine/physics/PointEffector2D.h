#pragma once

#include "engine/core/Component.h"
#include "engine/core/ValueTraits.h"

#include <cstdint>

namespace engine {

class PhysicsWorld;

enum class EffectorForceMode2D { Constant, InverseLinear, InverseSquared };
enum class EffectorTarget2D { Rigidbody, Collider };

template <> struct EnumNames<EffectorForceMode2D> {
    static constexpr const char* const names[] = {"Constant", "InverseLinear", "InverseSquared"};
    static constexpr int count = 3;
};
template <> struct EnumNames<EffectorTarget2D> {
    static constexpr const char* const names[] = {"Rigidbody", "Collider"};
    static constexpr int count = 2;
};

// A force field over the trigger colliders of its own object: before every step, each dynamic
// body with a collider inside them is pushed away from the field's centre (the trigger's
// centre) by forceMagnitude (negative pulls), fading with distance as forceMode says, and
// slowed by drag. Fields are read every step, so they can be animated.
class PointEffector2D : public Component {
public:
    // Scaled distances below this count as this, so that a body at the centre is not flung.
    static constexpr float kMinDistance = 0.1f;

    static void Describe(ComponentTypeBuilder<PointEffector2D>& b);
    ~PointEffector2D() override;

    float forceMagnitude = 0;
    EffectorForceMode2D forceMode = EffectorForceMode2D::Constant;
    // Multiplies the distance used by the inverse modes.
    float distanceScale = 1;
    // Linear and angular drag on bodies inside (per second, as Rigidbody2D's drags).
    float drag = 0;
    float angularDrag = 0;
    // Layers of the colliders it acts on (-1: all).
    int64_t colliderMask = -1;
    // Where the push is applied: the body's centre of mass, or the centre of its collider that
    // is inside (which also turns it).
    EffectorTarget2D forceTarget = EffectorTarget2D::Rigidbody;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Apply(float dt);

    PhysicsWorld* world = nullptr;
    bool warnedMode = false;
};

} // namespace engine
