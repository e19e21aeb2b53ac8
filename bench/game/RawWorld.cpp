/*
 * Rebuilds a running game's physics in a separate Box2D world. The constructor does all the
 * copying: bodies first, each with its fixtures and then its mass, and joints once both their
 * bodies have a twin. The source is read only during construction and no reference to it is kept,
 * so the two worlds go their own ways afterwards. Contacts and solver impulses are not carried
 * over; Box2D builds them anew as the copy steps.
 */
#include "bench/game/RawWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/detail/PhysicsWorld.h"

#include <unordered_map>

namespace bench {

namespace {
// Starts from the fixture's own filter, so its group index survives, and replaces both bit fields
// with the game's layer rules. User data must be a Collider2D or null; null, or a layer outside 0
// to 31, counts as layer 0, which keeps the shifts in range.
b2Filter FilterOf(engine::PhysicsWorld& from, b2Fixture* f) {
    b2Filter filter = f->GetFilterData();
    auto* c = reinterpret_cast<const engine::Collider2D*>(f->GetUserData().pointer);
    int layer = c ? int(c->gameObject->layer) : 0;
    if (layer < 0 || layer > 31) layer = 0;
    filter.categoryBits = uint16_t(1u << (layer % 16)); // Box2D's filter has 16 bits
    filter.maskBits = 0;
    uint32_t mask = from.CollisionMask(layer);
    // The 32 layers fold modulo 16 here as above: layer 18 has category bit 2 (0x0004), shared
    // with layer 2, and a mask allowing layers 3 and 20 becomes bits 3 and 4 (0x0018).
    for (int other = 0; other < 32; ++other)
        if (mask & (1u << other)) filter.maskBits |= uint16_t(1u << (other % 16));
    return filter;
}
} // namespace

RawWorld::RawWorld(engine::PhysicsWorld& from)
    : world(from.World().GetGravity()), velocityIterations(from.velocityIterations),
      positionIterations(from.positionIterations) {
    b2World& source = from.World();
    world.SetAllowSleeping(source.GetAllowSleeping());
    // Leads from a source body to its twin for the joints. List position cannot serve: Box2D puts
    // a new body at the head, so the copy's list runs in reverse.
    std::unordered_map<const b2Body*, b2Body*> copies;
    for (b2Body* b = source.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.allowSleep = b->IsSleepingAllowed();
        def.awake = b->IsAwake();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        def.enabled = b->IsEnabled();
        def.gravityScale = b->GetGravityScale();
        b2Body* copy = world.CreateBody(&def);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            // CreateFixture clones the shape, so the two worlds share none.
            fd.shape = f->GetShape();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.restitutionThreshold = f->GetRestitutionThreshold();
            fd.density = f->GetDensity();
            fd.isSensor = f->IsSensor();
            fd.filter = FilterOf(from, f);
            copy->CreateFixture(&fd);
        }
        // Adding a fixture with density recomputes the body's mass from its shapes, so the
        // source's mass data must go in after the last fixture.
        if (def.type == b2_dynamicBody) {
            b2MassData md;
            b->GetMassData(&md);
            copy->SetMassData(&md);
        }
        copy->SetAwake(def.awake);
        copies[b] = copy;
    }
    // Revolute, wheel and distance joints are recreated; a joint of another kind is passed over.
    for (b2Joint* j = source.GetJointList(); j; j = j->GetNext()) {
        b2Body* a = copies[j->GetBodyA()];
        b2Body* b = copies[j->GetBodyB()];
        if (j->GetType() == e_revoluteJoint) {
            auto* r = static_cast<b2RevoluteJoint*>(j);
            b2RevoluteJointDef def;
            def.bodyA = a;
            def.bodyB = b;
            def.localAnchorA = r->GetLocalAnchorA();
            def.localAnchorB = r->GetLocalAnchorB();
            // Limits are measured from this angle: with bodies 30 degrees apart and a reference of
            // 30 degrees the joint reads 0, but with the default 0 it would read 30.
            def.referenceAngle = r->GetReferenceAngle();
            def.enableLimit = r->IsLimitEnabled();
            def.lowerAngle = r->GetLowerLimit();
            def.upperAngle = r->GetUpperLimit();
            def.enableMotor = r->IsMotorEnabled();
            def.motorSpeed = r->GetMotorSpeed();
            def.maxMotorTorque = r->GetMaxMotorTorque();
            def.collideConnected = r->GetCollideConnected();
            world.CreateJoint(&def);
        } else if (j->GetType() == e_wheelJoint) {
            auto* w = static_cast<b2WheelJoint*>(j);
            b2WheelJointDef def;
            def.bodyA = a;
            def.bodyB = b;
            def.localAnchorA = w->GetLocalAnchorA();
            def.localAnchorB = w->GetLocalAnchorB();
            def.localAxisA = w->GetLocalAxisA();
            def.enableLimit = w->IsLimitEnabled();
            def.lowerTranslation = w->GetLowerLimit();
            def.upperTranslation = w->GetUpperLimit();
            def.enableMotor = w->IsMotorEnabled();
            def.motorSpeed = w->GetMotorSpeed();
            def.maxMotorTorque = w->GetMaxMotorTorque();
            def.stiffness = w->GetStiffness();
            def.damping = w->GetDamping();
            def.collideConnected = w->GetCollideConnected();
            world.CreateJoint(&def);
        } else if (j->GetType() == e_distanceJoint) {
            auto* d = static_cast<b2DistanceJoint*>(j);
            b2DistanceJointDef def;
            def.bodyA = a;
            def.bodyB = b;
            def.localAnchorA = d->GetLocalAnchorA();
            def.localAnchorB = d->GetLocalAnchorB();
            // Copied rather than measured, since a stretched joint's current anchor distance is
            // not its rest length.
            def.length = d->GetLength();
            def.minLength = d->GetMinLength();
            def.maxLength = d->GetMaxLength();
            def.stiffness = d->GetStiffness();
            def.damping = d->GetDamping();
            def.collideConnected = d->GetCollideConnected();
            world.CreateJoint(&def);
        }
    }
}

// Uses the iteration counts read at construction; zero steps leave the world untouched.
void RawWorld::Step(float dt, int steps) {
    for (int i = 0; i < steps; ++i)
        world.Step(dt, velocityIterations, positionIterations);
}

int RawWorld::Fixtures() const {
    int n = 0;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            ++n;
    return n;
}

} // namespace bench
