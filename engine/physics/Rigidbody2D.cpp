/*
 * Keeps a Box2D body and a Transform in agreement. While a body exists it holds the live velocity
 * and pose; without one, stored and pending values stand in, and CreateBody hands them over.
 * PreStep brings transform changes and queued moves into the body, and PostStep writes the
 * simulated pose back. Short moves travel as a temporary extra velocity, the carry, which
 * ClearCarry takes off at the next step, or sooner on a teleport, type change or disable.
 * syncedVersion marks the transform state already dealt with, and preX, preY and preAngle the pose
 * PostStep compares against.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/detail/Box2DConversions.h"
#include "engine/physics/detail/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <cmath>

namespace engine {

using physics::FromB2;
using physics::IsFinite;
using physics::ToB2;

namespace {
b2BodyType ToB2Type(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}

// Shortest signed turn, in (-pi, pi].
float TurnBetween(float from, float to) {
    // Turning from 350 to 10 degrees differs by -340, which remainder folds to +20, so a move
    // across the wrap does not spin the long way round.
    float d = std::remainder(to - from, 2.0f * Mathf::Pi);
    return d;
}

// Moving a body with SetTransform does not wake its neighbours, so a sleeping box would hang in
// the air after its support was teleported away.
void WakePartners(b2Body* body) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
        e->other->SetAwake(true);
}
} // namespace

void Rigidbody2D::Describe(ComponentTypeBuilder<Rigidbody2D>& b) {
    // Bodies wake before their colliders, so that colliders find them in the world.
    b.Priority(-1000);
    b.Property<RigidbodyType2D>("bodyType", &Rigidbody2D::BodyType, &Rigidbody2D::SetBodyType);
    b.Property<float>("mass", &Rigidbody2D::Mass, &Rigidbody2D::SetMass);
    b.Property<float>("gravityScale", &Rigidbody2D::GravityScale, &Rigidbody2D::SetGravityScale);
    b.Property<float>("linearDrag", &Rigidbody2D::LinearDrag, &Rigidbody2D::SetLinearDrag);
    b.Property<float>("angularDrag", &Rigidbody2D::AngularDrag, &Rigidbody2D::SetAngularDrag);
    b.Property<bool>("fixedRotation", &Rigidbody2D::FixedRotation, &Rigidbody2D::SetFixedRotation);
    b.Property<bool>("freezePositionX", &Rigidbody2D::FreezePositionX,
                     &Rigidbody2D::SetFreezePositionX);
    b.Property<bool>("freezePositionY", &Rigidbody2D::FreezePositionY,
                     &Rigidbody2D::SetFreezePositionY);
}

Rigidbody2D::~Rigidbody2D() {
    // Normally gone at OnDisable; this only covers a world torn down out of order.
    for (Collider2D* c : colliders) {
        // The fixtures are just forgotten here: DestroyBody below frees them together with the
        // body. The colliders may outlive this component, so they must not keep pointers to it.
        if (c->body == body) {
            c->fixtures.clear();
            c->body = nullptr;
        }
        c->attached = nullptr;
    }
    colliders.clear();
    if (body && world) {
        if (freezeJoint) world->World().DestroyJoint(freezeJoint);
        world->World().DestroyBody(body);
        world->RemoveBody(slot);
    }
}

// ---- settings ----

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type != RigidbodyType2D::Dynamic && type != RigidbodyType2D::Kinematic &&
        type != RigidbodyType2D::Static) {
        Log::Error("Rigidbody2D: ", gameObject ? gameObject->name : std::string(),
                   ": unknown body type ", int(type), "; using Dynamic");
        type = RigidbodyType2D::Dynamic;
    }
    if (type == bodyType) return;
    bodyType = type;
    if (!body) return;
    // Taken off while the old type still holds, so that the new type starts from the body's own
    // motion without the travel speed.
    ClearCarry();
    // Box2D drops the body's contacts here; the next step finds those that still touch, and
    // only the ones that do not (a kinematic body on static ground) report an exit.
    body->SetType(ToB2Type(type));
    // SetType recomputes the mass from the shapes, so ours has to be put back. The freeze joint
    // exists for Dynamic bodies alone, so it is made or dropped to suit the new type.
    ApplyMass();
    UpdateFreezeJoint();
}

void Rigidbody2D::SetMass(float value) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too;
    // IsFinite then catches infinity.
    if (!(value > 0) || !IsFinite(value)) {
        Log::Error("Rigidbody2D: ", gameObject ? gameObject->name : std::string(), ": mass ", value,
                   " must be above 0; kept ", mass);
        return;
    }
    mass = value;
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float value) {
    if (!IsFinite(value)) {
        Log::Error("Rigidbody2D: gravityScale is not a number; kept ", gravityScale);
        return;
    }
    gravityScale = value;
    // A sleeping body is skipped by the solver and would not feel the new gravity until something
    // else woke it.
    if (body) {
        body->SetGravityScale(value);
        body->SetAwake(true);
    }
}

void Rigidbody2D::SetLinearDrag(float value) {
    if (!(value >= 0) || !IsFinite(value)) {
        Log::Error("Rigidbody2D: linearDrag ", value, " must be 0 or more; kept ", linearDrag);
        return;
    }
    linearDrag = value;
    if (body) body->SetLinearDamping(value);
}

void Rigidbody2D::SetAngularDrag(float value) {
    if (!(value >= 0) || !IsFinite(value)) {
        Log::Error("Rigidbody2D: angularDrag ", value, " must be 0 or more; kept ", angularDrag);
        return;
    }
    angularDrag = value;
    if (body) body->SetAngularDamping(value);
}

void Rigidbody2D::SetFixedRotation(bool value) {
    if (value == fixedRotation) return;
    fixedRotation = value;
    if (!body) return;
    body->SetFixedRotation(value); // resets the mass from the shapes
    ApplyMass();
}

void Rigidbody2D::SetFreezePositionX(bool value) {
    if (value == freezeX) return;
    freezeX = value;
    UpdateFreezeJoint();
}

void Rigidbody2D::SetFreezePositionY(bool value) {
    if (value == freezeY) return;
    freezeY = value;
    UpdateFreezeJoint();
}

// ---- state ----

Vector2 Rigidbody2D::Velocity() const {
    // While a carry is on, this includes its travel speed.
    return body ? FromB2(body->GetLinearVelocity()) : storedVelocity;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (!IsFinite(v)) {
        Log::Error("Rigidbody2D: ", gameObject->name, ": velocity is not a number; ignored");
        return;
    }
    if (!body) {
        storedVelocity = v;
        return;
    }
    // The new velocity replaces the body's own and the carried part together. Leaving
    // carryVelocity set would make ClearCarry subtract it from the value just given.
    carryVelocity = {};
    body->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::AngularVelocity() const {
    // Kept in radians per second inside, as Box2D has it, and given out in degrees.
    return (body ? body->GetAngularVelocity() : storedAngular) * Mathf::Rad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!IsFinite(degreesPerSecond)) {
        Log::Error("Rigidbody2D: ", gameObject->name,
                   ": angular velocity is not a number; ignored");
        return;
    }
    float w = degreesPerSecond * Mathf::Deg2Rad;
    if (!body) {
        storedAngular = w;
        return;
    }
    carryAngular = 0;
    body->SetAngularVelocity(w);
    if (w != 0) body->SetAwake(true);
}

Vector2 Rigidbody2D::Position() const {
    if (body) return FromB2(body->GetPosition());
    return transform->Position().XY();
}

void Rigidbody2D::SetPosition(Vector2 p) {
    if (!IsFinite(p)) {
        Log::Error("Rigidbody2D: ", gameObject->name, ": position is not a number; ignored");
        return;
    }
    Vector3 current = transform->Position();
    // The 2D position replaces x and y; z is kept, since the simulation knows nothing of it.
    transform->SetPosition({p.x, p.y, current.z});
    if (!body) return;
    Teleport(p.x, p.y, body->GetAngle());
    transform->Position(); // settle the chain before noting the version
    // Without this, the next PreStep would take our own change for an outside move and handle it a
    // second time.
    syncedVersion = transform->Version();
}

float Rigidbody2D::Rotation() const {
    if (body) return body->GetAngle() * Mathf::Rad2Deg;
    return physics::ZAngle(transform->Rotation()) * Mathf::Rad2Deg;
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!IsFinite(degrees)) {
        Log::Error("Rigidbody2D: ", gameObject->name, ": rotation is not a number; ignored");
        return;
    }
    float a = degrees * Mathf::Deg2Rad;
    transform->SetRotation(physics::WithZAngle(transform->Rotation(), a));
    if (!body) return;
    b2Vec2 p = body->GetPosition();
    Teleport(p.x, p.y, a);
    transform->Position();
    syncedVersion = transform->Version();
}

// Queues a move that the next step performs as velocity, so the body meets others on its way
// instead of jumping. A second call before that step replaces the target. Without a body the move
// happens at once.
void Rigidbody2D::MovePosition(Vector2 target) {
    if (!IsFinite(target)) {
        Log::Error("Rigidbody2D: ", gameObject->name, ": move target is not a number; ignored");
        return;
    }
    if (!body) {
        SetPosition(target);
        return;
    }
    moveQueued = true;
    moveTarget = target;
    world->BodyChanged(this);
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!IsFinite(degrees)) {
        Log::Error("Rigidbody2D: ", gameObject->name, ": move angle is not a number; ignored");
        return;
    }
    if (!body) {
        SetRotation(degrees);
        return;
    }
    rotateQueued = true;
    // Held in radians; StartCarry later takes the shortest turn to it.
    rotateTarget = degrees * Mathf::Deg2Rad;
    world->BodyChanged(this);
}

// Without a body, a Force waits in pendingForce until CreateBody, while an Impulse becomes
// velocity straight away: an impulse of 6 on mass 2 adds 3. Box2D ignores impulses on bodies that
// are not dynamic, and the check on bodyType matches that.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!IsFinite(force)) {
        Log::Error("Rigidbody2D: ", gameObject->name, ": force is not a number; ignored");
        return;
    }
    if (!body) {
        if (mode == ForceMode2D::Force)
            pendingForce += force;
        else if (bodyType == RigidbodyType2D::Dynamic)
            storedVelocity += force / mass;
        return;
    }
    if (mode == ForceMode2D::Force)
        body->ApplyForceToCenter(ToB2(force), true);
    else
        body->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (!IsFinite(force) || !IsFinite(worldPoint)) {
        Log::Error("Rigidbody2D: ", gameObject->name, ": force is not a number; ignored");
        return;
    }
    if (!body) {
        // The turning part depends on the centre of mass, which no body is there to give, so the
        // linear part alone is kept.
        AddForce(force, mode);
        return;
    }
    if (mode == ForceMode2D::Force)
        body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    else
        body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!IsFinite(torque)) {
        Log::Error("Rigidbody2D: ", gameObject->name, ": torque is not a number; ignored");
        return;
    }
    if (!body) {
        // A steady torque can wait for the body. An angular impulse would need the inertia now,
        // which comes from the shapes, so it is dropped.
        if (mode == ForceMode2D::Force) pendingTorque += torque;
        return;
    }
    if (mode == ForceMode2D::Force)
        body->ApplyTorque(torque, true);
    else
        body->ApplyAngularImpulse(torque, true);
}

Vector2 Rigidbody2D::WorldCenterOfMass() const {
    return body ? FromB2(body->GetWorldCenter()) : Position();
}

bool Rigidbody2D::IsAwake() const {
    return body && body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body) body->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    if (body) body->SetAwake(false);
}

// ---- life in the world ----

void Rigidbody2D::OnEnable() {
    CreateBody();
}

void Rigidbody2D::OnDisable() {
    DestroyBody();
}

void Rigidbody2D::OnDestroy() {
    // Our colliders fall back to the next body up, or become static.
    std::vector<Collider2D*> ours = std::move(colliders);
    colliders.clear();
    // The member list is already empty at this point, so whatever a Rebuild does to it cannot
    // disturb the loop.
    for (Collider2D* c : ours) {
        c->attached = nullptr;
        if (c->slot >= 0 && !c->state.destroying) c->Rebuild();
    }
}

// Number of ancestors: 0 for a root object, 2 for a grandchild. PreStep refreshes the stored depth
// when the parent changes and tells the world that its body order is out of date.
int Rigidbody2D::Depth() const {
    int d = 0;
    for (const Transform* t = transform->Parent(); t; t = t->Parent())
        ++d;
    return d;
}

void Rigidbody2D::CreateBody() {
    if (body) { // switched back on from a handler while it was leaving
        AttachColliders();
        return;
    }
    world = PhysicsWorld::Get();
    if (!world) return;
    Vector3 p = transform->Position();
    float angle = physics::ZAngle(transform->Rotation());
    if (!IsFinite(Vector2{p.x, p.y}) || !IsFinite(angle)) {
        Log::Error("Rigidbody2D: ", gameObject->name,
                   " has a pose that is not a number; placed at 0, 0");
        p = {};
        angle = 0;
    }
    b2BodyDef def;
    def.type = ToB2Type(bodyType);
    def.position.Set(p.x, p.y);
    def.angle = angle;
    // Box2D asserts nothing here, but a static body does not move, so the stored velocities are
    // withheld from it.
    if (bodyType != RigidbodyType2D::Static) {
        def.linearVelocity = ToB2(storedVelocity);
        def.angularVelocity = storedAngular;
    }
    def.linearDamping = linearDrag;
    def.angularDamping = angularDrag;
    def.gravityScale = gravityScale;
    def.fixedRotation = fixedRotation;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body = world->World().CreateBody(&def);
    slot = world->AddBody(this);
    depth = Depth();
    // Records the state just read from the transform and object, so that the first PreStep finds
    // no difference to act on.
    syncedParent = transform->Parent();
    syncedVersion = transform->Version();
    layerSeen = gameObject->layer;
    awakeAfterStep = true;
    RememberPose();
    transform->AddListener(this);
    carrying = false;
    carryVelocity = {};
    carryAngular = 0;
    // Targets queued in an earlier life in the world must not pull the new body away from where it
    // was placed.
    moveQueued = rotateQueued = false;
    // Forces gathered while there was no body act in the first step. They are cleared afterwards
    // so that a later enable does not apply them again.
    if (pendingForce != Vector2{}) body->ApplyForceToCenter(ToB2(pendingForce), true);
    if (pendingTorque != 0) body->ApplyTorque(pendingTorque, true);
    pendingForce = {};
    pendingTorque = 0;
    ApplyMass();
    AttachColliders();
    UpdateFreezeJoint();
}

void Rigidbody2D::AttachColliders() {
    std::vector<Collider2D*> found;
    gameObject->GetComponentsInChildren<Collider2D>(found, false);
    // The subtree can contain colliders that answer to a nearer Rigidbody2D; FindBody sorts those
    // out.
    for (Collider2D* c : found)
        if (c->slot >= 0 && c->FindBody() == this) c->Rebuild();
}

void Rigidbody2D::DestroyBody() {
    if (!body) return;
    // Must come before the velocity is saved, or the travel speed would return as real motion at
    // the next enable.
    ClearCarry();
    storedVelocity = FromB2(body->GetLinearVelocity());
    storedAngular = body->GetAngularVelocity();
    // The colliders leave first, with their exits, while the body still stands.
    std::vector<Collider2D*> ours = colliders;
    for (Collider2D* c : ours)
        if (c->body == body) c->DetachFromBody();
    if (state.enabledCalled && gameObject->ActiveInHierarchy()) {
        AttachColliders(); // a handler switched it back on
        return;
    }
    // Box2D destroys a body's joints along with it, so the freeze joint goes first, while its
    // pointer is still good.
    if (freezeJoint) {
        world->World().DestroyJoint(freezeJoint);
        freezeJoint = nullptr;
    }
    world->World().DestroyBody(body); // hinges on it say goodbye and wait for its return
    // From here the setters and getters fall back to the stored values.
    body = nullptr;
    transform->RemoveListener(this);
    world->RemoveBody(slot);
    slot = -1;
}

// Replaces the mass Box2D derives from the shapes with the configured one, keeping their centre
// and scaling their inertia. It has to run again after whatever makes Box2D recompute the mass,
// such as SetType or SetFixedRotation.
void Rigidbody2D::ApplyMass() {
    if (!body || bodyType != RigidbodyType2D::Dynamic) return;
    // Box2D's mass from the shapes (density 1) gives the centre and the shape of the inertia;
    // the total is ours.
    body->ResetMassData();
    b2MassData fromShapes;
    body->GetMassData(&fromShapes);
    b2MassData md;
    md.mass = mass;
    md.center = fromShapes.center;
    md.I = 0;
    if (body->GetFixtureList() && fromShapes.mass > 0) {
        // Box2D gives and takes inertia about the body's origin, so the part due to the centre's
        // offset is removed, the rest scaled, and the offset part added back for the new mass.
        // Shapes of mass 2, inertia 10 and centre (1, 0) have a central inertia of 8; at mass 6
        // that becomes 24, and md.I is 24 + 6 = 30.
        float c2 = b2Dot(md.center, md.center);
        float centralI = (fromShapes.I - fromShapes.mass * c2) * (mass / fromShapes.mass);
        md.I = centralI + mass * c2;
        // Box2D asserts on a non-positive central inertia; such a body simply does not turn.
        if (!(md.I - mass * c2 > 0.0f)) md.I = 0;
    } else {
        // With no shapes the mass sits at the body's origin, and zero inertia means torque cannot
        // turn it.
        md.center.SetZero();
    }
    body->SetMassData(&md);
}

// Drops the old joint and builds one for the current flags, so it serves equally for a change of
// flags, of type or of place. The joint holds the body where it stands at the time of the call.
void Rigidbody2D::UpdateFreezeJoint() {
    if (freezeJoint && world) {
        world->World().DestroyJoint(freezeJoint);
        freezeJoint = nullptr;
    }
    if (!body || !world || bodyType != RigidbodyType2D::Dynamic || (!freezeX && !freezeY)) return;
    b2Vec2 anchor = body->GetPosition();
    // Both axes frozen pin the body's origin to the ground, while it can still turn about it.
    if (freezeX && freezeY) {
        b2RevoluteJointDef def;
        def.Initialize(world->Ground(), body, anchor);
        def.userData.pointer = reinterpret_cast<uintptr_t>(&freezeJoint);
        freezeJoint = world->World().CreateJoint(&def);
    } else {
        // A point-on-line constraint along the free axis, with no spring along it.
        b2WheelJointDef def;
        // The axis given is the free one: with freezeY a body at (3, 2) can slide along y = 2.
        def.Initialize(world->Ground(), body, anchor, freezeY ? b2Vec2(1, 0) : b2Vec2(0, 1));
        def.stiffness = 0;
        def.damping = 0;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&freezeJoint);
        freezeJoint = world->World().CreateJoint(&def);
    }
}

// Subtracts the carry instead of restoring an old velocity, so that what happened during the step
// is kept. A body with 2 of its own and 5 carried runs at 7; if a collision slows it to 6, 1
// remains.
void Rigidbody2D::ClearCarry() {
    if (!carrying || !body) {
        carrying = false;
        return;
    }
    body->SetLinearVelocity(body->GetLinearVelocity() - ToB2(carryVelocity));
    body->SetAngularVelocity(body->GetAngularVelocity() - carryAngular);
    carrying = false;
    carryVelocity = {};
    carryAngular = 0;
}

// Places the body at once, without passing through what lies between. Remembering the new pose
// keeps PostStep from reading the jump as simulated movement.
void Rigidbody2D::Teleport(float x, float y, float radians) {
    ClearCarry();
    body->SetTransform(b2Vec2(x, y), radians);
    RememberPose();
    body->SetAwake(true);
    WakePartners(body);
    if (freezeJoint) UpdateFreezeJoint(); // the frozen line goes through the new place
}

// Adds the velocity that covers the distance in a single step: 0.1 units with dt 0.02 needs 5
// units per second. Contacts then see a moving body and can push or stop it.
void Rigidbody2D::StartCarry(float toX, float toY, float toAngle, float dt) {
    b2Vec2 p = body->GetPosition();
    float a = body->GetAngle();
    float turn = TurnBetween(a, toAngle);
    b2Vec2 own = body->GetLinearVelocity();
    float ownAngular = body->GetAngularVelocity();
    carryVelocity = {(toX - p.x) / dt, (toY - p.y) / dt};
    carryAngular = turn / dt;
    carrying = true;
    world->BodyChanged(this); // the next step ends the carry
    body->SetLinearVelocity(own + ToB2(carryVelocity));
    body->SetAngularVelocity(ownAngular + carryAngular);
    body->SetAwake(true);
    // A kinematic body with no velocity of its own ends the step exactly on its target.
    snapAfterStep =
        bodyType == RigidbodyType2D::Kinematic && own.x == 0 && own.y == 0 && ownAngular == 0;
    snapX = toX;
    snapY = toY;
    // Built from the current angle, not toAngle, so the angle runs on without a jump: from 350
    // degrees to a target of 10 it ends at 370.
    snapAngle = a + turn;
}

// Brings the body up to date with its transform, parent and layer. With stepping false, a moved
// transform becomes a teleport and queued moves stay queued, since there is no step for a carry to
// travel in.
void Rigidbody2D::PreStep(float dt, bool stepping) {
    if (!body) return;
    if (stepping) {
        if (carrying) ClearCarry(); // last step's travel is over
        snapAfterStep = false;
        snapFromTransform = false;
    }
    if (transform->Parent() != syncedParent) {
        syncedParent = transform->Parent();
        depth = Depth();
        world->BodyOrderChanged();
    }
    if (gameObject->layer != layerSeen) { // a rope segment taking its rope's layer, say
        layerSeen = gameObject->layer;
        for (Collider2D* c : colliders)
            if (c->onBodyObject && c->slot >= 0 && c->rawLayer != layerSeen) {
                c->ValidLayer();
                c->Refilter();
            }
    }
    uint32_t version = transform->Version();
    if (version != syncedVersion) {
        Vector3 p = transform->Position();
        float angle = physics::ZAngle(transform->Rotation());
        // Read again after Position and Rotation, which settle the parent chain and may change the
        // version.
        syncedVersion = transform->Version();
        for (Collider2D* c : colliders)
            if (c->transform == transform && c->slot >= 0) c->CheckScale();
        // The version is already noted, so a bad pose is logged once per change and the body stays
        // where it was.
        if (!IsFinite(Vector2{p.x, p.y}) || !IsFinite(angle)) {
            Log::Error("Rigidbody2D: ", gameObject->name,
                       " was moved to a pose that is not a number");
        } else {
            b2Vec2 now = body->GetPosition();
            float dx = p.x - now.x, dy = p.y - now.y;
            float turn = std::fabs(TurnBetween(body->GetAngle(), angle));
            // A kinematic body moved a little by its transform travels there by velocity, so that
            // it can carry and push others; longer moves, and those of other types, are teleports.
            // If a move is also queued, the transform change is a teleport and the queued move
            // then starts from the new place.
            bool shortMove = dx * dx + dy * dy <= kCarryDistance * kCarryDistance &&
                             turn <= kCarryDegrees * Mathf::Deg2Rad;
            if (stepping && bodyType == RigidbodyType2D::Kinematic && shortMove && !moveQueued &&
                !rotateQueued) {
                StartCarry(p.x, p.y, angle, dt);
                snapFromTransform = true;
            } else {
                Teleport(p.x, p.y, angle);
            }
        }
    }
    if (stepping && (moveQueued || rotateQueued)) {
        // The half that was not queued aims at the current value, which gives it no carry.
        b2Vec2 now = body->GetPosition();
        StartCarry(moveQueued ? moveTarget.x : now.x, moveQueued ? moveTarget.y : now.y,
                   rotateQueued ? rotateTarget : body->GetAngle(), dt);
        moveQueued = rotateQueued = false;
    }
    // The pose before the step, against which PostStep tells whether the simulation moved the
    // body.
    RememberPose();
}

void Rigidbody2D::RememberPose() {
    b2Vec2 now = body->GetPosition();
    preX = now.x;
    preY = now.y;
    preAngle = body->GetAngle();
}

void Rigidbody2D::TransformChanged() {
    // Its own write-back is no news; a parent's move or code's is.
    if (body && !writingBack) world->BodyChanged(this);
}

void Rigidbody2D::LayerChanged() {
    // The layer is not applied here; PreStep compares it with layerSeen and refilters the
    // colliders.
    if (body) world->BodyChanged(this);
}

void Rigidbody2D::PostStep() {
    if (!body) return;
    if (snapAfterStep) {
        snapAfterStep = false;
        // Removes the rounding left by travelling at distance / dt for dt.
        body->SetTransform(b2Vec2(snapX, snapY), snapAngle);
        // Moved by its transform: the transform already says where it is.
        if (snapFromTransform) {
            RememberPose();
            return;
        }
    }
    if (bodyType == RigidbodyType2D::Static) return;
    b2Vec2 p = body->GetPosition();
    float a = body->GetAngle();
    // An exact comparison is wanted: a body at rest leaves its transform and version untouched,
    // which spares its children an update.
    if (p.x == preX && p.y == preY && a == preAngle) return;
    // Mutes TransformChanged, which would otherwise report this write to the world as a move made
    // by code.
    writingBack = true;
    Vector3 current = transform->Position();
    transform->SetPosition({p.x, p.y, current.z});
    if (a != preAngle) transform->SetRotation(physics::WithZAngle(transform->Rotation(), a));
    writingBack = false;
    // Marks the written pose as known, so that the next PreStep does not send it back into the
    // body.
    syncedVersion = transform->Version();
    preX = p.x;
    preY = p.y;
    preAngle = a;
}

} // namespace engine
