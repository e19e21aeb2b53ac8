/*
 * Pushes, pulls and slows the dynamic bodies touching this object's trigger colliders. Enabling
 * joins the physics world's list of effectors and disabling leaves it; in between, Apply walks the
 * contacts that the last collision pass left on the trigger's body, so it does no overlap query of
 * its own. The forces it adds act in the next step, while the drag impulses change the body's
 * velocity at once. A stamp left on the Rigidbody2D tells whether this call has already dealt with
 * that body.
 */
#include "engine/physics/PointEffector2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/Box2DConversions.h"
#include "engine/physics/detail/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

void PointEffector2D::Describe(ComponentTypeBuilder<PointEffector2D>& b) {
    // Ranks after Rigidbody2D, which uses -1000 to wake ahead of its colliders.
    b.Priority(-980);
    ENGINE_FIELDS(b, forceMagnitude, forceMode, distanceScale, drag, angularDrag, colliderMask,
                  forceTarget);
}

PointEffector2D::~PointEffector2D() {
    // Covers an effector destroyed while still listed; OnDisable nulls world, so a normal end does
    // not remove it twice.
    if (world) world->RemoveEffector(this);
}

void PointEffector2D::OnEnable() {
    world = PhysicsWorld::Get();
    if (world) world->AddEffector(this);
}

void PointEffector2D::OnDisable() {
    if (world) world->RemoveEffector(this);
    world = nullptr;
}

void PointEffector2D::Apply(float dt) {
    // One infinite or NaN setting would spread through the impulse into the body's velocity and
    // pose, so the whole field stays idle until the values are finite.
    if (!std::isfinite(forceMagnitude) || !std::isfinite(distanceScale) || !std::isfinite(drag) ||
        !std::isfinite(angularDrag))
        return;
    EffectorForceMode2D mode = forceMode;
    if (mode != EffectorForceMode2D::Constant && mode != EffectorForceMode2D::InverseLinear &&
        mode != EffectorForceMode2D::InverseSquared) {
        if (!warnedMode)
            Log::Error("PointEffector2D on ", gameObject->name, ": unknown forceMode ",
                       int(forceMode), "; using Constant");
        warnedMode = true;
        mode = EffectorForceMode2D::Constant;
    }
    uint32_t mask = uint32_t(uint64_t(colliderMask) & 0xffffffffu);
    // Taken once per call, before the loop over triggers, so a body inside two triggers of this
    // object still counts as one.
    uint32_t stamp = world->NextEffectorStamp();
    const auto& components = gameObject->Components();
    for (size_t k = 0; k < components.size(); ++k) {
        auto* field = dynamic_cast<Collider2D*>(components[k].get());
        if (!field || !field->isTrigger || !field->body || field->fixtures.empty()) continue;
        Vector3 c3 = field->transform->TransformPoint({field->offset.x, field->offset.y, 0});
        b2Vec2 source(c3.x, c3.y);
        // The list belongs to the trigger's whole body, so it also holds contacts of sibling
        // colliders, and pairs whose bounding boxes meet while their shapes do not. The checks
        // below drop both.
        for (b2ContactEdge* e = field->body->GetContactList(); e; e = e->next) {
            b2Contact* contact = e->contact;
            if (!contact->IsTouching()) continue;
            b2Fixture* fa = contact->GetFixtureA();
            b2Fixture* fb = contact->GetFixtureB();
            auto* ca = reinterpret_cast<Collider2D*>(fa->GetUserData().pointer);
            auto* cb = reinterpret_cast<Collider2D*>(fb->GetUserData().pointer);
            Collider2D* other = ca == field ? cb : cb == field ? ca : nullptr;
            if (!other || other == field) continue;
            // Bit n admits layer n: a mask of 5 takes layers 0 and 2.
            if (!(mask & (1u << other->layer))) continue;
            Rigidbody2D* rb = other->attached;
            if (!rb || !rb->body || !rb->IsDynamic()) continue;
            bool atCollider = forceTarget == EffectorTarget2D::Collider;
            // Once per body per step, however many of its colliders are inside (at each
            // collider when pushing colliders).
            bool firstForBody = rb->effectorStamp != stamp;
            rb->effectorStamp = stamp;
            if (!atCollider && !firstForBody) continue;
            b2Body* body = rb->body;
            b2Vec2 target = body->GetWorldCenter();
            if (atCollider) {
                Vector3 t3 =
                    other->transform->TransformPoint({other->offset.x, other->offset.y, 0});
                target.Set(t3.x, t3.y);
            }
            b2Vec2 away = target - source;
            float distance = away.Normalize();
            // Normalize returns the old length and leaves a unit vector. At distance 0 there is no
            // direction to push in, but drag still applies.
            if (distance > 0 && forceMagnitude != 0) {
                // With magnitude 10, distance 2 and scale 1, InverseLinear gives 5 and
                // InverseSquared 2.5. Nearer than the minimum, the squared force stops growing at
                // 10 / 0.01 = 1000.
                float scaled = std::max(distance * std::fabs(distanceScale), kMinDistance);
                float strength = forceMagnitude;
                if (mode == EffectorForceMode2D::InverseLinear) strength /= scaled;
                if (mode == EffectorForceMode2D::InverseSquared) strength /= scaled * scaled;
                if (atCollider)
                    body->ApplyForce(strength * away, target, true);
                else
                    body->ApplyForceToCenter(strength * away, true);
            }
            if (!firstForBody) continue;
            if (drag > 0) {
                // The impulse leaves the velocity at keep times its value: drag 5 and dt 0.02 give
                // 1 / 1.1, so 10 drops to about 9.09. This form cannot reverse the motion, however
                // large drag * dt gets.
                float keep = 1.0f / (1.0f + dt * drag);
                b2Vec2 v = body->GetLinearVelocity();
                body->ApplyLinearImpulseToCenter(-(1.0f - keep) * body->GetMass() * v, true);
            }
            if (angularDrag > 0) {
                float keep = 1.0f / (1.0f + dt * angularDrag);
                float w = body->GetAngularVelocity();
                body->ApplyAngularImpulse(-(1.0f - keep) * body->GetInertia() * w, true);
            }
        }
    }
}

} // namespace engine
