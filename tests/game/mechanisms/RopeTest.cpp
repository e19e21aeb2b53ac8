/*
 * Loads a rope hung at height 5, lets it swing out and checks where its parts come to rest. One
 * test keeps the lantern on the last segment, the other switches that off and expects the lantern
 * on the floor while the rope still hangs.
 */
#include "game/mechanisms/Rope.h"
#include "../player/HeroFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

namespace {

using game::Rope;

class RopeTest : public hero_test::HeroFixture {};

TEST_F(RopeTest, ItsSegmentsHangInOrderWithTheRopesTagAndTheLanternOnTheLast) {
    Load({R"({"prefab": "prefabs/mechanisms/Rope", "name": "Rope",
              "transform": {"position": [0, 5]}})"});
    auto* rope = FindComponent<Rope>("Level/Rope");
    ASSERT_TRUE(rope);
    ASSERT_EQ(rope->segmentRBs.size(), 8u) << "the lantern is no segment";
    EXPECT_EQ(rope->segmentRBs.front()->gameObject->name, "Segment0");
    EXPECT_EQ(rope->segmentRBs.back()->gameObject->name, "Segment7");
    // Nine against eight segments: the lantern's collider and joint are counted here, though its
    // body is not in segmentRBs.
    EXPECT_EQ(rope->bcs.size(), 9u);
    EXPECT_EQ(rope->joints.size(), 9u);
    for (auto* segment : rope->bcs) {
        EXPECT_EQ(segment->gameObject->tag, "Rope");
        EXPECT_EQ(segment->gameObject->layer, 0);
    }

    // Time for the rope to settle before the positions are read.
    Seconds(3);
    auto* lantern = FindComponent<engine::Rigidbody2D>("Level/Rope/Lantern");
    EXPECT_NEAR(lantern->Position().x, 0, 0.1f);
    EXPECT_GT(lantern->Position().y, 1.5f) << "it hangs on the rope, not on the floor";
    EXPECT_LT(lantern->Position().y, 2.9f);
}

TEST_F(RopeTest, WithoutAHookBelowTheLastJointStaysOffAndTheEndHangsFree) {
    Load({R"({"prefab": "prefabs/mechanisms/Rope", "name": "Rope",
              "transform": {"position": [0, 5]}, "fields": {"Rope": {"HangLastSegment": false}}})"});
    Seconds(2);
    auto* lantern = FindComponent<engine::Rigidbody2D>("Level/Rope/Lantern");
    EXPECT_LT(lantern->Position().y, 0.5f) << "nothing holds the lantern: it fell";
    auto* last = FindComponent<engine::Rigidbody2D>("Level/Rope/Segment7");
    // The eight segments span 2.4, so the rope ends at 2.6; the last one's centre is half a
    // segment, 0.15, higher, at 2.75.
    EXPECT_NEAR(last->Position().y, 5 - 2.4f + 0.15f, 0.2f);
}

} // namespace
