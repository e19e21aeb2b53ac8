#include "PhysicsFixture.h"
#include "engine/physics/Physics2D.h"

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <ostream>
#include <tuple>

using namespace physics_test;
using ::testing::ElementsAreArray;

namespace {

struct PairingCase {
    const char* name;
    std::function<void(GameObject* area, GameObject* visitor)> act;
    // Entries after the first two enters.
    std::vector<std::string> then;
    // Where a kinematic visitor hears otherwise (kinematic and static solids never touch).
    std::optional<std::vector<std::string>> kinematicThen = std::nullopt;
};

void PrintTo(const PairingCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerPairing
    : public PhysicsTest,
      public ::testing::WithParamInterface<std::tuple<PairingCase, RigidbodyType2D>> {};

// An area (static trigger) with a floating visitor (dynamic with no gravity, or kinematic: a
// hero on a carrier) inside it; the case acts, then the world runs a few steps.
TEST_P(TriggerPairing, EveryExitFollowsAnEnterOnBothSides) {
    const auto& [param, type] = GetParam();
    GameObject* area = Make("area", {0, 0});
    AddBox(area, {2, 2}, true);
    area->AddComponent<Journal>();
    GameObject* visitor = Make("visitor", {0, 0});
    AddBody(visitor, type, 0);
    AddBox(visitor, {0.5f, 0.5f});
    visitor->AddComponent<Journal>();

    Steps(2);
    ASSERT_THAT(journal,
                ElementsAreArray({"area.TriggerEnter(visitor)", "visitor.TriggerEnter(area)"}));
    journal.clear();
    param.act(area, visitor);
    Steps(3);
    bool kinematic = type == RigidbodyType2D::Kinematic;
    EXPECT_THAT(journal, ElementsAreArray(kinematic && param.kinematicThen ? *param.kinematicThen
                                                                           : param.then));
}

const PairingCase kPairingCases[] = {
    PairingCase{"VisitorLeaves",
                [](GameObject*, GameObject* v) {
                    v->GetComponent<Rigidbody2D>()->SetPosition({5, 0});
                },
                {"area.TriggerExit(visitor)", "visitor.TriggerExit(area)"}},
    PairingCase{"VisitorColliderOffAndOn",
                [](GameObject*, GameObject* v) {
                    v->GetComponent<BoxCollider2D>()->SetEnabled(false);
                    v->GetComponent<BoxCollider2D>()->SetEnabled(true);
                },
                {"area.TriggerExit(visitor)", "visitor.TriggerExit(area)",
                 "area.TriggerEnter(visitor)", "visitor.TriggerEnter(area)"}},
    PairingCase{
        "AreaColliderOff",
        [](GameObject* a, GameObject*) { a->GetComponent<BoxCollider2D>()->SetEnabled(false); },
        {"area.TriggerExit(visitor)", "visitor.TriggerExit(area)"}},
    PairingCase{"VisitorHiddenAndShown",
                [](GameObject*, GameObject* v) {
                    // The hidden visitor hears its exit too.
                    v->SetActive(false);
                    v->SetActive(true);
                },
                {"area.TriggerExit(visitor)", "visitor.TriggerExit(area)",
                 "area.TriggerEnter(visitor)", "visitor.TriggerEnter(area)"}},
    PairingCase{"VisitorHidden",
                [](GameObject*, GameObject* v) { v->SetActive(false); },
                {"area.TriggerExit(visitor)", "visitor.TriggerExit(area)"}},
    PairingCase{"VisitorBodySwitchedOffAndOn",
                [](GameObject*, GameObject* v) {
                    v->GetComponent<Rigidbody2D>()->SetEnabled(false);
                    v->GetComponent<Rigidbody2D>()->SetEnabled(true);
                },
                {"area.TriggerExit(visitor)", "visitor.TriggerExit(area)",
                 "area.TriggerEnter(visitor)", "visitor.TriggerEnter(area)"}},
    PairingCase{"VisitorDestroyed",
                [](GameObject*, GameObject* v) { Destroy(v); },
                {"area.TriggerExit(visitor)", "visitor.TriggerExit(area)"}},
    PairingCase{"VisitorResizedInside",
                [](GameObject*, GameObject* v) {
                    // A rebuilt shape that still touches is not a new contact.
                    v->GetComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
                    v->transform->SetLocalScale({1.5f, 1.5f, 1});
                },
                {}},
    PairingCase{"VisitorBecomesSolid",
                [](GameObject*, GameObject* v) {
                    // Still overlapping, but the area is a trigger: the pair
                    // stays a trigger contact, reported again as such.
                    v->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
                },
                {}},
    PairingCase{
        "AreaBecomesSolid",
        [](GameObject* a, GameObject*) { a->GetComponent<BoxCollider2D>()->SetIsTrigger(false); },
        {"area.TriggerExit(visitor)", "visitor.TriggerExit(area)", "area.CollisionEnter(visitor)",
         "visitor.CollisionEnter(area)"},
        std::vector<std::string>{"area.TriggerExit(visitor)", "visitor.TriggerExit(area)"}}};

INSTANTIATE_TEST_SUITE_P(Physics, TriggerPairing,
                         ::testing::Combine(::testing::ValuesIn(kPairingCases),
                                            ::testing::Values(RigidbodyType2D::Dynamic,
                                                              RigidbodyType2D::Kinematic)),
                         [](const auto& info) {
                             bool kinematic = std::get<1>(info.param) == RigidbodyType2D::Kinematic;
                             return std::string(std::get<0>(info.param).name) +
                                    (kinematic ? "_Kinematic" : "_Dynamic");
                         });

// The step that reports the enter adds no stay, so five steps inside give four stays.
TEST_F(PhysicsTest, StaysComeEveryStepWhileInsideAndStopAfterTheExit) {
    GameObject* area = Make("area", {0, 0});
    AddBox(area, {2, 2}, true);
    auto* areaJournal = area->AddComponent<Journal>();
    GameObject* visitor = Make("visitor", {0, 0});
    auto* rb = AddBody(visitor, RigidbodyType2D::Dynamic, 0);
    AddBox(visitor, {0.5f, 0.5f});

    Steps(1); // enter
    Steps(4);
    EXPECT_EQ(areaJournal->stays, 4);
    // Moved clear of the area. The count must remain at four, so the step that reports the exit
    // adds no stay either.
    rb->SetPosition({5, 0});
    Steps(3);
    EXPECT_EQ(areaJournal->stays, 4);
}

// A pickup hides itself when a hero collider touches it. A hero with two colliders touching it
// in the same step must collect it once, and its reports reach the hero's root (the body),
// not just the child objects that hold the colliders.
class Collector : public Component {
public:
    int collected = 0;
    void OnTriggerEnter2D(Collider2D& other) override {
        if (!other.gameObject->CompareTag("Coin")) return;
        ++collected;
        // Hides the other object while reports are still being handed out, which is the situation
        // the test below depends on.
        other.gameObject->SetActive(false);
    }
};

TEST_F(PhysicsTest, AnObjectHiddenByAReportHearsNoMoreEntersInThatDispatch) {
    GameObject* coin = Make("coin", {0, 0});
    coin->tag = "Coin";
    AddCircle(coin, 0.3f, true);
    coin->AddComponent<Journal>();
    GameObject* hero = Make("hero", {0, 0});
    AddBody(hero, RigidbodyType2D::Dynamic, 0);
    auto* collector = hero->AddComponent<Collector>();
    // Sits beside Collector on the root, so the journal shows that the reports for the child
    // colliders arrive here, including the exit caused by hiding the coin.
    hero->AddComponent<Journal>();
    // Two child colliders under one body make two separate pairs with the coin, and both begin in
    // the same step.
    for (const char* part : {"body", "feet"}) {
        GameObject* child = GameObject::Create(part, hero->transform);
        AddBox(child, {0.5f, 0.5f});
    }

    Steps(3);
    EXPECT_EQ(collector->collected, 1);
    EXPECT_FALSE(coin->ActiveSelf());
    // The first pair entered and, with the coin gone, exited; the second pair never entered.
    EXPECT_THAT(journal, ElementsAreArray({"coin.TriggerEnter(body)", "hero.TriggerEnter(coin)",
                                           "coin.TriggerExit(body)", "hero.TriggerExit(coin)"}));
}

// Bodies at rest fall asleep; a trigger that appears or moves around one must still reach it.
TEST_F(PhysicsTest, ASleepingBodyHearsATriggerSwitchedOnOrMovedOntoIt) {
    Ground(0);
    // The box is 0.5 high, so its lower side starts 0.01 above height 0 and it has hardly any way
    // to fall before it rests.
    GameObject* box = Make("box", {0, 0.26f});
    auto* rb = AddBody(box);
    AddBox(box, {0.5f, 0.5f});
    GameObject* area = Make("area", {0, 0.25f});
    auto* trigger = AddBox(area, {1, 1}, true);
    // Kept off while the box settles, so that its enter can only come from switching it on later.
    trigger->SetEnabled(false);
    GameObject* mover = Make("mover", {5, 0.25f});
    AddBox(mover, {1, 1}, true);
    mover->AddComponent<Journal>();
    area->AddComponent<Journal>();
    Steps(100);
    // A precondition: with the box still awake, the enters below would say nothing about sleeping
    // bodies.
    ASSERT_FALSE(rb->IsAwake());

    trigger->SetEnabled(true);
    mover->transform->SetPosition({0, 0.25f, 0});
    Steps(2);
    // The two triggers are independent of each other, so their order is left open. The box carries
    // no Journal, so only the trigger sides appear.
    EXPECT_THAT(journal, ::testing::UnorderedElementsAre("area.TriggerEnter(box)",
                                                         "mover.TriggerEnter(box)"));
}

// Only the visitor keeps a journal here. Its exit must still name the area, although Destroy was
// called on that object before the step that reports it.
TEST_F(PhysicsTest, DestroyingTheAreaMidContactLeavesTheVisitorWithItsExit) {
    GameObject* area = Make("area", {0, 0});
    AddBox(area, {2, 2}, true);
    GameObject* visitor = Make("visitor", {0, 0});
    AddBody(visitor, RigidbodyType2D::Dynamic, 0);
    AddBox(visitor, {0.5f, 0.5f});
    visitor->AddComponent<Journal>();
    Steps(2);
    Destroy(area);
    Steps(3);
    EXPECT_THAT(journal,
                ElementsAreArray({"visitor.TriggerEnter(area)", "visitor.TriggerExit(area)"}));
    // The world goes on without it.
    std::vector<Collider2D*> found;
    // Only the visitor may be found at the origin; an area left behind in the world would make it
    // two.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.1f, found), 1);
}

// Box2D pairs no two bodies that are both static or kinematic; the engine finds those overlaps
// itself when a trigger is one side. Each case passes a rider from x = -3 to x = 3 through an
// area at the origin, one tenth a step.
enum class Motion {
    CarriedByParent, // a kinematic rider under a moving object, as a hero on a zipline
    OwnVelocity,     // a kinematic rider with a velocity of its own
    AreaSweeps,      // a kinematic area moved over a kinematic rider at rest
};

struct PassCase {
    const char* name;
    Motion motion;
    bool areaTrigger;
    bool riderTrigger;
    bool ignoredLayers;
    bool reported;
};

void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.name;
}

class KinematicPass : public PhysicsTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(KinematicPass, EntersAndExitsOnceEachWhenATriggerIsOneSide) {
    const PassCase& c = GetParam();
    bool areaMoves = c.motion == Motion::AreaSweeps;
    GameObject* area = Make("area", {areaMoves ? 3.0f : 0.0f, 0});
    if (areaMoves) AddBody(area, RigidbodyType2D::Kinematic);
    AddBox(area, {1, 1}, c.areaTrigger);
    area->AddComponent<Journal>();
    GameObject* carrier = Make("carrier", {c.motion == Motion::CarriedByParent ? -3.0f : 0, 0});
    GameObject* rider = GameObject::Create("rider", carrier->transform);
    rider->layer = c.ignoredLayers ? 9 : 0;
    if (c.ignoredLayers) Physics2D::IgnoreLayerCollision(0, 9, true);
    rider->transform->SetPosition({areaMoves ? 0.0f : -3.0f, 0, 0});
    auto* body = AddBody(rider, RigidbodyType2D::Kinematic);
    AddBox(rider, {0.5f, 0.5f}, c.riderTrigger);
    rider->AddComponent<Journal>();
    if (c.motion == Motion::OwnVelocity) body->SetVelocity({5, 0});
    if (areaMoves) Steps(60); // the rider falls asleep first

