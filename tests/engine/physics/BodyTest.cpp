/*
 * Checks how physics bodies, colliders and transforms keep each other up to date while a scene is
 * stepped. Most tests build a few objects with the fixture's helpers, call Steps so that changes
 * reach the simulation and come back, and then read transforms, velocities or Physics2D queries.
 * Queries matter because they see the collider's real shape, which could lag behind a transform
 * that looks right. Parameterised suites run one scenario over several ways of moving, building or
 * waking a body. The expected numbers rest on a step of 0.02 seconds.
 */
#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/physics/PolygonCollider2D.h"

#include <gmock/gmock.h>

#include <functional>

using namespace physics_test;

namespace {

// Sets no size, so the box keeps its default one and the object's scale alone decides how large it
// is.
Collider2D* AddBoxTo(GameObject* g) {
    return g->AddComponent<BoxCollider2D>();
}

// Moves its object right by `speed` each physics step, through the body or the transform.
class Mover : public Component {
public:
    // Chosen by the test's parameter before the first step that matters. If true, the object needs
    // a Rigidbody2D, since the pointer is used unchecked.
    bool throughBody = true;
    // Distance per step and not per second: 0.02 each 0.02 s step is 1 unit per second.
    float speed = 0.02f;
    void FixedUpdate() override {
        if (throughBody) {
            auto* rb = GetComponent<Rigidbody2D>();
            rb->MovePosition(rb->Position() + Vector2{speed, 0});
        } else {
            // Here the body is not told anything. Physics has to notice the changed transform and
            // work out a velocity from it.
            transform->SetPosition(transform->Position() + Vector3{speed, 0, 0});
        }
    }
};

class Carrier : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Carrier, AKinematicPlatformMovedByCodeCarriesWhatRestsOnIt) {
    GameObject* platform = Make("platform", {0, 0});
    auto* platformBody = AddBody(platform, RigidbodyType2D::Kinematic);
    AddBox(platform, {4, 0.5f});
    // The platform's top is at 0.25 and the box is 0.25 from centre to edge, so it rests at y 0.5.
    // It starts 0.01 higher to avoid beginning in overlap.
    GameObject* box = Make("box", {0, 0.51f});
    AddBody(box);
    AddBox(box, {0.5f, 0.5f});
    Steps(30); // settle
    // Taken after settling, so that a small shift on landing does not count as being carried.
    float startX = box->transform->Position().x;

    auto* mover = platform->AddComponent<Mover>();
    mover->throughBody = GetParam();
    Steps(100);
    // 100 steps of 0.02: the platform went 2 units; the box, gripped by friction, nearly so.
    EXPECT_NEAR(platform->transform->Position().x, 2.0f, 1e-4f);
    // The body must have a real velocity, 0.02 / 0.02 = 1, whichever way it was moved. If it
    // merely jumped from place to place, friction would have no speed to pass on and the box would
    // stay behind.
    EXPECT_NEAR(platformBody->Velocity().x, 1.0f, 1e-3f);
    float carried = box->transform->Position().x - startX;
    // The box starts at rest and needs a moment to reach the platform's speed, so it may lag
    // behind the full 2 units by up to 0.3.
    EXPECT_GT(carried, 1.7f);
    EXPECT_LT(carried, 2.05f);
    EXPECT_NEAR(box->transform->Position().y, 0.5f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Physics, Carrier, ::testing::Values(true, false), [](const auto& info) {
    return info.param ? "MovePosition" : "Transform";
});

// The make function receives a child that already has its parent and local position, and adds just
// the physics components.
struct ChildCase {
    const char* name;
    std::function<void(GameObject* child)> make;
};

class UnderAMovingParent : public PhysicsTest, public ::testing::WithParamInterface<ChildCase> {};

TEST_P(UnderAMovingParent, FollowsItsParent) {
    GameObject* parent = Make("parent", {0, 0});
    GameObject* child = GameObject::Create("child", parent->transform);
    child->transform->SetLocalPosition({1, 0, 0});
    GetParam().make(child);
    // Lets the child's shape settle at (1, 0) first, so that following the parent means moving an
    // existing shape and not creating one in the right place.
    Steps(2);
    for (int i = 1; i <= 3; ++i) {
        // The parent jumps 3 units at a time, far more than the child's 0.5 size, so a shape that
        // lagged one step behind would miss the query point. In step 1 the parent is at (3, 2) and
        // the child is expected at (4, 2).
        parent->transform->SetPosition({float(3 * i), 2, 0});
        Steps(1);
        Vector2 expected{float(3 * i) + 1, 2};
        Collider2D* found = Physics2D::OverlapPoint(expected);
        // Asserted because the next line dereferences the result.
        ASSERT_NE(found, nullptr) << "step " << i;
        EXPECT_EQ(found->gameObject, child);
        EXPECT_NEAR(child->transform->Position().x, expected.x, 1e-3f);
        EXPECT_NEAR(child->transform->Position().y, expected.y, 1e-3f);
    }
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), nullptr) << "nothing left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Physics, UnderAMovingParent,
    ::testing::Values(
        ChildCase{"KinematicBody",
                  [](GameObject* c) {
                      c->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
                      c->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
                  }},
        ChildCase{"FloatingDynamicBody",
                  [](GameObject* c) {
                      // Without gravity the dynamic body has no motion of its own, so its position
                      // comes from the parent alone.
                      c->AddComponent<Rigidbody2D>()->SetGravityScale(0);
                      c->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
                  }},
        ChildCase{"StaticCollider",
                  [](GameObject* c) { c->AddComponent<CircleCollider2D>()->SetRadius(0.25f); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ACollidersShapeFollowsItsBodyAndItsOwnOffsetFromIt) {
    GameObject* hero = Make("hero", {0, 0});
    AddBody(hero, RigidbodyType2D::Dynamic, 0);
    GameObject* feet = GameObject::Create("feet", hero->transform);
    feet->transform->SetLocalPosition({0, -1, 0});
    auto* circle = AddCircle(feet, 0.2f);
    // The feet have no body, so their collider belongs to the one on their parent.
    EXPECT_EQ(circle->AttachedRigidbody(), hero->GetComponent<Rigidbody2D>());
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint({0, -1}), circle);
    feet->transform->SetLocalPosition({0.5f, -1, 0}); // moved relative to its body
    // The body itself has not moved here. The step must notice that the collider's offset from it
    // changed and rebuild the shape at the new place.
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, -1}), circle);
    // The new centre is 0.5 away and the radius is 0.2, so the old point is free if no stale shape
    // remains.
    EXPECT_EQ(Physics2D::OverlapPoint({0, -1}), nullptr);
}

