/*
 * Checks what happens when shapes touch: which callbacks fire, the contact data they carry, and
 * how materials, layers and outlines decide the result. Most scenes drop an object onto ground and
 * give it enough steps to come to rest. Callback order is read from the fixture's journal, a
 * single list shared by the Journal components in the scene, while contact points are kept on each
 * Journal. Tests without a journal judge by the resting height instead, which is the surface plus
 * half the object's height.
 */
#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"

#include <gmock/gmock.h>

#include <stdexcept>

using namespace physics_test;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace {

// A flat landing spreads the blow over two contact points, so only their sum can be compared with
// mass times speed.
float ImpulseSum(const std::vector<ContactPoint2D>& contacts) {
    float sum = 0;
    for (const auto& c : contacts)
        sum += c.normalImpulse;
    return sum;
}

// The fall takes about 0.7 s, or 36 steps; the remaining steps lie at rest. An exact match of two
// entries therefore also shows that resting contact brings no second enter and no exit.
TEST_F(PhysicsTest, ALandingReportsOneEnterWithTheImpulseOfTheBlow) {
    GameObject* ground = Ground(0);
    auto* groundJournal = ground->AddComponent<Journal>();
    GameObject* box = Make("box", {0, 3});
    AddBody(box)->SetMass(2);
    AddBox(box, {1, 1});
    auto* boxJournal = box->AddComponent<Journal>();

    Steps(80);
    ASSERT_THAT(journal,
                ElementsAreArray({"ground.CollisionEnter(box)", "box.CollisionEnter(ground)"}));
    // Fallen 2.5 units: about 7 units/s, so mass 2 takes an impulse of about 14 to stop.
    ASSERT_EQ(boxJournal->enterContacts.size(), 2u);
    EXPECT_NEAR(ImpulseSum(boxJournal->enterContacts), 14.0f, 2.5f);
    for (const auto& c : boxJournal->enterContacts) {
        EXPECT_NEAR(c.normal.y, 1.0f, 1e-4f) << "points from the ground toward the box";
        EXPECT_NEAR(c.point.y, 0.0f, 0.05f);
    }
    // The ground hears of the same contacts with the normal reversed, as each side gets it
    // pointing toward itself.
    for (const auto& c : groundJournal->enterContacts)
        EXPECT_NEAR(c.normal.y, -1.0f, 1e-4f);
    EXPECT_NEAR(box->transform->Position().y, 0.5f, 0.02f);
    EXPECT_GT(boxJournal->stays, 0);
}

struct BounceCase {
    float bounciness;
    float friction;
    bool rebounds;
};

class Materials : public PhysicsTest, public ::testing::WithParamInterface<BounceCase> {};

// Two independent scenes share one ground: the ball tests bounciness at x = 0 and the crate
// friction from x = 5, far enough apart not to meet.
TEST_P(Materials, BouncinessAndFrictionShapeTheLanding) {
    GameObject* ground = Ground(0);
    ground->GetComponent<BoxCollider2D>()->SetBounciness(GetParam().bounciness);
    GameObject* ball = Make("ball", {0, 2});
    auto* rb = AddBody(ball);
    AddCircle(ball, 0.25f)->SetBounciness(GetParam().bounciness);
    Steps(40); // lands after about 0.6 s
    // At rest the ball's centre is at 0.25. A rebounding one is either still rising or already
    // above 0.5 at this moment, so either sign counts.
    EXPECT_EQ(rb->Velocity().y > 1.0f || ball->transform->Position().y > 0.5f, GetParam().rebounds);

    // Sliding: a box pushed along the ground stops sooner the rougher it is.
    GameObject* crate = Make("crate", {5, 0.25f});
    auto* crateBody = AddBody(crate);
    AddBox(crate, {0.5f, 0.5f})->SetFriction(GetParam().friction);
    ground->GetComponent<BoxCollider2D>()->SetFriction(GetParam().friction);
    Steps(5);
    crateBody->SetVelocity({3, 0});
    // From 3 units/s, friction 1 stops the crate in about 0.3 s after some 0.46 units. With 0.05
    // it still moves after these 0.5 s and has slid about 1.44, so a limit of 1 separates the two.
    Steps(25);
    float slid = crate->transform->Position().x - 5;
    // Box2D mixes frictions as sqrt(a * b): here simply the friction given.
    EXPECT_EQ(slid < 1.0f, GetParam().friction >= 0.8f) << "slid " << slid;
}

INSTANTIATE_TEST_SUITE_P(Physics, Materials,
                         ::testing::Values(BounceCase{0, 0.05f, false}, BounceCase{1, 1.0f, true}));

class Thrower : public Component {
public:
    void OnCollisionEnter2D(const Collision2D&) override { throw std::runtime_error("boom"); }
};

// Each object has a Thrower added before its Journal. Both journal entries must appear, so an
// exception may stop neither the other components of the same object nor the other object's call.
TEST_F(PhysicsTest, AHandlerThatThrowsIsLoggedAndTheOthersStillHear) {
    GameObject* ground = Ground(0);
    ground->AddComponent<Thrower>();
    ground->AddComponent<Journal>();
    GameObject* box = Make("box", {0, 0.6f});
    AddBody(box);
    AddBox(box, {1, 1});
    box->AddComponent<Thrower>();
    box->AddComponent<Journal>();

    // Capture has to span the steps, since the handlers run inside them.
    Log::BeginCapture();
    Steps(20);
    std::string log = Log::EndCapture();
    EXPECT_THAT(log, HasSubstr("OnCollisionEnter2D failed: boom"));
    EXPECT_THAT(journal,
                ElementsAreArray({"ground.CollisionEnter(box)", "box.CollisionEnter(ground)"}));
}

struct MatrixCase {
    bool ignore;
    bool landed;
};

class LayerMatrix : public PhysicsTest, public ::testing::WithParamInterface<MatrixCase> {};

// The box falls through a trigger area and onto solid ground, both on layer 9. When the pair is
// ignored it must pass both unnoticed, which covers the two kinds of contact in one run.
TEST_P(LayerMatrix, IgnoredLayerPairsMakeNoContactsSolidOrTrigger) {
    GameObject* ground = Ground(0);
    ground->layer = 9;
    GameObject* area = Make("area", {0, 2});
    area->layer = 9;
    AddBox(area, {4, 1}, true);
    area->AddComponent<Journal>();
    Physics2D::IgnoreLayerCollision(8, 9, GetParam().ignore);
    GameObject* box = Make("box", {0, 3}, 8);
    AddBody(box);
    AddBox(box, {0.5f, 0.5f});

    Steps(100);
    // Landed, the box rests at 0.25; otherwise it has fallen for 2 s and is far below the ground.
    EXPECT_EQ(box->transform->Position().y > -0.1f, GetParam().landed);
    EXPECT_EQ(journal.empty(), GetParam().ignore);
    // Asked with the layers swapped, since a pair is ignored in both orders.
    EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(9, 8), GetParam().ignore);
}