    for (int i = 0; i < 60; ++i) {
        if (c.motion == Motion::CarriedByParent)
            carrier->transform->SetPosition({-3 + 0.1f * float(i + 1), 0, 0});
        if (areaMoves) area->transform->SetPosition({3 - 0.1f * float(i + 1), 0, 0});
        Steps(1);
    }
    std::vector<std::string> expected;
    if (c.reported)
        expected = {"area.TriggerEnter(rider)", "rider.TriggerEnter(area)",
                    "area.TriggerExit(rider)", "rider.TriggerExit(area)"};
    EXPECT_THAT(journal, ElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, KinematicPass,
    ::testing::Values(
        PassCase{"RiderCarriedThroughAStaticTrigger", Motion::CarriedByParent, true, false, false,
                 true},
        PassCase{"RiderWithVelocityThroughAStaticTrigger", Motion::OwnVelocity, true, false, false,
                 true},
        PassCase{"TriggerRiderThroughAStaticSolid", Motion::CarriedByParent, false, true, false,
                 true},
        PassCase{"KinematicTriggerOverARestingRider", Motion::AreaSweeps, true, false, false, true},
        PassCase{"TwoSolidsStayApart", Motion::CarriedByParent, false, false, false, false},
        PassCase{"IgnoredLayersStayApart", Motion::CarriedByParent, true, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A hero boarding a carrier inside a trigger turns kinematic there, and back when it gets off:
// the trigger goes on seeing it, with no exit and enter for the change of body.
TEST_F(PhysicsTest, ARiderChangingBodyTypeInsideATriggerStaysInsideIt) {
    GameObject* area = Make("area", {0, 0});
    AddBox(area, {2, 2}, true);
    auto* areaJournal = area->AddComponent<Journal>();
    GameObject* rider = Make("rider", {0, 0});
    auto* rb = AddBody(rider, RigidbodyType2D::Dynamic, 0);
    AddBox(rider, {0.5f, 0.5f});
    Steps(2);
    ASSERT_THAT(journal, ElementsAreArray({"area.TriggerEnter(rider)"}));

    rb->SetBodyType(RigidbodyType2D::Kinematic);
    Steps(3);
    int stays = areaJournal->stays;
    EXPECT_GE(stays, 3) << "stays go on while it rides";
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    Steps(3);
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetVelocity({10, 0});
    Steps(20);
    EXPECT_THAT(journal, ElementsAreArray({"area.TriggerEnter(rider)", "area.TriggerExit(rider)"}));
}

} // namespace
