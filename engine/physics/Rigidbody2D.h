#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/ValueTraits.h"
#include "engine/core/Vector2.h"

#include <cstdint>
#include <vector>

class b2Body;
class b2Joint;

namespace engine {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

template <> struct EnumNames<RigidbodyType2D> {
    static constexpr const char* const names[] = {"Dynamic", "Kinematic", "Static"};
    static constexpr int count = 3;
};
template <> struct EnumNames<ForceMode2D> {
    static constexpr const char* const names[] = {"Force", "Impulse"};
    static constexpr int count = 2;
};

// A simulated body. Colliders on its object and on descendants (up to the next body) are its
// shapes. While its object is active and the component enabled it is in the world, placed
// where its transform says; disabling it takes it and its colliders out (with exit reports).
//
// Transform sync, before each step: a transform moved by code (or by a parent) teleports the
// body; a kinematic body moved a short way (up to kCarryDistance) instead travels there by
// velocity during the step, so that what rides on it is carried. After each step, bodies the
// simulation moved write their pose back (x, y and the angle about z; z is kept).
class Rigidbody2D : public Component, private TransformListener {
public:
    static constexpr float kCarryDistance = 1.0f;
    static constexpr float kCarryDegrees = 45.0f;

    static void Describe(ComponentTypeBuilder<Rigidbody2D>& b);
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return bodyType; }
    // Run-time changes keep the pose and (for dynamic and kinematic) the velocity.
    void SetBodyType(RigidbodyType2D type);
    bool IsDynamic() const { return bodyType == RigidbodyType2D::Dynamic; }
    bool IsKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    // Total mass, whatever the colliders' areas; the centre follows the shapes.
    float Mass() const { return mass; }
    void SetMass(float value);
    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float value);
    float LinearDrag() const { return linearDrag; }
    void SetLinearDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    bool FixedRotation() const { return fixedRotation; }
    void SetFixedRotation(bool value);
    // A frozen axis keeps its world coordinate against gravity, contacts and velocity (a
    // point-on-line constraint); teleports still move it.
    bool FreezePositionX() const { return freezeX; }
    void SetFreezePositionX(bool value);
    bool FreezePositionY() const { return freezeY; }
    void SetFreezePositionY(bool value);

    Vector2 Velocity() const;
    void SetVelocity(Vector2 v);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    Vector2 Position() const;
    // Teleports body and transform now.
    void SetPosition(Vector2 p);
    // Degrees about z.
    float Rotation() const;
    void SetRotation(float degrees);
    // Travels to the point (angle) during the next step by velocity, so that riders are carried;
    // the velocity before the move is given back after it.
    void MovePosition(Vector2 target);
    void MoveRotation(float degrees);
    // Force mode: a push over the next step (an impulse of force x step time). Impulse mode:
    // a change of momentum now.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint,
                            ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    Vector2 WorldCenterOfMass() const;
    bool IsAwake() const;
    void WakeUp();
    void Sleep();
    // In the world now (active, enabled and a world to be in).
    bool IsSimulated() const { return body != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider2D;
    friend class HingeJoint2D;
    friend class PhysicsWorld;
    friend class PointEffector2D;

    void CreateBody();
    void DestroyBody();
    void AttachColliders();
    void ApplyMass();
    void UpdateFreezeJoint();
    void ClearCarry();
    void Teleport(float x, float y, float radians);
    void StartCarry(float toX, float toY, float toAngle, float dt);
    // Before a step (or a SyncTransforms, `stepping` false: teleports only).
    void PreStep(float dt, bool stepping);
    // Work a step must do even if nothing moves it (a carry to end, a move asked for).
    bool StepPending() const { return carrying || moveQueued || rotateQueued; }
    void PostStep();
    // The body's pose as last placed or seen, what the next write-back compares with.
    void RememberPose();
    void TransformChanged() override;
    void LayerChanged() override;
    int Depth() const;

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;
    float gravityScale = 1;
    float linearDrag = 0;
    float angularDrag = 0.05f;
    bool fixedRotation = false;
    bool freezeX = false;
    bool freezeY = false;

    PhysicsWorld* world = nullptr;
    b2Body* body = nullptr;
    b2Joint* freezeJoint = nullptr;
    std::vector<Collider2D*> colliders; // every collider that resolved to this body
    int slot = -1;
    int depth = 0;
    uint32_t syncedVersion = 0;
    const void* syncedParent = nullptr;
    uint32_t effectorStamp = 0;
    int layerSeen = 0; // the object's layer, for its colliders' collision rows

    // Kept while out of the world, given to the next body.
    Vector2 storedVelocity;
    float storedAngular = 0;
    Vector2 pendingForce;
    float pendingTorque = 0;

    // One-step travel by velocity (MovePosition, or a kinematic moved by its transform).
    bool moveQueued = false, rotateQueued = false;
    Vector2 moveTarget;
    float rotateTarget = 0; // radians
    bool carrying = false;
    Vector2 carryVelocity;
    float carryAngular = 0;
    bool snapAfterStep = false;
    bool snapFromTransform = false;
    float snapX = 0, snapY = 0, snapAngle = 0;
    float preX = 0, preY = 0, preAngle = 0;
    // In the world's list of bodies with work for the next step.
    bool listed = false;
    bool writingBack = false;
    // Awake after the last step: it may move in the next one even if it falls asleep there.
    bool awakeAfterStep = true;
};

} // namespace engine