INSTANTIATE_TEST_SUITE_P(Physics, LayerMatrix,
                         ::testing::Values(MatrixCase{false, true}, MatrixCase{true, false}));

// The box first rests as layer 0, which still meets the ground. Only its layer field is written
// afterwards, so the step has to notice the change and let go of a contact that already exists.
TEST_F(PhysicsTest, ALayerChangedAtRunTimeTakesTheNewRow) {
    Physics2D::IgnoreLayerCollision(8, 0, true);
    Ground(0);
    GameObject* box = Make("box", {0, 0.3f});
    AddBody(box);
    AddBox(box, {0.5f, 0.5f});
    Steps(20);
    float resting = box->transform->Position().y;
    EXPECT_NEAR(resting, 0.25f, 0.02f);
    box->layer = 8; // a rope segment taking its rope's layer
    Steps(30);
    // 30 steps of free fall are about 1.8 units, so a drop of 0.5 is a clear sign that the ground
    // no longer holds it.
    EXPECT_LT(box->transform->Position().y, resting - 0.5f);
}

// Ground outlines: a line is solid from both sides whichever way it was drawn; a concave
// outline is split into convex pieces that hold a box.
struct OutlineCase {
    const char* name;
    std::vector<Vector2> points;
    // True builds an edge collider from the points, false a polygon.
    bool edge;
    float dropX;
    float restY;  // where a 0.5 box dropped from above comes to rest
    float belowY; // and one rising from below (lines only)
};

