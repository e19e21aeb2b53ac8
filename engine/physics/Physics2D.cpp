/*
 * Runs point, circle and ray queries against the Box2D world and passes gravity, layer and sync
 * calls on to PhysicsWorld. CollectAtPoint and Overlap fill one scratch list held by the world,
 * sorted by `state.order`, and the public queries read or copy from it. The next collection
 * overwrites that list, so its contents must be used first. A stamp taken per collection marks
 * colliders already found, so one with several fixtures is listed once. Without a world, queries
 * come back empty.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/detail/Box2DConversions.h"
#include "engine/physics/detail/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// Reads the layer from the object itself, not from the fixture's filter, so the mask is tested
// against its current value.
bool Passes(const Collider2D* c, uint32_t mask, bool includeTriggers) {
    if (!c || (!includeTriggers && c->IsTrigger())) return false;
    return (mask & Layers::Mask(c->gameObject->layer)) != 0;
}

// Box2D reports fixtures in an order set by its tree's layout; sorting by creation makes results
// repeatable and decides what front() returns.
bool ByCreation(const Collider2D* a, const Collider2D* b) {
    return a->state.order < b->state.order;
}

} // namespace

int Physics2D::CollectAtPoint(PhysicsWorld& world, Vector2 at, uint32_t mask, bool triggers) {
    // Colliders whose shapes contain the point, each once.
    struct PointQuery : b2QueryCallback {
        b2Vec2 point;
        uint32_t mask = 0;
        bool triggers = true;
        uint32_t stamp = 0;
        std::vector<Collider2D*>* out = nullptr;

        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            // The stamp is set only on success, so a collider missed by one fixture is still
            // tested through its others. Returning true continues the query; false would end it.
            if (!Passes(c, mask, triggers) || c->queryStamp == stamp) return true;
            // Box2D answers false here for chain and edge shapes, so a line never contains a
            // point.
            if (f->TestPoint(point)) {
                c->queryStamp = stamp;
                out->push_back(c);
            }
            return true;
        }
    } query;
    std::vector<Collider2D*>& out = world.QueryScratch();
    out.clear();
    b2Vec2 point = physics::ToB2(at);
    query.point = point;
    query.mask = mask;
    query.triggers = triggers;
    query.stamp = world.NextQueryStamp();
    query.out = &out;
    b2AABB box;
    // A tiny box around the point is enough to gather candidates, because TestPoint makes the
    // exact decision.
    box.lowerBound = point - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = point + b2Vec2(1e-4f, 1e-4f);
    world.World().QueryAABB(&query, box);
    std::sort(out.begin(), out.end(), ByCreation);
    return int(out.size());
}

int Physics2D::Overlap(Vector2 point, float radius, uint32_t layerMask, bool includeTriggers) {
    PhysicsWorld* world = PhysicsWorld::Existing();
    if (!world) return 0;
    std::vector<Collider2D*>& out = world->QueryScratch();
    out.clear();
    if (!physics::IsFinite(point) || !std::isfinite(radius)) return 0;
    // A negative radius counts by its size: -2 searches like 2.
    radius = std::fabs(radius);

    struct CircleQuery : b2QueryCallback {
        b2CircleShape circle;
        b2Transform at;
        b2AABB box;
        uint32_t mask = 0;
        bool triggers = true;
        uint32_t stamp = 0;
        std::vector<Collider2D*>* out = nullptr;

        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (!Passes(c, mask, triggers) || c->queryStamp == stamp) return true;
            const b2Shape* shape = f->GetShape();
            const b2Transform& xf = f->GetBody()->GetTransform();
            int children = shape->GetChildCount();
            for (int i = 0; i < children; ++i) {
                // A chain has one child per segment; the box check skips far segments before the
                // costlier exact test.
                if (children > 1) {
                    b2AABB childBox;
                    shape->ComputeAABB(&childBox, xf, i);
                    if (!b2TestOverlap(childBox, box)) continue;
                }
                if (b2TestOverlap(&circle, 0, shape, i, at, xf)) {
                    c->queryStamp = stamp;
                    out->push_back(c);
                    break;
                }
            }
            return true;
        }
    } query;
    query.circle.m_radius = radius;
    // With an identity transform the circle's centre m_p is already in world coordinates.
    query.at.SetIdentity();
    query.circle.m_p = physics::ToB2(point);
    query.box.lowerBound = query.circle.m_p - b2Vec2(radius, radius);
    query.box.upperBound = query.circle.m_p + b2Vec2(radius, radius);
    query.mask = layerMask;
    query.triggers = includeTriggers;
    query.stamp = world->NextQueryStamp();
    query.out = &out;
    world->World().QueryAABB(&query, query.box);
    std::sort(out.begin(), out.end(), ByCreation);
    return int(out.size());
}

// Gives the first match in creation order, which need not be the nearest.
Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, uint32_t layerMask,
                                     bool includeTriggers) {
    if (Overlap(point, radius, layerMask, includeTriggers) == 0) return nullptr;
    return PhysicsWorld::Existing()->QueryScratch().front();
}

int Physics2D::OverlapCircleAll(Vector2 point, float radius, std::vector<Collider2D*>& out,
                                uint32_t layerMask, bool includeTriggers) {
    out.clear();
    int n = Overlap(point, radius, layerMask, includeTriggers);
    if (n == 0) return 0;
    const auto& found = PhysicsWorld::Existing()->QueryScratch();
    out.insert(out.end(), found.begin(), found.end());
    return n;
}

int Physics2D::OverlapCircleNonAlloc(Vector2 point, float radius, Collider2D** buffer, int size,
                                     uint32_t layerMask, bool includeTriggers) {
    if (!buffer || size <= 0) return 0;
    int n = Overlap(point, radius, layerMask, includeTriggers);
    if (n == 0) return 0;
    const auto& found = PhysicsWorld::Existing()->QueryScratch();
    // With 5 found and room for 3, the 3 earliest in creation order are written and 3 is returned.
    int written = std::min(n, size);
    for (int i = 0; i < written; ++i)
        buffer[i] = found[i];
    return written;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask, bool includeTriggers) {
    PhysicsWorld* world = PhysicsWorld::Existing();
    if (!world || !physics::IsFinite(point)) return nullptr;
    if (CollectAtPoint(*world, point, layerMask, includeTriggers) == 0) return nullptr;
    return world->QueryScratch().front();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                uint32_t layerMask, bool includeTriggers) {
    RaycastHit2D hit;
    PhysicsWorld* world = PhysicsWorld::Existing();
    // NaN needs its own test since `distance < 0` is false for it; infinity passes and is cut to
    // kMaxRayLength below.
    if (!world || !physics::IsFinite(origin) || !physics::IsFinite(direction) ||
        std::isnan(distance) || distance < 0)
        return hit;
    float length = direction.Length();
    if (!(length > 1e-12f)) return hit;
    // Unit length puts `distance` in world units: direction (3, 4) with distance 10 gives (0.6,
    // 0.8) and an end point (6, 8) away from the origin; a hit at fraction 0.5 is then at distance
    // 5.
    Vector2 dir = direction / length;
    distance = std::min(distance, kMaxRayLength);

    // A ray that starts inside a collider hits it where it starts.
    if (CollectAtPoint(*world, origin, layerMask, includeTriggers) > 0) {
        hit.collider = world->QueryScratch().front();
        hit.point = origin;
        hit.normal = -dir;
        return hit;
    }
    // Checked after the inside test, so a zero-length ray still reports a collider it starts in.
    if (distance <= 0) return hit;

    struct RayQuery : b2RayCastCallback {
        uint32_t mask = 0;
        bool triggers = true;
        RaycastHit2D* hit = nullptr;
        // Above any real fraction (0 to 1), so the first accepted hit replaces it.
        float best = 2;

        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider2D* c = ColliderOf(f);
            if (!Passes(c, mask, triggers)) return -1; // not there for this ray
            // Equal fractions go to the collider created earlier, so a tie does not depend on the
            // order of reports.
            bool closer = fraction < best || (fraction == best && hit->collider &&
                                              c->state.order < hit->collider->state.order);
            if (closer) {
                best = fraction;
                hit->collider = c;
                hit->point = physics::FromB2(point);
                hit->normal = physics::FromB2(normal);
                hit->fraction = fraction;
            }
            // Clips the ray to this hit, so Box2D can skip whatever lies farther along.
            return fraction;
        }
    } query;
    query.mask = layerMask;
    query.triggers = includeTriggers;
    query.hit = &hit;
    b2Vec2 from = physics::ToB2(origin);
    b2Vec2 to = from + distance * physics::ToB2(dir);
    world->World().RayCast(&query, from, to);
    if (hit.collider) hit.distance = hit.fraction * distance;
    return hit;
}

Vector2 Physics2D::Gravity() {
    PhysicsWorld* world = PhysicsWorld::Get();
    // Callers get a downward default even without a world, whereas SetGravity then does nothing.
    return world ? world->Gravity() : Vector2{0, -9.81f};
}

void Physics2D::SetGravity(Vector2 gravity) {
    if (PhysicsWorld* world = PhysicsWorld::Get()) world->SetGravity(gravity);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* world = PhysicsWorld::Get())
        world->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* world = PhysicsWorld::Existing();
    // Without a world no pair counts as ignored.
    return world && world->GetIgnoreLayerCollision(layerA, layerB);
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->SyncTransforms();
}

} // namespace engine
