#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace engine {

class Collider2D;
class ContactTracker;

// Box2D makes no contact between two bodies of which neither is dynamic, so a trigger would
// never see a kinematic body pass (a hero carried on a zipline or a rope takes no coin), nor a
// kinematic trigger (a camera's cone) sweep over one. After each step this finds those
// overlaps itself, where at least one side is a trigger, and tells the contact tracker as
// Box2D does for the others: one touch per pair of colliders while their shapes overlap.
//
// New overlaps are looked for around kinematic bodies that were awake in the step (the only
// ones that can have moved into something); overlaps already known are checked again every
// step, since either side may have moved, changed layer or become dynamic (then the overlap
// holds the pair until Box2D's own contact touches, so that no exit and enter come between).
class SensorOverlaps {
public:
    explicit SensorOverlaps(ContactTracker& contacts);

    // After a step, before the contact reports are delivered.
    void Update(b2World& world, b2ContactFilter& filter, const std::vector<b2Body*>& movers);
    // A collider's fixtures are going (rebuilt or leaving): its overlaps end with them.
    void Forget(const Collider2D* collider);

private:
    struct Overlap {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        uint64_t seen = 0;
    };

    // Shapes overlap, one is a trigger, and layers and joints let them meet.
    bool Overlapping(b2Fixture* f, b2Fixture* g) const;
    // Overlapping with neither side dynamic: a pair Box2D leaves out.
    bool Unpaired(b2Fixture* f, b2Fixture* g) const;
    bool StillTouching(const Collider2D* a, const Collider2D* b) const;
    void Found(Collider2D* a, Collider2D* b);

    ContactTracker& contacts;
    b2ContactFilter* filter = nullptr;
    std::vector<Overlap> overlaps;
    uint64_t pass = 0;
};

} // namespace engine
