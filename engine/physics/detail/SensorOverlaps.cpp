/*
 * Keeps a list of collider pairs known to overlap and tells the contact tracker only when a pair
 * begins or ends. Update advances the pass number, queries the world around the movers' fixtures
 * and lets Found stamp known pairs or add new ones. It then walks the list: a pair stamped in this
 * pass stays, another must satisfy StillTouching or is ended and removed. Forget ends pairs
 * outside that cycle.
 */
#include "engine/physics/detail/SensorOverlaps.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/detail/ContactTracker.h"

namespace engine {

namespace {
Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// Bodies joined without collideConnected pass through each other, triggers included.
bool JoinedApart(const b2Body* a, const b2Body* b) {
    for (const b2JointEdge* e = a->GetJointList(); e; e = e->next)
        if (e->other == b && !e->joint->GetCollideConnected()) return true;
    return false;
}
} // namespace

SensorOverlaps::SensorOverlaps(ContactTracker& tracker) : contacts(tracker) {
    overlaps.reserve(64);
}

bool SensorOverlaps::Overlapping(b2Fixture* f, b2Fixture* g) const {
    Collider2D* a = ColliderOf(f);
    Collider2D* b = ColliderOf(g);
    if (!a || !b || a == b) return false;
    b2Body* bodyA = f->GetBody();
    b2Body* bodyB = g->GetBody();
    if (bodyA == bodyB || (!f->IsSensor() && !g->IsSensor())) return false;
    if (filter && !filter->ShouldCollide(f, g)) return false;
    if (JoinedApart(bodyA, bodyB)) return false;
    const b2Shape* shapeA = f->GetShape();
    const b2Shape* shapeB = g->GetShape();
    // A shape may have several children (a chain has one per edge), so child pairs are tried until
    // one overlaps. The cheap box test comes first and spares the exact test for children that are
    // far apart.
    for (int i = 0; i < shapeA->GetChildCount(); ++i)
        for (int j = 0; j < shapeB->GetChildCount(); ++j)
            if (b2TestOverlap(f->GetAABB(i), g->GetAABB(j)) &&
                b2TestOverlap(shapeA, i, shapeB, j, bodyA->GetTransform(), bodyB->GetTransform()))
                return true;
    return false;
}

bool SensorOverlaps::Unpaired(b2Fixture* f, b2Fixture* g) const {
    // Box2D pairs everything that has a dynamic side; what is left is ours.
    return f->GetBody()->GetType() != b2_dynamicBody && g->GetBody()->GetType() != b2_dynamicBody &&
           Overlapping(f, g);
}

bool SensorOverlaps::StillTouching(const Collider2D* a, const Collider2D* b) const {
    // Colliders can own several fixtures, so the loops run on after the first overlap: one later
    // pair without a dynamic side is enough to keep the entry.
    bool overlapping = false, unpaired = false;
    for (b2Fixture* f : a->fixtures)
        for (b2Fixture* g : b->fixtures)
            if (Overlapping(f, g)) {
                overlapping = true;
                unpaired = unpaired || (f->GetBody()->GetType() != b2_dynamicBody &&
                                        g->GetBody()->GetType() != b2_dynamicBody);
            }
    if (!overlapping) return false;
    if (unpaired) return true;
    // A side turned dynamic (a hero getting off its carrier): Box2D makes its contact only at
    // the end of the next step, and until it touches this one holds the pair.
    for (b2ContactEdge* e = a->body->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        if (!c->IsTouching()) continue;
        const Collider2D* x = ColliderOf(c->GetFixtureA());
        const Collider2D* y = ColliderOf(c->GetFixtureB());
        if ((x == a && y == b) || (x == b && y == a)) return false;
    }
    return true;
}

void SensorOverlaps::Found(Collider2D* a, Collider2D* b) {
    // Pairs have no order: when two kinematic bodies are both movers, the queries find (a, b) and
    // then (b, a), and the second only refreshes the stamp instead of beginning the touch twice.
    for (Overlap& o : overlaps)
        if ((o.a == a && o.b == b) || (o.a == b && o.b == a)) {
            o.seen = pass;
            return;
        }
    overlaps.push_back({a, b, pass});
    contacts.BeginOverlap(a, b);
}

void SensorOverlaps::Update(b2World& world, b2ContactFilter& contactFilter,
                            const std::vector<b2Body*>& movers) {
    ++pass;
    filter = &contactFilter;
    struct Finder : b2QueryCallback {
        SensorOverlaps* self = nullptr;
        b2Fixture* own = nullptr;
        bool ReportFixture(b2Fixture* other) override {
            if (self->Unpaired(own, other)) self->Found(ColliderOf(own), ColliderOf(other));
            return true;
        }
    } finder;
    finder.self = this;
    for (b2Body* body : movers)
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            finder.own = f;
            for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
                world.QueryAABB(&finder, f->GetAABB(i));
        }
    // The last entry fills a removed slot, so k stays put to examine it: ending P in [P, Q, R]
    // leaves [R, Q] with R next. EndOverlap comes before the overwrite because o refers to that
    // slot.
    for (size_t k = 0; k < overlaps.size();) {
        Overlap& o = overlaps[k];
        if (o.seen == pass || StillTouching(o.a, o.b)) {
            o.seen = pass;
            ++k;
            continue;
        }
        contacts.EndOverlap(o.a, o.b);
        overlaps[k] = overlaps.back();
        overlaps.pop_back();
    }
}

// Must run while the collider still exists: with an entry left behind, the next Update could read
// its fixtures through a dangling pointer.
void SensorOverlaps::Forget(const Collider2D* collider) {
    for (size_t k = 0; k < overlaps.size();) {
        Overlap& o = overlaps[k];
        if (o.a != collider && o.b != collider) {
            ++k;
            continue;
        }
        contacts.EndOverlap(o.a, o.b);
        overlaps[k] = overlaps.back();
        overlaps.pop_back();
    }
}

} // namespace engine