class Outline : public PhysicsTest, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(Outline, HoldsABoxDroppedOnIt) {
    GameObject* ground = Make("ground", {0, 0});
    Collider2D* collider;
    if (GetParam().edge) {
        auto* edge = ground->AddComponent<EdgeCollider2D>();
        edge->SetPoints(GetParam().points);
        collider = edge;
    } else {
        auto* polygon = ground->AddComponent<PolygonCollider2D>();
        polygon->SetPoints(GetParam().points);
        collider = polygon;
        // No convex piece can cover an L alone, so a count of one would mean the notch was filled
        // in or part was lost.
        EXPECT_GE(collider->ShapeCount(), 2) << "a concave outline needs pieces";
    }
    GameObject* box = Make("box", {GetParam().dropX, 3});
    AddBody(box);
    AddBox(box, {0.5f, 0.5f});
    Steps(120);
    EXPECT_NEAR(box->transform->Position().y, GetParam().restY, 0.03f);
}

// The closed loop repeats its first point to join the ends. Its bottom is at -1, so a box of
// half-height 0.25 coming from below stops at -1.25.
const OutlineCase kLines[] = {
    {"LineLeftToRight", {{-5, 0}, {0, 0}, {5, 0}}, true, 0.5f, 0.25f, -0.25f},
    {"LineRightToLeft", {{5, 0}, {0, 0}, {-5, 0}}, true, 0.5f, 0.25f, -0.25f},
    {"ClosedLoop", {{-5, -1}, {5, -1}, {5, 0}, {-5, 0}, {-5, -1}}, true, 0, 0.25f, -1.25f},
};
// Both rows are the same L with the points in opposite order. The first drops the box on the low
// arm, whose top is at 0, and the second on the upright, whose top is at 2, giving 0.25 and 2.25.
const OutlineCase kPolygons[] = {
    {"ConcaveL", {{-3, -1}, {3, -1}, {3, 0}, {-1, 0}, {-1, 2}, {-3, 2}}, false, 1.5f, 0.25f, 0},
    {"ConcaveLClockwise",
     {{-3, 2}, {-1, 2}, {-1, 0}, {3, 0}, {3, -1}, {-3, -1}},
     false,
     -2,
     2.25f,
     0},
};
// Test names come from the case names, so these must be unique within a table and use only letters
// and digits.
auto CaseName = [](const auto& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(Lines, Outline, ::testing::ValuesIn(kLines), CaseName);
INSTANTIATE_TEST_SUITE_P(Polygons, Outline, ::testing::ValuesIn(kPolygons), CaseName);

// Separate from Outline so that this test runs over the lines only; there it would be run for the
// polygons as well.
class Line : public PhysicsTest, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(Line, StopsABoxComingFromBelow) {
    GameObject* ground = Make("ground", {0, 0});
    ground->AddComponent<EdgeCollider2D>()->SetPoints(GetParam().points);
    GameObject* box = Make("box", {GetParam().dropX, -2});
    AddBody(box, RigidbodyType2D::Dynamic, -1); // falls upward
    AddBox(box, {0.5f, 0.5f});
    Steps(120);
    EXPECT_NEAR(box->transform->Position().y, GetParam().belowY, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Physics, Line, ::testing::ValuesIn(kLines), CaseName);

// Changing type must end and restart contacts with the callbacks that go with them, though the box
// hardly moves.
TEST_F(PhysicsTest, AKinematicBodyOnStaticGroundLeavesItAndComesBackWhenDynamic) {
    Ground(0);
    GameObject* box = Make("box", {0, 0.26f});
    auto* rb = AddBody(box);
    AddBox(box, {0.5f, 0.5f});
    box->AddComponent<Journal>();
    Steps(10);
    ASSERT_THAT(journal, ElementsAreArray({"box.CollisionEnter(ground)"}));

    rb->SetBodyType(RigidbodyType2D::Kinematic); // kinematic and static make no contacts
    // A body made kinematic keeps its speed, so it is cleared to hold the box in place; the exit
    // must come from the change of type and not from drifting away.
    rb->SetVelocity({0, 0});
    Steps(10);
    EXPECT_THAT(journal,
                ElementsAreArray({"box.CollisionEnter(ground)", "box.CollisionExit(ground)"}));
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    Steps(10);
    EXPECT_EQ(journal.back(), "box.CollisionEnter(ground)");
}

} // namespace
