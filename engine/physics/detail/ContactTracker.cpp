/*
 * Turns Box2D's contact callbacks into enter, stay and exit calls on components. While the world
 * steps, Begin, End and the overlap calls only change touch counts and list the pair as dirty.
 * Dispatch then compares those counts with the entered flags, which hold what each side was last
 * told, and queues events that Drain delivers. A pair is known by its index into both pairs and
 * slots, and queued events hold that index, so ReleasePairs recycles indexes only when no events
 * wait. StepStarting has to run before a step's callbacks, as it sets the step number and empties
 * the fresh list.
 */
#include "engine/physics/detail/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/detail/Guard.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/Box2DConversions.h"

#include <algorithm>

namespace engine {

namespace {
const char* CallName(bool trigger, int kind) {
    // The columns follow the order of Kind: Enter is 0, Stay 1 and Exit 2.
    static const char* const names[2][3] = {
        {"OnCollisionEnter2D", "OnCollisionStay2D", "OnCollisionExit2D"},
        {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"}};
    return names[trigger ? 1 : 0][kind];
}

bool Doomed(const Collider2D* c) {
    return c->state.destroying || c->gameObject->IsDestroying();
}

// A null body counts as asleep.
bool Awake(const b2Body* body) {
    return body && body->IsAwake();
}
} // namespace

ContactTracker::ContactTracker() : index(1024) {
    // Room is made up front, so these vectors allocate again only once they grow past these sizes.
    pairs.reserve(1024);
    slots.reserve(1024);
    freeList.reserve(1024);
    dirty.reserve(1024);
    releases.reserve(1024);
    events.reserve(2048);
    fresh.reserve(256);
}

Collider2D* ContactTracker::ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// The lower slot goes in the high half, so both argument orders give one key: slots 7 and 3 give
// (3 << 32) | 7 either way. Both slots must be 0 or more, as -1 would turn into 0xFFFFFFFF.
uint64_t ContactTracker::KeyOf(const Collider2D* a, const Collider2D* b) {
    uint64_t x = uint32_t(a->slot), y = uint32_t(b->slot);
    if (x > y) std::swap(x, y);
    return (x << 32) | y;
}

uint32_t ContactTracker::FindOrCreate(Collider2D* a, Collider2D* b) {
    uint64_t key = KeyOf(a, b);
    uint32_t found = index.Find(key);
    if (found != PairIndex::kNone) return found;
    uint32_t i;
    if (!freeList.empty()) {
        i = freeList.back();
        freeList.pop_back();
    } else {
        // Pairs and slots grow together, so that one index fits both.
        i = uint32_t(pairs.size());
        pairs.emplace_back();
        slots.emplace_back();
    }
    Pair& p = pairs[i];
    p = Pair{};
    // Resetting the count is enough for a recycled entry, as Begin overwrites a slot when it takes
    // it.
    slots[i].count = 0;
    // The stored order may differ from the caller's, so callers must compare with p.a before
    // matching their own data to a side.
    if (b->state.order < a->state.order) std::swap(a, b);
    p.a = a;
    p.b = b;
    p.idA = a->Id();
    p.idB = b->Id();
    p.key = key;
    p.inUse = true;
    // Counts the live pairs a collider is in, so that ColliderLeaving and ColliderGone can stop
    // searching at 0. Each pair gives its count back once, in Kill or in ReleasePairs.
    ++a->pairCount;
    ++b->pairCount;
    index.Insert(key, i);
    return i;
}

void ContactTracker::MarkDirty(uint32_t i) {
    Pair& p = pairs[i];
    // The flag keeps a pair in the list once, however many of its contacts change in a step.
    if (p.dirty) return;
    p.dirty = true;
    dirty.push_back(i);
}

void ContactTracker::StepStarting(uint64_t stepNumber) {
    step = stepNumber;
    fresh.clear();
    freshSorted = true;
}

uint32_t ContactTracker::Touch(Collider2D* a, Collider2D* b, b2Body* bodyOfA, b2Body* bodyOfB) {
    uint32_t i = FindOrCreate(a, b);
    Pair& p = pairs[i];
    // Counts contacts, not colliders: if two fixture contacts begin, the pair touches until both
    // have ended.
    ++p.touching;
    bool aFirst = a == p.a;
    p.bodyA = aFirst ? bodyOfA : bodyOfB;
    p.bodyB = aFirst ? bodyOfB : bodyOfA;
    MarkDirty(i);
    return i;
}

uint32_t ContactTracker::Untouch(Collider2D* a, Collider2D* b) {
    uint32_t i = index.Find(KeyOf(a, b));
    // Kill takes the key out of the index, so an end that arrives for a killed pair stops here.
    if (i == PairIndex::kNone) return i;
    Pair& p = pairs[i];
    if (p.touching > 0) --p.touching;
    MarkDirty(i);
    return i;
}

void ContactTracker::Begin(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    uint32_t i = Touch(a, b, contact->GetFixtureA()->GetBody(), contact->GetFixtureB()->GetBody());
    Slots& list = slots[i];
    // A contact beyond the eighth still counts as a touch, but has no slot and so adds no points
    // to the report.
    if (list.count < kSlots) {
        Slot& s = list.slot[list.count++];
        s = Slot{};
        s.contact = contact;
        s.beganStep = step;
    }
    fresh.push_back(contact);
    freshSorted = false;
}

void ContactTracker::End(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    uint32_t i = Untouch(a, b);
    if (i == PairIndex::kNone) return;
    Slots& list = slots[i];
    for (int s = 0; s < list.count; ++s)
        if (list.slot[s].contact == contact) {
            // The last slot fills the gap, so the slots are in no fixed order.
            list.slot[s] = list.slot[--list.count];
            break;
        }
    // A freed contact's address may come back for a new one; it must not read as fresh.
    if (auto it = std::find(fresh.begin(), fresh.end(), contact); it != fresh.end())
        fresh.erase(it);
}

// Adds a touch without a slot, so FillContacts finds no points for it.
void ContactTracker::BeginOverlap(Collider2D* a, Collider2D* b) {
    Touch(a, b, a->body, b->body);
}

void ContactTracker::EndOverlap(Collider2D* a, Collider2D* b) {
    Untouch(a, b);
}

// Up to 16 contacts are searched one by one. A longer list is sorted at the first question and
// then searched by halves until Begin adds to it. End's erase keeps the order, so the sorted flag
// stays true there.
bool ContactTracker::IsFresh(b2Contact* contact) {
    if (fresh.size() <= 16) return std::find(fresh.begin(), fresh.end(), contact) != fresh.end();
    if (!freshSorted) {
        std::sort(fresh.begin(), fresh.end());
        freshSorted = true;
    }
    return std::binary_search(fresh.begin(), fresh.end(), contact);
}

void ContactTracker::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    // Only the first step of a contact keeps its impulses (the blow of a landing); after that
    // the manifold's own impulses are reported.
    if (fresh.empty() || !IsFresh(contact)) return;
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    uint32_t i = index.Find(KeyOf(a, b));
    if (i == PairIndex::kNone) return;
    Slots& list = slots[i];
    for (int s = 0; s < list.count; ++s) {
        Slot& slot = list.slot[s];
        if (slot.contact != contact) continue;
        // Box2D may solve a contact more than once in a step, so the strongest blow is kept: 3
        // followed by 1 stays 3.
        for (int k = 0; k < impulse->count && k < b2_maxManifoldPoints; ++k)
            slot.impulse[k] = std::max(slot.impulse[k], impulse->normalImpulses[k]);
        return;
    }
}

void ContactTracker::Queue(uint32_t i, Kind kind, bool trigger, uint8_t sides) {
    // An event with no side to hear it is dropped here, so callers can pass the entered bits
    // unchecked.
    if (sides) events.push_back({i, kind, trigger, sides});
}

// Queues what the two sides must hear to catch up with the touch count. A pair that began and
// ended within one step has no entered bits, so its exit goes to nobody and the pair is only put
// up for release.
void ContactTracker::Transition(uint32_t i) {
    Pair& p = pairs[i];
    bool trigger = p.a->isTrigger || p.b->isTrigger;
    uint8_t entered = uint8_t((p.enteredA ? 1 : 0) | (p.enteredB ? 2 : 0));
    // Dispatch reads this stamp to leave the pair out of its stays this time.
    p.transitionStamp = dispatchStamp;
    if (p.touching > 0) {
        if (entered && p.enteredTrigger != trigger) {
            // The exit carries the old trigger flag, so it matches the enter that was heard.
            // Clearing the bits then lets the new enter through below.
            Queue(i, Kind::Exit, p.enteredTrigger, entered);
            entered = 0;
        }
        if (!entered) Queue(i, Kind::Enter, trigger, 3);
    } else {
        Queue(i, Kind::Exit, p.enteredTrigger, entered);
        if (!p.release) {
            p.release = true;
            releases.push_back(i);
        }
    }
}

void ContactTracker::Dispatch() {
    ++dispatchStamp;
    // Reports of a step come in the creation order of their pairs, not Box2D's internal order.
    std::sort(dirty.begin(), dirty.end(), [this](uint32_t x, uint32_t y) {
        const Pair& p = pairs[x];
        const Pair& q = pairs[y];
        if (p.a->state.order != q.a->state.order) return p.a->state.order < q.a->state.order;
        return p.b->state.order < q.b->state.order;
    });
    for (uint32_t i : dirty) {
        Pair& p = pairs[i];
        p.dirty = false;
        if (p.inUse && !p.dead) Transition(i);
    }
    dirty.clear();
    // Stays are queued after all enters and exits of the step. One awake body is enough for a pair
    // to get them.
    for (uint32_t i = 0; i < pairs.size(); ++i) {
        const Pair& p = pairs[i];
        if (!p.inUse || p.dead || p.touching == 0 || p.transitionStamp == dispatchStamp) continue;
        uint8_t entered = uint8_t((p.enteredA ? 1 : 0) | (p.enteredB ? 2 : 0));
        if (!entered) continue;
        // Sleeping bodies hear no stays, as nothing changes between them.
        if (!Awake(p.bodyA) && !Awake(p.bodyB)) continue;
        Queue(i, Kind::Stay, p.enteredTrigger, entered);
    }
    Drain();
}

void ContactTracker::Kill(uint32_t i) {
    Pair& p = pairs[i];
    if (p.dead) return;
    p.dead = true;
    // The key goes at once, so a new touch of the same colliders gets a pair of its own, while
    // this one keeps its index until its queued events are delivered.
    index.Erase(p.key);
    --p.a->pairCount;
    --p.b->pairCount;
    if (!p.release) {
        p.release = true;
        releases.push_back(i);
    }
}

void ContactTracker::ColliderLeaving(Collider2D* c) {
    auto finish = [&](uint32_t i) {
        Pair& p = pairs[i];
        if (!p.inUse || p.dead || (p.a != c && p.b != c)) return;
        uint8_t entered = uint8_t((p.enteredA ? 1 : 0) | (p.enteredB ? 2 : 0));
        // This has to be queued even though the pair dies next: Deliver drops enters and stays of
        // a dead pair but lets exits through.
        Queue(i, Kind::Exit, p.enteredTrigger, entered);
        Kill(i);
    };
    // Its fixtures are gone, so each of its pairs lost its contacts and waits in the dirty
    // list; the full scan is only a safety net.
    for (size_t k = 0; k < dirty.size() && c->pairCount > 0; ++k)
        finish(dirty[k]);
    for (uint32_t i = 0; i < pairs.size() && c->pairCount > 0; ++i)
        finish(i);
    if (!draining) Drain();
}

void ContactTracker::ColliderGone(Collider2D* c) {
    for (uint32_t i = 0; i < pairs.size() && c->pairCount > 0; ++i) {
        Pair& p = pairs[i];
        if (!p.inUse || p.dead || (p.a != c && p.b != c)) continue;
        // With the flags cleared, exits already waiting in the queue are dropped as well.
        p.enteredA = p.enteredB = false;
        Kill(i);
    }
    if (!draining) ReleasePairs();
}

void ContactTracker::Drain() {
    // A call from inside a handler returns here, and the outer loop delivers what was queued.
    if (draining) return;
    draining = true;
    // Handlers may add reports (switching colliders off); they are delivered in this loop.
    for (size_t k = 0; k < events.size(); ++k) {
        // A copy, because a handler that queues more events may make the vector reallocate.
        Event e = events[k];
        Deliver(e);
    }
    events.clear();
    draining = false;
    // Must follow the clearing of the queue, as a released index may be given to another pair.
    ReleasePairs();
}

void ContactTracker::Deliver(const Event& e) {
    for (int side = 0; side < 2; ++side) {
        if (!(e.sides & (1 << side))) continue;
        // Fetched again for each side, since a pair created during the first side's handlers could
        // move the vector.
        Pair& p = pairs[e.pair];
        bool sideA = side == 0;
        Collider2D* self = sideA ? p.a : p.b;
        Collider2D* other = sideA ? p.b : p.a;
        bool& entered = sideA ? p.enteredA : p.enteredB;
        // The ids are looked up before either pointer is followed, as a collider may be gone since
        // the event was queued.
        if (Object::Find(sideA ? p.idA : p.idB) != self ||
            Object::Find(sideA ? p.idB : p.idA) != other) {
            if (e.kind == Kind::Exit) entered = false; // nobody left to tell
            continue;
        }
        switch (e.kind) {
        case Kind::Enter:
            if (p.dead || Doomed(self) || Doomed(other)) continue;
            // Set before sending, so that a handler which switches its collider off is owed an
            // exit. If a does so on its enter, ColliderLeaving sees only a's bit and queues an
            // exit for a alone, and b's enter is then dropped because the pair is dead.
            entered = true;
            p.enteredTrigger = e.trigger;
            break;
        case Kind::Stay:
            if (p.dead || !entered || Doomed(self) || Doomed(other)) continue;
            break;
        case Kind::Exit:
            if (!entered) continue;
            // Cleared before sending, so a second exit queued for the same side is dropped.
            entered = false;
            break;
        }
        Send(e.pair, e.kind, e.trigger, sideA);
    }
}

void ContactTracker::Send(uint32_t i, Kind kind, bool trigger, bool sideA) {
    Collider2D* self = sideA ? pairs[i].a : pairs[i].b;
    Collider2D* other = sideA ? pairs[i].b : pairs[i].a;
    ObjectId otherId = other->Id();
    GameObject* first = self->gameObject;
    GameObject* second = nullptr;
    // The body's object hears too when the collider sits on a different one; otherwise second
    // stays null and nobody is told twice.
    if (Rigidbody2D* rb = self->attached; rb && rb->gameObject != first) second = rb->gameObject;
    ObjectId secondId = second ? second->Id() : ObjectId{};
    const char* name = CallName(trigger, int(kind));

    // One report object serves every delivery: reports are never delivered inside another
    // (a handler's own changes queue theirs), and its contact list is only filled on demand.
    Collision2D& collision = report;
    if (!trigger) {
        collision.other = other;
        collision.own = self;
        collision.otherBody = other->attached;
        collision.ownBody = self->attached;
        collision.tracker = this;
        collision.pair = i;
        collision.ownIsA = sideA;
        collision.firstStep = kind == Kind::Enter;
        collision.filled = false;
        collision.count = 0;
    }
    for (GameObject* go : {first, second}) {
        if (!go) continue;
        // A handler cannot free objects (destruction waits for the frame's end), but a
        // teardown running inside one could; then nobody is left to tell.
        if ((go == second && Object::Find(secondId) != second) || Object::Find(otherId) != other)
            return;
        // By index: a handler may add components to its object.
        for (size_t k = 0; k < go->Components().size(); ++k) {
            Component* c = go->Components()[k].get();
            if (c == go->transform || c->state.destroying) continue;
            // Stays repeat step after step, so components whose type does not declare the callback
            // are skipped. Enters and exits are not filtered.
            if (kind == Kind::Stay &&
                !(c->Type().callbacks & (trigger ? kCallTriggerStay : kCallCollisionStay)))
                continue;
            Guarded(*c, name, [&] {
                if (trigger) {
                    if (kind == Kind::Enter)
                        c->OnTriggerEnter2D(*other);
                    else if (kind == Kind::Stay)
                        c->OnTriggerStay2D(*other);
                    else
                        c->OnTriggerExit2D(*other);
                } else {
                    if (kind == Kind::Enter)
                        c->OnCollisionEnter2D(collision);
                    else if (kind == Kind::Stay)
                        c->OnCollisionStay2D(collision);
                    else
                        c->OnCollisionExit2D(collision);
                }
            });
        }
    }
}

void ContactTracker::ReleasePairs() {
    for (uint32_t i : releases) {
        Pair& p = pairs[i];
        p.release = false;
        if (!p.inUse) continue;
        if (!p.dead) {
            // Touched again, or still told as entered: keep it.
            if (p.touching > 0 || p.enteredA || p.enteredB) continue;
            // Kill has already done this for a dead pair, so only a live one needs it here.
            index.Erase(p.key);
            --p.a->pairCount;
            --p.b->pairCount;
        }
        if (p.dirty) {
            // A leftover entry would name whichever pair gets this index next.
            std::erase(dirty, i);
            p.dirty = false;
        }
        p.inUse = false;
        freeList.push_back(i);
    }
    releases.clear();
}

bool ContactTracker::IsTouching(const Collider2D* a, const Collider2D* b) const {
    // A negative slot would make a false key in KeyOf.
    if (!a || !b || a->slot < 0 || b->slot < 0) return false;
    uint32_t i = index.Find(KeyOf(a, b));
    return i != PairIndex::kNone && pairs[i].touching > 0 && !pairs[i].dead;
}

void ContactTracker::FillContacts(const Collision2D& col) const {
    col.count = 0;
    if (col.pair >= pairs.size()) return;
    const Pair& p = pairs[col.pair];
    if (!p.inUse) return;
    const Slots& list = slots[col.pair];
    for (int s = 0; s < list.count && col.count < Collision2D::kMaxContacts; ++s) {
        const Slot& slot = list.slot[s];
        b2Contact* c = slot.contact;
        if (!c->IsTouching()) continue;
        const b2Manifold* m = c->GetManifold();
        if (m->pointCount == 0) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        bool ownIsFixtureA = ColliderOf(c->GetFixtureA()) == col.own;
        // Box2D's normal points from fixture A to fixture B, and the reported one points towards
        // the report's own collider. If own is fixture A and lies below, (0, 1) becomes (0, -1).
        b2Vec2 n = ownIsFixtureA ? -wm.normal : wm.normal;
        bool first = col.firstStep && slot.beganStep == step;
        for (int k = 0; k < m->pointCount && col.count < Collision2D::kMaxContacts; ++k) {
            ContactPoint2D& cp = col.contacts[col.count++];
            cp.point = physics::FromB2(wm.points[k]);
            cp.normal = physics::FromB2(n);
            cp.separation = wm.separations[k];
            cp.normalImpulse = m->points[k].normalImpulse;
            // Takes the larger of the manifold's impulse and the one PostSolve kept: 0.5 now and 4
            // at the landing reports 4.
            if (first) cp.normalImpulse = std::max(cp.normalImpulse, slot.impulse[k]);
            cp.tangentImpulse = m->points[k].tangentImpulse;
        }
    }
}

} // namespace engine
