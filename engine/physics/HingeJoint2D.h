#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

class b2Joint;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// Pins this object's body to another body (or to the world when there is none) at `anchor`,
// letting it turn, optionally within limits (degrees, relative to the angle between the two
// at the first joining) and driven by a motor. The joint is made again whenever it is
// reconnected, and when either body comes back into the world after leaving it.
class HingeJoint2D : public Component {
public:
    static void Describe(ComponentTypeBuilder<HingeJoint2D>& b);
    ~HingeJoint2D() override;

    // Anchors in local units of this object and of the connected body (of the world without
    // one); with autoConfigureConnectedAnchor the connected anchor is taken from where the
    // bodies stand when the joint is made.
    Vector2 anchor;
    Vector2 connectedAnchor;
    bool autoConfigureConnectedAnchor = true;
    bool useLimits = false;
    float lowerAngle = 0;
    float upperAngle = 0;
    bool useMotor = false;
    float motorSpeed = 0; // degrees per second
    float maxMotorTorque = 10000;
    bool enableCollision = false;

    Rigidbody2D* ConnectedBody() const { return connectedBody.Get(); }
    // Reconnects: the old joint goes and a new one is made at once (or when both bodies are in
    // the world).
    void SetConnectedBody(Rigidbody2D* body);
    Ref<Rigidbody2D> ConnectedBodyRef() const { return connectedBody; }
    void SetConnectedBodyRef(Ref<Rigidbody2D> body) { SetConnectedBody(body.Get()); }

    bool IsJoined() const { return joint != nullptr; }
    // Degrees, relative to the reference angle.
    float JointAngle() const;
    float JointSpeed() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void PreStep();
    void Forget();
    void TryCreate();
    void DestroyJoint();

    Ref<Rigidbody2D> connectedBody;
    PhysicsWorld* world = nullptr;
    b2Joint* joint = nullptr;
    bool registered = false;
    bool warned = false;
    bool haveReference = false;
    float referenceAngle = 0;
    // What the live joint was made with, to notice field changes.
    Vector2 madeAnchor, madeConnectedAnchor;
    bool madeAuto = true, madeCollision = false;
    bool madeLimits = false, madeMotor = false;
    float madeLower = 0, madeUpper = 0, madeSpeed = 0, madeTorque = 0;
};

} // namespace engine
