#include "engine/physics/detail/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <memory>

namespace engine {

namespace {
PhysicsWorld* current = nullptr;

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}
} // namespace

PhysicsWorld::PhysicsWorld() : engine(Engine::Current()), world(b2Vec2(0.0f, -9.81f)) {
    world.SetContactListener(this);
    world.SetContactFilter(this);
    world.SetDestructionListener(this);
    b2BodyDef def;
    ground = world.CreateBody(&def);
    std::fill(std::begin(layerMasks), std::end(layerMasks), 0xffffffffu);
    bodies.reserve(256);
    order.reserve(256);
    orderBodies.reserve(256);
    orderAwake.reserve(256);
    movers.reserve(64);
    changedBodies.reserve(256);
    workBodies.reserve(256);
    changedLoose.reserve(256);
    workLoose.reserve(256);
    colliders.reserve(512);
    loose.reserve(512);
    joints.reserve(64);
    effectors.reserve(16);
    queryScratch.reserve(256);
    shapeScratch.points.reserve(64);
    shapeScratch.reversed.reserve(64);
    current = this;
}

PhysicsWorld::~PhysicsWorld() {
    // Components outlive the world only when an engine is torn down out of order; cut them
    // loose so that they do not reach into a freed world.
    for (Rigidbody2D* rb : bodies)
        if (rb) {
            rb->body = nullptr;
            rb->freezeJoint = nullptr;
            rb->world = nullptr;
            rb->slot = -1;
        }
    for (Collider2D* c : colliders)
        if (c) {
            c->body = c->ownBody = nullptr;
            c->fixtures.clear();
            c->world = nullptr;
            c->slot = -1;
            c->looseIndex = -1;
        }
    for (HingeJoint2D* j : joints)
        j->Forget();
    for (PointEffector2D* e : effectors)
        e->world = nullptr;
    world.SetContactListener(nullptr);
    world.SetDestructionListener(nullptr);
    if (current == this) current = nullptr;
}

PhysicsWorld* PhysicsWorld::Existing() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    if (current && current->engine == e) return current;
    if (PhysicsWorld* found = e->GetSystem<PhysicsWorld>()) return current = found;
    return nullptr;
}

PhysicsWorld* PhysicsWorld::Get() {
    if (PhysicsWorld* w = Existing()) return w;
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    auto made = std::make_unique<PhysicsWorld>();
    PhysicsWorld* w = made.get();
    e->AdoptSystem(std::move(made));
    return w;
}

Vector2 PhysicsWorld::Gravity() const {
    b2Vec2 g = world.GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vector2 g) {
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) {
        Log::Error("Physics2D: gravity is not a number; kept");
        return;
    }
    world.SetGravity(b2Vec2(g.x, g.y));
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        b->SetAwake(true);
}

// ---- layer matrix ----

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error("Physics2D: IgnoreLayerCollision(", a, ", ", b, "): layers are 0..31");
        return;
    }
    if (ignore) {
        layerMasks[a] &= ~(1u << b);
        layerMasks[b] &= ~(1u << a);
    } else {
        layerMasks[a] |= 1u << b;
        layerMasks[b] |= 1u << a;
    }
    for (Collider2D* c : colliders)
        if (c && (c->layer == a || c->layer == b)) c->Refilter();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (layerMasks[a] & (1u << b)) == 0;
}

uint32_t PhysicsWorld::CollisionMask(int layer) const {
    return ValidLayer(layer) ? layerMasks[layer] : 0;
}

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return true;
    return (layerMasks[a->layer] & (1u << b->layer)) != 0;
}

// ---- Box2D callbacks: record only ----

void PhysicsWorld::BeginContact(b2Contact* contact) {
    contacts.Begin(contact);
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    contacts.End(contact);
}

void PhysicsWorld::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    contacts.PostSolve(contact, impulse);
}

void PhysicsWorld::SayGoodbye(b2Joint* joint) {
    // Joints keep the address of their owner's pointer to them, which goes null here; the
    // owner makes the joint again when both bodies are back.
    if (auto** slot = reinterpret_cast<b2Joint**>(joint->GetUserData().pointer)) *slot = nullptr;
}

void PhysicsWorld::SayGoodbye(b2Fixture* fixture) {
    if (Collider2D* c = ColliderOf(fixture)) std::erase(c->fixtures, fixture);
}

// ---- bookkeeping ----

int PhysicsWorld::AddBody(Rigidbody2D* rb) {
    int slot;
    if (!freeBodies.empty()) {
        slot = freeBodies.back();
        freeBodies.pop_back();
        bodies[slot] = rb;
    } else {
        slot = int(bodies.size());
        bodies.push_back(rb);
    }
    orderDirty = true;
    return slot;
}

void PhysicsWorld::RemoveBody(int slot) {
    if (slot < 0 || slot >= int(bodies.size())) return;
    if (Rigidbody2D* rb = bodies[slot]; rb && rb->listed) {
        std::erase(changedBodies, rb);
        rb->listed = false;
    }
    bodies[slot] = nullptr;
    freeBodies.push_back(slot);
    orderDirty = true;
}

// Parents write back before their children, so a child's own pose is the last word.
bool PhysicsWorld::WriteBackOrder(const Rigidbody2D* a, const Rigidbody2D* b) {
    return a->depth != b->depth ? a->depth < b->depth : a->slot < b->slot;
}

