#pragma once

#include "engine/core/Object.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/detail/PairIndex.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace engine {

class Collider2D;
class Component;
class GameObject;

// Contact bookkeeping per pair of colliders, and the delivery of enter, stay and exit reports.
//
// During a step it only records what Box2D says (touching fixture contacts per pair, impulses
// of contacts that began in the step); it never calls game code and never touches the world.
// After the step, Dispatch compares each changed pair with what its two sides were last told,
// so that a contact that ends and begins again within one step (a collider rebuilt for a new
// size) reports nothing, and a pair whose trigger flag changed reports an exit and an enter.
//
// Delivery rules: a side gets an exit only after it got the enter; an enter or stay is dropped
// once either collider has left the world or its object is being destroyed (a coin that hid
// on its first report is not reported again); exits reach both sides, the one switched off
// included. Reports go to every component of the collider's object and, if different, of its
// attached body's object, whatever their enable flags.
class ContactTracker {
public:
    ContactTracker();

    // Box2D listener side.
    void StepStarting(uint64_t step);
    void Begin(b2Contact* contact);
    void End(b2Contact* contact);
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse);
    // Overlaps Box2D does not pair (no dynamic side), found by SensorOverlaps: one touch each.
    void BeginOverlap(Collider2D* a, Collider2D* b);
    void EndOverlap(Collider2D* a, Collider2D* b);

    // After a step: enters, exits and stays of the step, delivered.
    void Dispatch();
    // A collider is leaving the world and its fixtures are gone: exits to both sides of every
    // pair it was in, delivered now (or after the report in progress).
    void ColliderLeaving(Collider2D* collider);
    // The same without any report, for a collider torn down outside the lifecycle.
    void ColliderGone(Collider2D* collider);

    bool IsTouching(const Collider2D* a, const Collider2D* b) const;
    bool Dispatching() const { return draining; }

    // Collision2D's lazy contact list.
    void FillContacts(const Collision2D& collision) const;

private:
    static constexpr int kSlots = 8;
    struct Slot {
        b2Contact* contact = nullptr;
        float impulse[b2_maxManifoldPoints] = {};
        uint64_t beganStep = 0;
    };
    // The contacts of one pair, kept apart from the pair so that the walk over all pairs each
    // step reads only the small part.
    struct Slots {
        int count = 0;
        Slot slot[kSlots];
    };
    struct Pair {
        // What the walk over all pairs each step reads comes first.
        int touching = 0;
        bool inUse = false;
        bool dead = false;
        bool enteredA = false, enteredB = false;
        bool enteredTrigger = false;
        bool dirty = false;
        bool release = false;
        uint64_t transitionStamp = 0;
        b2Body* bodyA = nullptr; // where their touching fixtures live, for the sleep test
        b2Body* bodyB = nullptr;
        Collider2D* a = nullptr; // the one made first: its side hears first
        Collider2D* b = nullptr;
        ObjectId idA, idB;
        uint64_t key = 0;
    };
    enum class Kind : uint8_t { Enter, Stay, Exit };
    struct Event {
        uint32_t pair;
        Kind kind;
        bool trigger;
        uint8_t sides; // 1: a hears, 2: b hears
    };

    static Collider2D* ColliderOf(b2Fixture* fixture);
    static uint64_t KeyOf(const Collider2D* a, const Collider2D* b);
    uint32_t FindOrCreate(Collider2D* a, Collider2D* b);
    // One touch more or less for the pair; the pair's index (kNone for an unknown pair).
    uint32_t Touch(Collider2D* a, Collider2D* b, b2Body* bodyOfA, b2Body* bodyOfB);
    uint32_t Untouch(Collider2D* a, Collider2D* b);
    void MarkDirty(uint32_t index);
    void Kill(uint32_t index);
    bool IsFresh(b2Contact* contact);
    void Transition(uint32_t index);
    void Queue(uint32_t index, Kind kind, bool trigger, uint8_t sides);
    void Drain();
    void Deliver(const Event& event);
    void Send(uint32_t index, Kind kind, bool trigger, bool sideA);
    void ReleasePairs();

    std::vector<Pair> pairs;
    std::vector<Slots> slots; // by pair index
    std::vector<uint32_t> freeList;
    PairIndex index;
    std::vector<uint32_t> dirty;
    std::vector<uint32_t> releases;
    std::vector<Event> events;
    std::vector<b2Contact*> fresh;
    Collision2D report;
    bool freshSorted = true;
    bool draining = false;
    uint64_t step = 0;
    uint64_t dispatchStamp = 0;
};

} // namespace engine