TEST_F(PhysicsTest, ACollidersBodyMayComeAfterItAndGoBeforeIt) {
    GameObject* crate = Make("crate", {0, 2});
    auto* box = AddBox(crate, {0.5f, 0.5f});
    EXPECT_EQ(box->AttachedRigidbody(), nullptr) << "static until a body comes";
    auto* rb = AddBody(crate);
    // The collider joins the new body at once, with no step in between.
    EXPECT_EQ(box->AttachedRigidbody(), rb);
    Steps(10);
    EXPECT_LT(crate->transform->Position().y, 1.9f) << "falls with its body";
    Destroy(rb);
    Steps(1);
    // Read after the step that follows the removal, so that this is the height where the crate was
    // left and not one from before its last move.
    float y = crate->transform->Position().y;
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    Steps(10);
    // Exact equality is right here, as a static collider is not moved at all, not even by
    // rounding.
    EXPECT_EQ(crate->transform->Position().y, y) << "static again, where it was";
    EXPECT_EQ(Physics2D::OverlapPoint({0, y}), box);
}

TEST_F(PhysicsTest, BodyTypeChangesAtRunTime) {
    GameObject* box = Make("box", {0, 0});
    auto* rb = AddBody(box, RigidbodyType2D::Kinematic);
    AddBox(box, {0.5f, 0.5f});
    Steps(10);
    EXPECT_EQ(box->transform->Position().y, 0.0f) << "kinematic ignores gravity";

    rb->SetBodyType(RigidbodyType2D::Dynamic);
    Steps(10);
    EXPECT_LT(box->transform->Position().y, -0.1f);
    // Remembered to show below that turning kinematic stops the acceleration but not the motion.
    float falling = rb->Velocity().y;
    EXPECT_LT(falling, -1.0f);

    rb->SetBodyType(RigidbodyType2D::Kinematic);
    Steps(10);
    EXPECT_NEAR(rb->Velocity().y, falling, 1e-4f) << "keeps its speed, no more gravity";

    rb->SetBodyType(RigidbodyType2D::Static);
    // Read after the change to static, because the kinematic body was still sinking until then.
    float y = box->transform->Position().y;
    Steps(10);
    EXPECT_EQ(box->transform->Position().y, y);
    // Turning static must clear the velocity, or a body that stands still would report the old
    // falling speed.
    EXPECT_EQ(rb->Velocity().y, 0.0f);
}

struct FlatCase {
    const char* name;
    std::function<Collider2D*(GameObject*)> add;
    // The scale the object has when its collider is added. One flat axis is enough to leave no
    // shape, and 1e-5 shows that a size just above zero counts as flat too.
    Vector3 scale;
};

