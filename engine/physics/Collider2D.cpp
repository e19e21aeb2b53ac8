/*
 * Keeps a component's Box2D fixtures in step with its transform, settings and layer. OnEnable
 * registers it with the PhysicsWorld and Build hangs its shapes on the body of a Rigidbody2D found
 * at or above it, or on a static body of its own. Build also notes the parent, scale, pose and
 * version it used; PreStep compares these with the present ones and rebuilds, moves the static
 * body or does nothing. A `slot` of 0 or more marks a collider as being in the world, and
 * LeaveWorld resets it last.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/Box2DConversions.h"
#include "engine/physics/detail/FixtureBuilder.h"
#include "engine/physics/detail/PhysicsWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine {

using physics::FromB2;
using physics::IsFinite;
using physics::ToB2;

namespace {
// Differences up to this size are taken as rounding noise, so they do not cause a rebuild.
constexpr float kPoseTolerance = 1e-5f;

struct Pose2D {
    float x = 0, y = 0, angle = 0;
};

Pose2D PoseOf(const Transform& t) {
    Vector3 p = t.Position();
    return {p.x, p.y, physics::ZAngle(t.Rotation())};
}

bool Finite(const Pose2D& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.angle);
}

// Expresses one pose in the frame of another by undoing its shift and then its turn. With `to` at
// (1, 0) turned 90 degrees and `of` at (1, 2), the result is (2, 0). The angle is wrapped to
// between -pi and pi.
Pose2D Relative(const Pose2D& of, const Pose2D& to) {
    float c = std::cos(to.angle), s = std::sin(to.angle);
    float dx = of.x - to.x, dy = of.y - to.y;
    return {c * dx + s * dy, -s * dx + c * dy, std::remainder(of.angle - to.angle, 6.2831853f)};
}

b2Transform ToB2(const Pose2D& p) {
    return b2Transform(b2Vec2(p.x, p.y), b2Rot(p.angle));
}

// Wakes the bodies at the other end of this body's contacts, so that sleeping ones react to a
// change here.
void WakePartners(b2Body* body) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
        e->other->SetAwake(true);
}
} // namespace

void Collider2D::Describe(ComponentTypeBuilder<Collider2D>& b) {
    b.Priority(-990);
    b.Property<bool>("isTrigger", &Collider2D::IsTrigger, &Collider2D::SetIsTrigger);
    b.Property<Vector2>("offset", &Collider2D::Offset, &Collider2D::SetOffset);
    b.Property<float>("friction", &Collider2D::Friction, &Collider2D::SetFriction);
    b.Property<float>("bounciness", &Collider2D::Bounciness, &Collider2D::SetBounciness);
}

Collider2D::~Collider2D() {
    // Quiet, so no leave handling runs and the game object is not consulted during destruction.
    // Does nothing if the collider has already left.
    LeaveWorld(true);
}

// ---- settings ----

void Collider2D::SetIsTrigger(bool value) {
    if (value == isTrigger) return;
    isTrigger = value;
    // A rebuild makes every pair report again as the new kind (exit, then enter).
    ShapeChanged();
}

void Collider2D::SetOffset(Vector2 value) {
    if (!IsFinite(value)) {
        Log::Error(TypeName(), ": offset is not a number; kept ", offset.x, ", ", offset.y);
        return;
    }
    if (value == offset) return;
    offset = value;
    ShapeChanged();
}

void Collider2D::SetFriction(float value) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused as
    // well.
    if (!(value >= 0) || !IsFinite(value)) {
        Log::Error(TypeName(), ": friction ", value, " must be 0 or more; kept ", friction);
        return;
    }
    friction = value;
    for (b2Fixture* f : fixtures)
        f->SetFriction(value);
    // Existing contacts keep the friction mixed when they began, so setting the fixtures alone
    // would affect new contacts and not present ones.
    ResetContactMaterials();
}

void Collider2D::SetBounciness(float value) {
    if (!(value >= 0) || !IsFinite(value)) {
        Log::Error(TypeName(), ": bounciness ", value, " must be 0 or more; kept ", bounciness);
        return;
    }
    bounciness = value;
    for (b2Fixture* f : fixtures)
        f->SetRestitution(value);
    ResetContactMaterials();
}

// Has Box2D mix friction and restitution again for this collider's contacts. The body may carry
// other colliders too, so contacts are picked by the owner that Build stored in the fixtures' user
// data.
void Collider2D::ResetContactMaterials() {
    if (!body) return;
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        auto mine = [this](b2Fixture* f) {
            return reinterpret_cast<Collider2D*>(f->GetUserData().pointer) == this;
        };
        if (mine(c->GetFixtureA()) || mine(c->GetFixtureB())) {
            c->ResetFriction();
            c->ResetRestitution();
        }
    }
}

void Collider2D::ShapeChanged() {
    // Outside the world the new setting is just stored; Build reads it on entry.
    if (slot >= 0) Rebuild();
}

// ---- queries on one collider ----

Bounds2D Collider2D::Bounds() const {
    if (fixtures.empty() || !body) {
        // With no fixtures the bounds shrink to a point at the transform, without the offset.
        Vector2 p = transform->Position().XY();
        return {p, p};
    }
    // Starts inside out, so the first box replaces both corners.
    b2Vec2 low(FLT_MAX, FLT_MAX), high(-FLT_MAX, -FLT_MAX);
    for (b2Fixture* f : fixtures)
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), i);
            low = b2Min(low, box.lowerBound);
            high = b2Max(high, box.upperBound);
        }
    return {FromB2(low), FromB2(high)};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    for (b2Fixture* f : fixtures)
        if (f->TestPoint(ToB2(point))) return true;
    return false;
}

// Returns the point itself if it lies inside a fixture or there is nothing to measure against;
// otherwise the nearest outline point over all fixtures, in world coordinates.
Vector2 Collider2D::ClosestPoint(Vector2 point) const {
    if (fixtures.empty() || !body || !IsFinite(point)) return point;
    b2Vec2 p = ToB2(point);
    float best = FLT_MAX;
    b2Vec2 closest = p;
    b2Transform identity;
    identity.SetIdentity();
    for (b2Fixture* f : fixtures) {
        const b2Shape* shape = f->GetShape();
        for (int i = 0; i < shape->GetChildCount(); ++i) {
            b2DistanceInput in;
            in.proxyA.Set(shape, i);
            // The point takes part as a shape with one vertex and no radius, already in world
            // space, hence the identity transform.
            in.proxyB.Set(&p, 1, 0.0f);
            in.transformA = body->GetTransform();
            in.transformB = identity;
            // Circles are their radius; polygons' thin skin is not part of the outline.
            in.useRadii = shape->GetType() == b2Shape::e_circle;
            b2SimplexCache cache;
            // Box2D reads the cache as a starting guess; a zero count makes it begin afresh.
            cache.count = 0;
            b2DistanceOutput out;
            b2Distance(&out, &cache, &in);
            bool inside = out.distance <= 0 || f->TestPoint(p);
            if (inside) return point;
            if (out.distance < best) {
                best = out.distance;
                closest = out.pointA;
            }
        }
    }
    return FromB2(closest);
}

// ---- life in the world ----

void Collider2D::OnEnable() {
    if (slot >= 0) { // switched back on from a handler while leaving
        Rebuild();
        return;
    }
    world = PhysicsWorld::Get();
    // Without a world the slot stays negative, so later calls to Rebuild, PreStep and LeaveWorld
    // return at once.
    if (!world) return;
    slot = world->AddCollider(this);
    Build();
}

void Collider2D::OnDisable() {
    LeaveWorld(false);
}

void Collider2D::OnDestroy() {
    // If OnDisable has already taken it out, the negative slot makes this a no-op.
    LeaveWorld(false);
}

Rigidbody2D* Collider2D::FindBody() const {
    return gameObject->GetComponentInParent<Rigidbody2D>();
}

// Keeps two values: rawLayer as set on the object and layer as used for collisions. For layer 40
// they are 40 and 0; PreStep compares the raw one, so the error is logged once and not again at
// each step.
int Collider2D::ValidLayer() {
    rawLayer = gameObject->layer;
    if (rawLayer < 0 || rawLayer > 31) {
        Log::Error(TypeName(), " on ", gameObject->name, ": layer ", rawLayer,
                   " is not 0..31; colliding as layer 0");
        return layer = 0;
    }
    return layer = rawLayer;
}

// Keeps both sides of the link in step: the collider's `attached` and the body's list of
// colliders.
void Collider2D::SetAttached(Rigidbody2D* rb) {
    if (attached == rb) return;
    if (attached) std::erase(attached->colliders, this);
    attached = rb;
    if (rb) rb->colliders.push_back(this);
}

// Chooses the body, makes the fixtures and notes the state they were made from. Old fixtures must
// be gone first, as Rebuild sees to, because `body` may change here and they can be destroyed only
// through the body that owns them.
void Collider2D::Build() {
    if (!world || slot < 0) return;
    Rigidbody2D* rb = FindBody();
    SetAttached(rb);
    // True when the Rigidbody2D is on this same object. Others are loose: they can move relative
    // to their body, or have none, and need PreStep to watch them.
    onBodyObject = rb && rb->transform == transform;
    world->SetLoose(this, !onBodyObject);
    ValidLayer();
    syncedParent = transform->Parent();
    Pose2D pose;
    if (rb) {
        // A static body left from a time without a Rigidbody2D is no longer needed.
        if (ownBody) {
            world->World().DestroyBody(ownBody);
            ownBody = nullptr;
        }
        body = rb->body;
        if (!body) { // waits for its body to enter the world
            CachePose();
            return;
        }
        // The body's pose and not the collider's own: the builder also gets this transform, so a
        // child's shapes can be placed relative to the body.
        pose = PoseOf(*rb->transform);
    } else {
        pose = PoseOf(*transform);
        if (!Finite(pose)) {
            Log::Error(TypeName(), " on ", gameObject->name,
                       " has a pose that is not a number; placed at 0, 0");
            pose = {};
        }
        if (!ownBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position.Set(pose.x, pose.y);
            def.angle = pose.angle;
            ownBody = world->World().CreateBody(&def);
        } else {
            // An existing static body is kept and moved, so a rebuild need not create another.
            ownBody->SetTransform(b2Vec2(pose.x, pose.y), pose.angle);
        }
        body = ownBody;
    }
    b2FixtureDef prototype;
    prototype.friction = friction;
    prototype.restitution = bounciness;
    prototype.density = 1;
    prototype.isSensor = isTrigger;
    // The way back from a Box2D fixture to its collider, read in ResetContactMaterials.
    prototype.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // A Rigidbody2D with a pose that is not finite gets no shapes from this collider; the static
    // case has already fallen back to 0, 0.
    if (Finite(pose)) {
        FixtureBuilder builder(body, ToB2(pose), *transform, offset, prototype, fixtures,
                               world->ShapeScratch(), *this);
        EmitShapes(builder);
    }
    CachePose();
    // The new fixtures change the mass of a dynamic body, so it is worked out again once they all
    // exist.
    if (rb && rb->IsDynamic()) rb->ApplyMass();
    WakeOverlapping();
}

void Collider2D::WakeOverlapping() {
    // A shape that appears over a sleeping body must still be noticed by it.
    if (fixtures.empty() || !body || body->IsAwake()) return;
    for (b2Fixture* f : fixtures)
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), i);
            world->WakeIn(box);
        }
}

void Collider2D::CachePose() {
    transform->Position(); // settle the chain before noting the version
    syncedVersion = transform->Version();
    Vector3 s = transform->LossyScale();
    builtScale = {s.x, s.y};
    // A collider on the body's own object has no relative pose to note.
    if (attached && attached->transform != transform) {
        Pose2D rel = Relative(PoseOf(*transform), PoseOf(*attached->transform));
        relX = rel.x;
        relY = rel.y;
        relAngle = rel.angle;
    }
}

// Tells a real change from shared movement: a child carried along by its body gets a new version,
// but its pose relative to the body stays the same and the fixtures still fit.
bool Collider2D::RelativePoseChanged() const {
    Vector3 s = transform->LossyScale();
    if (std::fabs(s.x - builtScale.x) > kPoseTolerance ||
        std::fabs(s.y - builtScale.y) > kPoseTolerance)
        return true;
    if (!attached || attached->transform == transform) return false;
    Pose2D rel = Relative(PoseOf(*transform), PoseOf(*attached->transform));
    // The angle difference is wrapped, so going from just under pi to just over -pi counts as a
    // tiny turn and not a full one.
    return std::fabs(rel.x - relX) > kPoseTolerance || std::fabs(rel.y - relY) > kPoseTolerance ||
           std::fabs(std::remainder(rel.angle - relAngle, 6.2831853f)) > kPoseTolerance;
}

void Collider2D::Rebuild() {
    if (slot < 0) return;
    // No mass update here, since Build does it after adding the new fixtures.
    DestroyFixtures(false);
    Build();
}

void Collider2D::DestroyFixtures(bool updateMass) {
    if (body && world)
        for (b2Fixture* f : fixtures)
            body->DestroyFixture(f);
    fixtures.clear();
    // Box2D ended its own contacts with the fixtures; the overlaps it leaves to us end too.
    if (world) world->Overlaps().Forget(this);
    // Done after the fixtures are gone, and just when they sat on the attached body, so that its
    // mass no longer includes them.
    if (updateMass && attached && attached->body && attached->body == body) attached->ApplyMass();
}

// Drops the fixtures and the body pointer but keeps the slot and the attachment, so the collider
// stays in the world and a later Build can give it a body again.
void Collider2D::DetachFromBody() {
    if (slot < 0) return;
    DestroyFixtures(false);
    body = nullptr;
    world->Contacts().ColliderLeaving(this);
}

// Takes the collider out of the world. The quiet form tells the contacts it is gone; the other
// reports it as leaving, which can run handlers that enable it again.
void Collider2D::LeaveWorld(bool quiet) {
    if (slot < 0 || !world) return;
    DestroyFixtures(!quiet);
    if (quiet) {
        world->Contacts().ColliderGone(this);
    } else {
        world->Contacts().ColliderLeaving(this);
        // In that case OnEnable saw a slot still in use and rebuilt the fixtures, so tearing down
        // further would remove the new ones.
        if (state.enabledCalled && gameObject->ActiveInHierarchy() && !state.destroying)
            return; // a handler switched it back on: it stays
    }
    SetAttached(nullptr);
    onBodyObject = false;
    world->SetLoose(this, false);
    if (ownBody) {
        world->World().DestroyBody(ownBody);
        ownBody = nullptr;
    }
    body = nullptr;
    world->RemoveCollider(slot);
    slot = -1;
}

// Makes Box2D judge collision pairs again after a layer change. The body and its partners are
// woken, and so is whatever lies within the fixtures' boxes, since a pair that was filtered out
// before has no contact to find it by.
void Collider2D::Refilter() {
    for (b2Fixture* f : fixtures)
        f->Refilter();
    if (body) {
        body->SetAwake(true);
        WakePartners(body);
    }
    if (!fixtures.empty() && body)
        for (b2Fixture* f : fixtures)
            for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                b2AABB box;
                f->GetShape()->ComputeAABB(&box, body->GetTransform(), i);
                world->WakeIn(box);
            }
}

// Looks at scale alone: a change needs new shapes, while anything else is accepted by noting the
// current version.
void Collider2D::CheckScale() {
    Vector3 s = transform->LossyScale();
    if (std::fabs(s.x - builtScale.x) > kPoseTolerance ||
        std::fabs(s.y - builtScale.y) > kPoseTolerance)
        Rebuild();
    else
        syncedVersion = transform->Version();
}

void Collider2D::MoveStaticBody() {
    Pose2D pose = PoseOf(*transform);
    // Noted even when the pose is refused below, so a pose that is not finite is not tried again
    // until the transform changes.
    syncedVersion = transform->Version();
    if (!Finite(pose) || !ownBody) return;
    ownBody->SetTransform(b2Vec2(pose.x, pose.y), pose.angle);
    // Contacts it may now have are found at once; their bodies must not sleep through them.
    WakePartners(ownBody);
}

void Collider2D::TransformChanged() {
    // A negative looseIndex means the collider is not on the world's loose list, so there is
    // nothing to report.
    if (world && looseIndex >= 0) world->LooseChanged(this);
}

void Collider2D::LayerChanged() {
    if (world && looseIndex >= 0) world->LooseChanged(this);
}

// Brings a loose collider up to date, going from layer to parent to pose and doing the least work
// that fits. The layer comes first because the returns below would skip it.
void Collider2D::PreStep() {
    if (onBodyObject || slot < 0) return; // the body checks those on its own object
    if (gameObject->layer != rawLayer) {
        ValidLayer();
        Refilter();
    }
    if (transform->Parent() != syncedParent) {
        Rebuild(); // it may belong to another body now
        return;
    }
    // An unchanged version means nothing moved since the last sync, which spares the pose and
    // scale comparisons.
    if (transform->Version() == syncedVersion) return;
    // With no Rigidbody2D, a move just shifts the static body; a new scale needs new shapes.
    if (!attached) {
        Vector3 s = transform->LossyScale();
        if (std::fabs(s.x - builtScale.x) > kPoseTolerance ||
            std::fabs(s.y - builtScale.y) > kPoseTolerance)
            Rebuild();
        else
            MoveStaticBody();
    } else if (body) {
        // While the attached Rigidbody2D has no body yet, nothing is compared and the old version
        // stays noted.
        if (RelativePoseChanged())
            Rebuild();
        else
            syncedVersion = transform->Version();
    }
}

} // namespace engine
