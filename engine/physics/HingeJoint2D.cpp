/*
 * Keeps one Box2D revolute joint in step with the component's fields and with the presence of the
 * two bodies. TryCreate makes the joint once both bodies exist and records the values it used.
 * PreStep compares the public fields with that record, then adjusts the live joint, replaces it,
 * or tries again if there is none. Registration with the world comes before creation, and leaving
 * drops the joint first. Angles are degrees in the fields and radians in Box2D.
 */
#include "engine/physics/HingeJoint2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/Box2DConversions.h"
#include "engine/physics/detail/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

void HingeJoint2D::Describe(ComponentTypeBuilder<HingeJoint2D>& b) {
    b.Priority(-980);
    b.Property<Ref<Rigidbody2D>>("connectedBody", &HingeJoint2D::ConnectedBodyRef,
                                 &HingeJoint2D::SetConnectedBodyRef);
    ENGINE_FIELDS(b, anchor, connectedAnchor, autoConfigureConnectedAnchor, useLimits, lowerAngle,
                  upperAngle, useMotor, motorSpeed, maxMotorTorque, enableCollision);
}

HingeJoint2D::~HingeJoint2D() {
    DestroyJoint();
    if (registered && world) world->RemoveJoint(this);
}

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
    Ref<Rigidbody2D> next(body);
    // The same body is ignored only while joined; without a joint the call drops the old reference
    // angle and tries again.
    if (next == connectedBody && joint) return;
    connectedBody = next;
    haveReference = false;
    DestroyJoint();
    if (registered) TryCreate();
}

float HingeJoint2D::JointAngle() const {
    return joint ? static_cast<b2RevoluteJoint*>(joint)->GetJointAngle() * Mathf::Rad2Deg : 0;
}

float HingeJoint2D::JointSpeed() const {
    return joint ? static_cast<b2RevoluteJoint*>(joint)->GetJointSpeed() * Mathf::Rad2Deg : 0;
}

void HingeJoint2D::OnEnable() {
    world = PhysicsWorld::Get();
    if (!world) return;
    world->AddJoint(this);
    registered = true;
    TryCreate();
}

void HingeJoint2D::OnDisable() {
    DestroyJoint();
    if (registered && world) world->RemoveJoint(this);
    registered = false;
}

// Drops the pointers without calling Box2D or the world, so a later OnDisable or destructor finds
// nothing left to release.
void HingeJoint2D::Forget() {
    joint = nullptr;
    world = nullptr;
    registered = false;
}

void HingeJoint2D::DestroyJoint() {
    if (joint && world) world->World().DestroyJoint(joint);
    joint = nullptr;
}

void HingeJoint2D::PreStep() {
    if (!registered) return;
    if (joint) {
        // Fields changed since the joint was made: anchors need a new joint, the rest not.
        if (anchor != madeAnchor || enableCollision != madeCollision ||
            autoConfigureConnectedAnchor != madeAuto ||
            (!autoConfigureConnectedAnchor && connectedAnchor != madeConnectedAnchor)) {
            // Falls through to TryCreate below, so the replacement is attempted in the same step;
            // referenceAngle survives, and the limits keep their meaning.
            DestroyJoint();
        } else {
            auto* revolute = static_cast<b2RevoluteJoint*>(joint);
            if (useLimits != madeLimits || lowerAngle != madeLower || upperAngle != madeUpper) {
                // Box2D asserts that the lower limit is not above the upper, so the pair is
                // ordered: 45 and -45 give the range -45 to 45 degrees.
                float lo = std::min(lowerAngle, upperAngle) * Mathf::Deg2Rad;
                float hi = std::max(lowerAngle, upperAngle) * Mathf::Deg2Rad;
                revolute->SetLimits(lo, hi);
                revolute->EnableLimit(useLimits);
                madeLimits = useLimits;
                madeLower = lowerAngle;
                madeUpper = upperAngle;
            }
            if (useMotor != madeMotor || motorSpeed != madeSpeed || maxMotorTorque != madeTorque) {
                revolute->EnableMotor(useMotor);
                revolute->SetMotorSpeed(motorSpeed * Mathf::Deg2Rad);
                revolute->SetMaxMotorTorque(std::max(0.0f, maxMotorTorque));
                madeMotor = useMotor;
                madeSpeed = motorSpeed;
                madeTorque = maxMotorTorque;
            }
            return;
        }
    }
    TryCreate();
}