class Flattened : public PhysicsTest, public ::testing::WithParamInterface<FlatCase> {};

TEST_P(Flattened, HasNoShapeUntilItGrowsBack) {
    GameObject* go = Make("thing", {0, 0});
    // Set before the collider exists, so that its very first shape is already the degenerate one.
    go->transform->SetLocalScale(GetParam().scale);
    auto* rb = AddBody(go, RigidbodyType2D::Dynamic, 0);
    Collider2D* collider = GetParam().add(go);
    EXPECT_EQ(collider->ShapeCount(), 0);
    Steps(5);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    // The mass does not come from the shape's area, so a body without shapes keeps its mass of 1.
    EXPECT_EQ(rb->Mass(), 1.0f);

    go->transform->SetLocalScale({1, 1, 1}); // grows back, as a platform regrowing from 0
    Steps(1);
    // At least one and not exactly one, since a collider such as the edge can be built from
    // several pieces.
    EXPECT_GE(collider->ShapeCount(), 1);
    // Probes around (0, 0.2) and not the origin, because the edge collider is a line at that
    // height with no inside to hit.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0.2f}, 0.05f), collider);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, Flattened,
    ::testing::Values(
        FlatCase{"Box", [](GameObject* g) { return AddBoxTo(g); }, {0, 0, 0}},
        FlatCase{"BoxFlatInY", [](GameObject* g) { return AddBoxTo(g); }, {1, 0, 1}},
        FlatCase{"BoxTiny", [](GameObject* g) { return AddBoxTo(g); }, {1e-5f, 1e-5f, 1}},
        FlatCase{"Circle",
                 [](GameObject* g) { return (Collider2D*)g->AddComponent<CircleCollider2D>(); },
                 {0, 0, 0}},
        FlatCase{"Capsule",
                 [](GameObject* g) { return (Collider2D*)g->AddComponent<CapsuleCollider2D>(); },
                 {0, 0, 0}},
        FlatCase{"Polygon",
                 [](GameObject* g) { return (Collider2D*)g->AddComponent<PolygonCollider2D>(); },
                 {0, 0, 0}},
        FlatCase{"Edge",
                 [](GameObject* g) {
                     auto* e = g->AddComponent<EdgeCollider2D>();
                     // The last two points are just 0.0001 apart, so even at full scale one
                     // segment is nearly without length. The other segments must still be built.
                     e->SetPoints({{-0.5f, 0.2f}, {0, 0.2f}, {0.5f, 0.2f}, {0.5f, 0.2001f}});
                     return (Collider2D*)e;
                 },
                 {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AFrozenAxisHoldsAgainstGravityAndPushes) {
    GameObject* slider = Make("slider", {0, 2});
    auto* sliderBody = AddBody(slider);
    sliderBody->SetMass(10);
    sliderBody->SetFreezePositionY(true);
    // Keeps the slider level, so that its height depends on the frozen axis and not on tilting.
    sliderBody->SetFixedRotation(true);
    AddBox(slider, {2, 0.5f});
    // The rider starts 0.01 above its resting height of 2 + 0.25 + 0.25 = 2.5, so its weight comes
    // to bear on the slider soon after.
    GameObject* rider = Make("rider", {0, 2.51f});
    AddBody(rider);
    AddBox(rider, {0.5f, 0.5f});
    GameObject* column = Make("column", {-3, 2});
    auto* columnBody = AddBody(column);
    columnBody->SetFreezePositionX(true);
    AddBox(column, {0.5f, 0.5f});

    Steps(20);
    sliderBody->SetVelocity({1, 0});
    // Pushes straight along the frozen axis. Unfrozen, 5 units per second over 30 steps would
    // carry the column 3 units.
    columnBody->SetVelocity({5, 0});
    Steps(30);
    EXPECT_NEAR(slider->transform->Position().y, 2.0f, 1e-3f) << "held up, rider and all";
    // At a steady 1 unit per second the slider would go 0.6 in 30 steps. The lower limit leaves
    // room for the speed it loses in dragging the rider along.
    EXPECT_GT(slider->transform->Position().x, 0.4f);
    EXPECT_NEAR(column->transform->Position().x, -3.0f, 1e-3f);
    EXPECT_LT(column->transform->Position().y, 0.0f) << "falls freely";
    // A teleport moves the frozen line with it.
    columnBody->SetPosition({-6, 0});
    Steps(5);
    // If the axis were still frozen at its old place, the body would be drawn back towards -3.
    EXPECT_NEAR(column->transform->Position().x, -6.0f, 1e-3f);
}

TEST_F(PhysicsTest, AForceFieldPushesBodiesInsideItsAreaOnly) {
    GameObject* fan = Make("fan", {0, 0});
    AddCircle(fan, 2, true);
    auto* field = fan->AddComponent<PointEffector2D>();
    field->forceMagnitude = 10;
    struct Probe {
        Vector2 at;
        // A factor for the 2 units per second worked out below: 1 and -1 give the side to be
        // pushed to, and 0 marks the probe at 5, outside the field's radius of 2.
        float expectedVx;
    };
    const Probe probes[] = {{{1, 0}, 1}, {{-1, 0}, -1}, {{5, 0}, 0}};
    std::vector<Rigidbody2D*> bodies;
    for (const Probe& p : probes) {
        GameObject* go = Make("probe", p.at);
        bodies.push_back(AddBody(go, RigidbodyType2D::Dynamic, 0));
        AddCircle(go, 0.2f);
    }
    Steps(11); // the first step finds the contacts; ten pushes follow
    for (size_t i = 0; i < bodies.size(); ++i) {
        // 10 N on 1 kg for 10 steps of 0.02 s: 2 units/s, pointing away from the centre.
        float vx = bodies[i]->Velocity().x;
        // Outside the area the velocity must be exactly 0, while inside it a tolerance is allowed.
        if (probes[i].expectedVx == 0)
            EXPECT_EQ(vx, 0.0f) << "probe " << i;
        else
            EXPECT_NEAR(vx, 2.0f * probes[i].expectedVx, 0.25f) << "probe " << i;
    }
    // With the force off, only drag can change the speed. Taking away drag times step at once
    // would scale the velocity by 1 - 1000 * 0.02 = -19 and make it explode, so a result near 0
    // shows that strong drag does not overshoot.
    field->forceMagnitude = 0;
    field->drag = 1000;
    Steps(2);
    EXPECT_NEAR(bodies[0]->Velocity().x, 0.0f, 0.1f) << "drag slows bodies inside";
}

TEST_F(PhysicsTest, AForceOnceIsAnImpulseOfForceTimesStep) {
    GameObject* go = Make("pushed", {0, 0});
    auto* rb = AddBody(go, RigidbodyType2D::Dynamic, 0);
    rb->SetMass(2);
    AddBox(go, {0.5f, 0.5f});
    rb->AddForce({100, 0});
    // The force lasts for one step and is then cleared: 100 * 0.02 / 2 = 1. If it were kept, three
    // steps would give 3.
    Steps(3);
    EXPECT_NEAR(rb->Velocity().x, 100 * 0.02f / 2, 1e-4f);
    rb->AddForce({0, 4}, ForceMode2D::Impulse);
    // No step runs in between, so the change of 4 / 2 = 2 must be visible straight after the call.
    EXPECT_NEAR(rb->Velocity().y, 2.0f, 1e-4f) << "an impulse acts at once";
}

TEST_F(PhysicsTest, AHingeIsMadeAgainWhenReconnectedOrWhenItsBodyComesBack) {
    GameObject* hookA = Make("hookA", {0, 5});
    auto* a = AddBody(hookA, RigidbodyType2D::Kinematic);
    // Both hooks are at the same point, so changing from one to the other should not move the
    // segment.
    GameObject* hookB = Make("hookB", {0, 5});
    auto* b = AddBody(hookB, RigidbodyType2D::Kinematic);
    GameObject* segment = Make("segment", {0, 4});
    AddBody(segment);
    AddBox(segment, {0.2f, 2});
    auto* hinge = segment->AddComponent<HingeJoint2D>();
    // Local to the segment: its centre is at y 4 and it is 2 tall, so the anchor lies at y 5.
    hinge->anchor = {0, 1}; // the segment's top, at the hooks
    hinge->SetConnectedBody(a);
    ASSERT_TRUE(hinge->IsJoined());
    Steps(30);
    EXPECT_NEAR(segment->transform->Position().y, 4.0f, 0.02f) << "hangs";

    hinge->SetConnectedBody(b);
    // The old hook is moved away to prove that its joint is gone. If it still held, the segment
    // would be dragged to the left.
    a->SetPosition({-10, 5});
    Steps(30);
    EXPECT_NEAR(segment->transform->Position().y, 4.0f, 0.05f) << "now hangs from b";
    EXPECT_NEAR(segment->transform->Position().x, 0.0f, 0.05f);

    hookB->SetActive(false);
    // The joint needs both bodies, so it goes as soon as the hook is inactive, without waiting for
    // a step.
    EXPECT_FALSE(hinge->IsJoined());
    Steps(25);
    EXPECT_LT(segment->transform->Position().y, 3.5f) << "falls while b is gone";
    // Puts the anchor back on the hook, at rest, before the joint is made again. Otherwise the
    // hinge would start stretched and yank the segment upwards.
    segment->GetComponent<Rigidbody2D>()->SetPosition({0, 4});
    segment->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    hookB->SetActive(true);
    Steps(30);
    // The hinge has joined itself again after the hook's return, with no new call to
    // SetConnectedBody.
    EXPECT_TRUE(hinge->IsJoined());
    EXPECT_NEAR(segment->transform->Position().y, 4.0f, 0.05f) << "hangs again";
}

} // namespace

namespace {

// Bodies at rest are not looked at each step; every way of changing one from outside must
// still reach it: its transform (directly or through a parent), its layer, the ground under
// it, a move asked for.
struct RestCase {
    // The change function gets the box, its parent and the ground, and touches what its case is
    // about. The check sees the body ten steps later.
    const char* name;
    std::function<void(GameObject* box, GameObject* holder, GameObject* ground)> change;
    std::function<void(Rigidbody2D* rb)> check;
};

class SleepingBodyTest : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(SleepingBodyTest, AChangeFromOutsideWakesIt) {
    GameObject* ground = Ground(0);
    GameObject* holder = Make("holder", {0, 0});
    // Half the box is 0.25, so it begins 0.01 above its place on the ground and comes to rest
    // quickly.
    GameObject* box = Make("box", {0, 0.26f});
    box->transform->SetParent(holder->transform);
    auto* rb = AddBody(box);
    AddBox(box, {0.5f, 0.5f});
    Steps(100);
    // Asserted, because with a body that is still awake the rest of the test would prove nothing.
    ASSERT_FALSE(rb->IsAwake());
    // The step it fell asleep in was written back like any other.
    EXPECT_EQ(box->transform->Position().XY(), rb->Position());

    GetParam().change(box, holder, ground);
    Steps(10);
    GetParam().check(rb);
    // However the change came in, body and transform must agree again afterwards, which fails if
    // just one side was updated.
    EXPECT_NEAR(box->transform->Position().x, rb->Position().x, 1e-5f);
    EXPECT_NEAR(box->transform->Position().y, rb->Position().y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Rest, SleepingBodyTest,
    ::testing::Values(
        RestCase{"MovedByCode",
                 [](GameObject* box, GameObject*, GameObject*) {
                     box->transform->SetPosition({3, 2, 0});
                 },
                 [](Rigidbody2D* rb) {
                     EXPECT_NEAR(rb->Position().x, 3, 1e-3f);
                     EXPECT_LT(rb->Position().y, 2); // falling again
                 }},
        RestCase{"MovedWithItsParent",
                 [](GameObject*, GameObject* holder, GameObject*) {
                     // The box's own local position stays the same, so looking for changes there
                     // alone would miss this.
                     holder->transform->SetPosition({-4, 0, 0});
                 },
                 [](Rigidbody2D* rb) { EXPECT_NEAR(rb->Position().x, -4, 1e-3f); }},
        RestCase{"PutOnALayerThatPassesTheGround",
                 [](GameObject* box, GameObject*, GameObject*) {
                     // The contact with the ground already exists, so the new rule must also undo
                     // it and not just prevent new ones.
                     Physics2D::IgnoreLayerCollision(0, 7, true);
                     box->layer = 7;
                 },
                 [](Rigidbody2D* rb) { EXPECT_LT(rb->Position().y, 0.2f); }}, // falling again
        RestCase{"LeftWithoutGround",
                 [](GameObject*, GameObject*, GameObject* ground) {
                     // Nothing about the box changes here. It has to wake because what it rests on
                     // went away.
                     ground->transform->SetPosition({0, -5, 0});
                 },
                 [](Rigidbody2D* rb) { EXPECT_LT(rb->Position().y, 0.2f); }}, // falling again
        RestCase{"AskedToMove",
                 [](GameObject* box, GameObject*, GameObject*) {
                     auto* rb = box->GetComponent<Rigidbody2D>();
                     // Made kinematic first, so that gravity and the ground have no say in where
                     // the body ends up.
                     rb->SetBodyType(RigidbodyType2D::Kinematic);
                     // A single request moves the body once: ten steps later it is still at x 1
                     // and has not drifted on.
                     rb->MovePosition({1, 0.26f});
                 },
                 [](Rigidbody2D* rb) { EXPECT_NEAR(rb->Position().x, 1, 1e-4f); }}),
    [](const ::testing::TestParamInfo<RestCase>& info) { return std::string(info.param.name); });

} // namespace