void PhysicsWorld::SortBodies() {
    order.clear();
    for (Rigidbody2D* rb : bodies)
        if (rb) order.push_back(rb);
    std::sort(order.begin(), order.end(), WriteBackOrder);
    orderBodies.clear();
    orderAwake.clear();
    for (Rigidbody2D* rb : order) {
        orderBodies.push_back(rb->body);
        orderAwake.push_back(rb->awakeAfterStep);
    }
    orderDirty = false;
}

void PhysicsWorld::BodyChanged(Rigidbody2D* rb) {
    if (rb->listed) return;
    rb->listed = true;
    changedBodies.push_back(rb);
}

void PhysicsWorld::LooseChanged(Collider2D* c) {
    if (c->listed) return;
    c->listed = true;
    changedLoose.push_back(c);
}

int PhysicsWorld::AddCollider(Collider2D* c) {
    int slot;
    if (!freeColliders.empty()) {
        slot = freeColliders.back();
        freeColliders.pop_back();
        colliders[slot] = c;
    } else {
        slot = int(colliders.size());
        colliders.push_back(c);
    }
    return slot;
}

void PhysicsWorld::RemoveCollider(int slot) {
    if (slot < 0 || slot >= int(colliders.size())) return;
    colliders[slot] = nullptr;
    freeColliders.push_back(slot);
}

void PhysicsWorld::SetLoose(Collider2D* c, bool isLoose) {
    if ((c->looseIndex >= 0) == isLoose) return;
    if (isLoose) {
        c->looseIndex = int(loose.size());
        loose.push_back(c);
        c->transform->AddListener(c);
    } else {
        c->transform->RemoveListener(c);
        if (c->listed) {
            std::erase(changedLoose, c);
            c->listed = false;
        }
        Collider2D* last = loose.back();
        loose[c->looseIndex] = last;
        last->looseIndex = c->looseIndex;
        loose.pop_back();
        c->looseIndex = -1;
    }
}

void PhysicsWorld::AddJoint(HingeJoint2D* j) {
    if (std::find(joints.begin(), joints.end(), j) == joints.end()) joints.push_back(j);
}

void PhysicsWorld::RemoveJoint(HingeJoint2D* j) {
    std::erase(joints, j);
}

void PhysicsWorld::AddEffector(PointEffector2D* e) {
    if (std::find(effectors.begin(), effectors.end(), e) == effectors.end()) effectors.push_back(e);
}

void PhysicsWorld::RemoveEffector(PointEffector2D* e) {
    std::erase(effectors, e);
}

void PhysicsWorld::WakeIn(const b2AABB& box) {
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    world.QueryAABB(&waker, box);
}

// ---- the step ----

void PhysicsWorld::PreStep(float dt) {
    if (orderDirty) SortBodies();
    bool stepping = dt > 0;
    // Box2D's results depend on the order in which bodies are placed, so the changed ones go
    // in the order of a walk over all of them.
    workBodies.swap(changedBodies);
    std::sort(workBodies.begin(), workBodies.end(), WriteBackOrder);
    for (Rigidbody2D* rb : workBodies)
        rb->listed = false;
    for (Rigidbody2D* rb : workBodies) {
        rb->PreStep(dt, stepping);
        // Placing bodies for a query leaves the step's own work for the step.
        if (!stepping && rb->StepPending()) BodyChanged(rb);
    }
    workBodies.clear();
    // Backwards through the loose list: a rebuild may take a collider off it (the last one
    // takes its place, already seen) or put one on the end (just built, nothing to check).
    workLoose.swap(changedLoose);
    std::sort(workLoose.begin(), workLoose.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->looseIndex > b->looseIndex;
    });
    for (Collider2D* c : workLoose)
        c->listed = false;
    for (Collider2D* c : workLoose)
        if (c->looseIndex >= 0) c->PreStep();
    workLoose.clear();
}

void PhysicsWorld::SyncTransforms() {
    PreStep(0);
}

void PhysicsWorld::PhysicsStep(float dt) {
    if (!(dt > 0)) return;
    lastDt = dt;
    ++steps;
    PreStep(dt);
    for (size_t i = 0; i < joints.size(); ++i)
        joints[i]->PreStep();
    for (size_t i = 0; i < effectors.size(); ++i)
        effectors[i]->Apply(dt);
    contacts.StepStarting(steps);
    world.Step(dt, velocityIterations, positionIterations);
    if (orderDirty) SortBodies();
    // Only a body awake now, or before the step (it may have moved, then fallen asleep), can
    // have been moved by it. A body woken since the last step cannot fall asleep within one
    // step, unless the step is as long as the time it takes to fall asleep.
    bool everyBody = dt >= b2_timeToSleep;
    movers.clear();
    for (size_t i = 0; i < order.size(); ++i) {
        bool awake = orderBodies[i]->IsAwake();
        if (!awake && !orderAwake[i] && !everyBody) continue;
        Rigidbody2D* rb = order[i];
        rb->PostStep();
        orderAwake[i] = rb->awakeAfterStep = awake;
        if (awake && orderBodies[i]->GetType() == b2_kinematicBody)
            movers.push_back(orderBodies[i]);
    }
    overlaps.Update(world, *this, movers);
    contacts.Dispatch();
}

} // namespace engine