// Also serves as the retry: PreStep calls it each step while there is no joint, so a body that is
// out of the world just means returning quietly. The `warned` flag holds the component to one
// logged error, whichever check fails first.
void HingeJoint2D::TryCreate() {
    if (joint || !world) return;
    Rigidbody2D* own = GetComponent<Rigidbody2D>();
    if (!own) {
        if (!warned) Log::Error("HingeJoint2D on ", gameObject->name, " needs a Rigidbody2D");
        warned = true;
        return;
    }
    if (!own->body) return; // joins when its body enters the world
    Rigidbody2D* other = connectedBody.Get();
    if (other == own) {
        if (!warned) Log::Error("HingeJoint2D on ", gameObject->name, " is connected to itself");
        warned = true;
        return;
    }
    if (other && !other->body) return; // waits for the connected body to come back
    for (float v : {anchor.x, anchor.y, connectedAnchor.x, connectedAnchor.y, lowerAngle,
                    upperAngle, motorSpeed, maxMotorTorque})
        if (!std::isfinite(v)) {
            if (!warned)
                Log::Error("HingeJoint2D on ", gameObject->name, ": a setting is not a number");
            warned = true;
            return;
        }
    b2Body* bodyA = other ? other->body : world->Ground();
    b2Body* bodyB = own->body;
    Vector3 here = transform->TransformPoint({anchor.x, anchor.y, 0});
    b2Vec2 worldAnchor(here.x, here.y);
    b2Vec2 connectedWorld;
    if (autoConfigureConnectedAnchor) {
        connectedWorld = worldAnchor;
        // Written back to the field in the connected body's local units, or in world units without
        // one. Both anchors are then the same world point, so joining does not pull the bodies
        // together.
        connectedAnchor = other ? other->transform->InverseTransformPoint(here).XY() : here.XY();
    } else if (other) {
        Vector3 there = other->transform->TransformPoint({connectedAnchor.x, connectedAnchor.y, 0});
        connectedWorld.Set(there.x, there.y);
    } else {
        connectedWorld = physics::ToB2(connectedAnchor);
    }
    // Measured once per connection, not per joint. With own at 30 degrees and the other at 10 the
    // reference is 20; if the joint is remade after own has turned to 50, JointAngle reads 20, not
    // 0.
    if (!haveReference) {
        referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
        haveReference = true;
    }
    b2RevoluteJointDef def;
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    def.localAnchorA = bodyA->GetLocalPoint(connectedWorld);
    def.localAnchorB = bodyB->GetLocalPoint(worldAnchor);
    def.referenceAngle = referenceAngle;
    def.enableLimit = useLimits;
    def.lowerAngle = std::min(lowerAngle, upperAngle) * Mathf::Deg2Rad;
    def.upperAngle = std::max(lowerAngle, upperAngle) * Mathf::Deg2Rad;
    def.enableMotor = useMotor;
    def.motorSpeed = motorSpeed * Mathf::Deg2Rad;
    def.maxMotorTorque = std::max(0.0f, maxMotorTorque);
    def.collideConnected = enableCollision;
    // Points at this object's own field, so the component must stay at one address while the joint
    // lives.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&joint);
    joint = world->World().CreateJoint(&def);
    // PreStep compares against this record; an anchor left out of date here would make it replace
    // the joint every step.
    madeAnchor = anchor;
    madeConnectedAnchor = connectedAnchor;
    madeAuto = autoConfigureConnectedAnchor;
    madeCollision = enableCollision;
    madeLimits = useLimits;
    madeLower = lowerAngle;
    madeUpper = upperAngle;
    madeMotor = useMotor;
    madeSpeed = motorSpeed;
    madeTorque = maxMotorTorque;
}

} // namespace engine
