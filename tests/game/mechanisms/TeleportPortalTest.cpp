/*
 * Checks that entering one portal hides a box, places it at the paired portal and shows it again a
 * moment after that portal is seen. LoadPair builds the level and must run first. The tests then
 * hand a collider straight to OnTriggerEnter2D and set B's visibility through SeeB, so entry and
 * sighting happen at exact moments and the waits can be measured from them.
 */
#include "game/mechanisms/TeleportPortal.h"
#include "../player/HeroFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/mechanisms/VisibleCheck2.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::TeleportPortal;

// Portal A at (0, 0) facing left; its pair B at (10, 0), facing right or (`sameWay`) left too;
// a box beside A.
class TeleportPortalTest : public hero_test::HeroFixture {
protected:
    // Each portal names the other by its path in the level, so either can serve as the entrance.
    // `sameWay` picks B's prefab, which decides whether an arriving box is mirrored and which way
    // it is pushed.
    void LoadPair(bool sameWay) {
        std::string b = sameWay ? "TeleportPortal" : "TeleportPortalRight";
        Load(
            {R"({"prefab": "prefabs/mechanisms/TeleportPortal", "name": "A",
                  "fields": {"TeleportPortal": {"other": {"ref": "Level/B"}}}})",
             R"({"prefab": "prefabs/mechanisms/)" + b +
                 R"(", "name": "B", "transform": {"position": [10, 0]},
                  "fields": {"TeleportPortal": {"other": {"ref": "Level/A"}}}})",
             R"({"prefab": "prefabs/level/Box", "name": "Box", "transform": {"position": [-3, 0.5]}})"});
        a = FindComponent<TeleportPortal>("Level/A");
        pairB = FindComponent<TeleportPortal>("Level/B");
        box = Find("Level/Box");
        ASSERT_TRUE(a && pairB && box);
        Seconds(1);
    }
    // Calls the visibility callbacks on B's Ring child directly, so the tests need not move a
    // camera to bring B on or off screen.
    void SeeB(bool seen) {
        auto* check = FindComponent<game::VisibleCheck2>("Level/B/Ring");
        if (seen)
            check->OnBecameVisible();
        else
            check->OnBecameInvisible();
    }
    engine::Collider2D& BoxCollider() { return *box->GetComponent<engine::BoxCollider2D>(); }

    TeleportPortal* a = nullptr;
    TeleportPortal* pairB = nullptr;
    engine::GameObject* box = nullptr;
};

TEST_F(TeleportPortalTest, ABoxShowsAtThePairOnceItIsSeenAndIsPushedOutOfItsMouth) {
    LoadPair(false);
    // B has to be unseen before the box enters; otherwise the countdown to its reappearance could
    // start at once.
    SeeB(false);
    a->OnTriggerEnter2D(BoxCollider());
    EXPECT_FALSE(box->ActiveSelf()) << "hidden at once";
    EXPECT_NEAR(box->transform->Position().x, 10.9f, 0.01f) << "placed at B's exit point";
    Seconds(1);
    EXPECT_FALSE(box->ActiveSelf()) << "B is off screen";

    SeeB(true);
    Seconds(0.1);
    EXPECT_FALSE(box->ActiveSelf()) << "0.2 s after B is seen";
    // 0.1 + 0.15 = 0.25 s since B was seen, just past the 0.2 s delay.
    Seconds(0.15);
    ASSERT_TRUE(box->ActiveSelf());
    EXPECT_FLOAT_EQ(box->transform->LocalScale().x, 1) << "the pair faces opposite ways";
    // B's scale x is -1: the push is (-1 x -30, 0) on a box of mass 2.
    EXPECT_NEAR(box->GetComponent<engine::Rigidbody2D>()->Velocity().x, 15, 1.5f);
}

TEST_F(TeleportPortalTest, APairFacingTheSameWayTurnsArrivalsAround) {
    LoadPair(true);
    SeeB(true);
    a->OnTriggerEnter2D(BoxCollider());
    Seconds(0.3);
    ASSERT_TRUE(box->ActiveSelf());
    EXPECT_FLOAT_EQ(box->transform->LocalScale().x, -1);
    // The push is -30 on a mass of 2, hence -15: the opposite sign to the pair that faces opposite
    // ways.
    EXPECT_NEAR(box->GetComponent<engine::Rigidbody2D>()->Velocity().x, -15, 1.5f);
    EXPECT_LT(box->transform->Position().x, 9.2f) << "out of the mouth, to the left";
}

// However long the arrival waited to be seen, it cannot be sent straight back.
TEST_F(TeleportPortalTest, AnArrivalIsNotSentStraightBackAfterASlowReappearance) {
    LoadPair(false);
    SeeB(false);
    a->OnTriggerEnter2D(BoxCollider());
    // Longer than B's lock lasts. A lock counted from the entry would have run out by now, and the
    // box could go back as soon as it appeared.
    Seconds(2);
    SeeB(true);
    Seconds(0.3);
    ASSERT_TRUE(box->ActiveSelf());
    pairB->OnTriggerEnter2D(BoxCollider());
    EXPECT_TRUE(box->ActiveSelf()) << "B's lock counts from the reappearance";

    // 0.3 + 0.8 = 1.1 s since B was seen, so about 0.9 s since the box reappeared 0.2 s into that
    // time.
    Seconds(0.8);
    pairB->OnTriggerEnter2D(BoxCollider());
    EXPECT_FALSE(box->ActiveSelf()) << "after the lock it goes back through";
}

TEST_F(TeleportPortalTest, OnlyHeroesAndBoxesTravelAndAPortalWithoutPairLogs) {
    LoadPair(false);
    auto* stone = Find("Level/A/Base");
    // Gives a part of the portal itself a collider, as an example of something that is neither
    // hero nor box.
    auto* collider = stone->AddComponent<engine::BoxCollider2D>();
    a->OnTriggerEnter2D(*collider);
    EXPECT_TRUE(stone->ActiveSelf());

    // Capture starts before Load because the complaint about the absent pair is logged while the
    // level loads, not when something enters.
    engine::Log::BeginCapture();
    Load(
        {R"({"prefab": "prefabs/mechanisms/TeleportPortal", "name": "Lone"})",
         R"({"prefab": "prefabs/level/Box", "name": "Box", "transform": {"position": [-3, 0.5]}})"});
    std::string log = engine::Log::EndCapture();
    EXPECT_NE(log.find("Lone: no paired portal"), std::string::npos) << log;
    // With no pair there is nowhere to reappear, so the box must not be hidden.
    FindComponent<TeleportPortal>("Level/Lone")
        ->OnTriggerEnter2D(*Find("Level/Box")->GetComponent<engine::BoxCollider2D>());
    EXPECT_TRUE(Find("Level/Box")->ActiveSelf());
}

} // namespace
