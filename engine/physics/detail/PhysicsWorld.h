#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Vector2.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/FixtureBuilder.h"
#include "engine/physics/detail/SensorOverlaps.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace engine {

class Collider2D;
class Engine;
class HingeJoint2D;
class PointEffector2D;
class Rigidbody2D;

// The running game's Box2D world, made on first use and owned by the engine. Each physics
// step: place bodies where code moved their transforms, make pending joints, apply force
// fields, step Box2D, write moved bodies back to their transforms, then deliver the contact
// reports of the step (with the trigger overlaps Box2D leaves out, see SensorOverlaps). Box2D
// callbacks only record; nothing touches the world inside them.
class PhysicsWorld final : public EngineSystem,
                           b2ContactListener,
                           b2ContactFilter,
                           b2DestructionListener {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current engine's world, made (and adopted by the engine) when there is none yet;
    // null without an engine.
    static PhysicsWorld* Get();
    // The current engine's world if it has one.
    static PhysicsWorld* Existing();

    b2World& World() { return world; }
    Vector2 Gravity() const;
    void SetGravity(Vector2 g);
    void SetAllowSleeping(bool allow) { world.SetAllowSleeping(allow); }
    int velocityIterations = 8;
    int positionIterations = 3;

    // Layer collision matrix: all pairs collide unless told otherwise; symmetric.
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    uint32_t CollisionMask(int layer) const;

    // Pushes transform changes made since the last step into the world now (as teleports), for
    // queries that must see them before the next step.
    void SyncTransforms();

    void PhysicsStep(float dt) override;
    uint64_t StepCount() const { return steps; }
    ContactTracker& Contacts() { return contacts; }
    SensorOverlaps& Overlaps() { return overlaps; }

    // Engine side, for the physics components.
    b2Body* Ground() { return ground; }
    int AddBody(Rigidbody2D* rb);
    void RemoveBody(int slot);
    void BodyOrderChanged() { orderDirty = true; }
    // Work for the next step: moved by code or a parent, re-layered, carrying, asked to move.
    void BodyChanged(Rigidbody2D* rb);
    void LooseChanged(Collider2D* c);
    int AddCollider(Collider2D* c);
    void RemoveCollider(int slot);
    const std::vector<Collider2D*>& Colliders() const { return colliders; }
    // Colliders not on their body's own object need their own checks each step; the others
    // ride on their body's.
    void SetLoose(Collider2D* c, bool loose);
    void AddJoint(HingeJoint2D* j);
    void RemoveJoint(HingeJoint2D* j);
    void AddEffector(PointEffector2D* e);
    void RemoveEffector(PointEffector2D* e);
    FixtureBuilder::Scratch& ShapeScratch() { return shapeScratch; }
    std::vector<Collider2D*>& QueryScratch() { return queryScratch; }
    uint32_t NextQueryStamp() { return ++queryStamp; }
    uint32_t NextEffectorStamp() { return ++effectorStamp; }
    float LastStepTime() const { return lastDt; }
    // Wakes every body whose shapes overlap the box, so a shape that appears or moves over a
    // sleeping body is noticed.
    void WakeIn(const b2AABB& box);

private:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;
    static bool WriteBackOrder(const Rigidbody2D* a, const Rigidbody2D* b);
    void SortBodies();
    void PreStep(float dt);

    Engine* engine = nullptr;
    b2World world;
    b2Body* ground = nullptr;
    ContactTracker contacts;
    SensorOverlaps overlaps{contacts};
    std::vector<b2Body*> movers; // kinematic bodies awake after the step
    uint32_t layerMasks[32];
    std::vector<Rigidbody2D*> bodies; // by slot, null when free
    std::vector<int> freeBodies;
    std::vector<Rigidbody2D*> order; // parents before children, for write-back
    // Beside `order`, so that the walk after each step reads only these for a sleeping body.
    std::vector<b2Body*> orderBodies;
    std::vector<uint8_t> orderAwake;
    // Bodies and loose colliders with work for the next step; the rest have none, as nothing
    // about them changed. Handled in the order a walk over all of them would take.
    std::vector<Rigidbody2D*> changedBodies, workBodies;
    std::vector<Collider2D*> changedLoose, workLoose;
    bool orderDirty = false;
    std::vector<Collider2D*> colliders; // by slot, null when free
    std::vector<int> freeColliders;
    std::vector<Collider2D*> loose;
    std::vector<HingeJoint2D*> joints;
    std::vector<PointEffector2D*> effectors;
    FixtureBuilder::Scratch shapeScratch;
    std::vector<Collider2D*> queryScratch;
    uint32_t queryStamp = 0;
    uint32_t effectorStamp = 0;
    uint64_t steps = 0;
    float lastDt = 0.02f;
};

} // namespace engine
