/*
 * Puts overlapping objects into the world, steps it and compares the reports collected in the
 * shared journal with the expected lines, mostly in exact order. The parameterised suite builds
 * one area and one visitor, waits for their enters, clears the journal and then lets each case
 * change one thing. The separate tests cover the count of stays, an object hidden from inside a
 * report, a sleeping body and an area destroyed during contact.
 */
#include "PhysicsFixture.h"
#include "engine/physics/Physics2D.h"

#include <gmock/gmock.h>

#include <functional>

using namespace physics_test;
using ::testing::ElementsAreArray;

namespace {

// One way to disturb an existing contact. An empty list in the last field means that the act must
// cause no report at all.
struct PairingCase {
    const char* name;
    std::function<void(GameObject* area, GameObject* visitor)> act;
    // Entries after the first two enters.
    std::vector<std::string> then;
};

class TriggerPairing : public PhysicsTest, public ::testing::WithParamInterface<PairingCase> {};

// An area (static trigger) with a floating visitor (dynamic, no gravity) inside it; the case
// acts, then the world runs a few steps.
TEST_P(TriggerPairing, EveryExitFollowsAnEnterOnBothSides) {
    GameObject* area = Make("area", {0, 0});
    AddBox(area, {2, 2}, true);
    area->AddComponent<Journal>();
    GameObject* visitor = Make("visitor", {0, 0});
    AddBody(visitor, RigidbodyType2D::Dynamic, 0);
    AddBox(visitor, {0.5f, 0.5f});
    visitor->AddComponent<Journal>();

    Steps(2);
    // This has to stop the test: without a first contact, a case that expects no further reports
    // would pass for the wrong reason.
    ASSERT_THAT(journal,
                ElementsAreArray({"area.TriggerEnter(visitor)", "visitor.TriggerEnter(area)"}));
    journal.clear();
    GetParam().act(area, visitor);
    // More steps than one, so that a late or repeated report would also end up in the journal and
    // fail the comparison.
    Steps(3);
    EXPECT_THAT(journal, ElementsAreArray(GetParam().then));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerPairing,
    ::testing::Values(PairingCase{"VisitorLeaves",
                                  [](GameObject*, GameObject* v) {
                                      v->GetComponent<Rigidbody2D>()->SetPosition({5, 0});
                                  },
                                  {"area.TriggerExit(visitor)", "visitor.TriggerExit(area)"}},
                      PairingCase{"VisitorColliderOffAndOn",
                                  [](GameObject*, GameObject* v) {
                                      // No step runs between off and on, yet the contact counts as
                                      // ended: the old pair gets its exits before the new one gets
                                      // its enters.
                                      v->GetComponent<BoxCollider2D>()->SetEnabled(false);
                                      v->GetComponent<BoxCollider2D>()->SetEnabled(true);
                                  },
                                  {"area.TriggerExit(visitor)", "visitor.TriggerExit(area)",
                                   "area.TriggerEnter(visitor)", "visitor.TriggerEnter(area)"}},
                      PairingCase{"AreaColliderOff",
                                  [](GameObject* a, GameObject*) {
                                      // The side whose own collider is switched off still has to
                                      // hear the exit, just like the visitor.
                                      a->GetComponent<BoxCollider2D>()->SetEnabled(false);
                                  },
                                  {"area.TriggerExit(visitor)", "visitor.TriggerExit(area)"}},
                      PairingCase{"VisitorHiddenAndShown",
                                  [](GameObject*, GameObject* v) {
                                      // The hidden visitor hears its exit too.
                                      v->SetActive(false);
                                      // Shown again before the world steps, so both the exits and
                                      // the new enters have to come out of the steps after the
                                      // act.
                                      v->SetActive(true);
                                  },
                                  {"area.TriggerExit(visitor)", "visitor.TriggerExit(area)",
                                   "area.TriggerEnter(visitor)", "visitor.TriggerEnter(area)"}},
                      PairingCase{"VisitorHidden",
                                  [](GameObject*, GameObject* v) { v->SetActive(false); },
                                  {"area.TriggerExit(visitor)", "visitor.TriggerExit(area)"}},
                      PairingCase{"VisitorBodySwitchedOffAndOn",
                                  [](GameObject*, GameObject* v) {
                                      // The collider itself stays enabled here; switching off the
                                      // body it belongs to has to end the contact in the same way.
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
                                      // The visitor is now 0.8 * 1.5 = 1.2 on a side and still
                                      // centred in the area, so the overlap never ends and nothing
                                      // may be reported.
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
                      PairingCase{"AreaBecomesSolid",
                                  [](GameObject* a, GameObject*) {
                                      // The overlap goes on but changes its kind: the trigger
                                      // contact must be closed on both sides before the collision
                                      // is opened.
                                      a->GetComponent<BoxCollider2D>()->SetIsTrigger(false);
                                  },
                                  {"area.TriggerExit(visitor)", "visitor.TriggerExit(area)",
                                   "area.CollisionEnter(visitor)",
                                   "visitor.CollisionEnter(area)"}}),
    [](const auto& info) { return std::string(info.param.name); });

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

} // namespace
