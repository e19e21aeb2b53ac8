#include "AnimTestSkeleton.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using engine::Skeleton;

namespace {

constexpr float kDeg = 3.14159265f / 180.0f;

struct PoseCase {
    float time;
    float rotation; // the arm's local rotation: setup 10 plus the key
    float x, y;     // the arm's local position: setup (1, 2) plus the key
    float scaleX;
    const char* attachment; // the front slot's, "" for none
    bool frontFirst;        // draw order: front drawn behind back
    float tint;             // the front slot's tint, grey level and alpha
};

class SkeletonPoseTest : public ::testing::Test {
protected:
    std::shared_ptr<const engine::SkeletonData> data = anim_test::LoadTestSkeleton();
    Skeleton skeleton{data};
    const engine::Animation* swing = data->FindAnimation("swing");

    void PoseAt(float time) {
        skeleton.SetToSetupPose();
        swing->Apply(skeleton, time);
        skeleton.UpdateWorldTransform();
    }
    std::string FrontAttachment() const {
        const engine::Attachment* a = skeleton.SlotAttachment(data->FindSlot("front"));
        return a ? a->name : "";
    }
};

} // namespace

TEST_F(SkeletonPoseTest, PoseAtGivenTimesFollowsLinearAndSteppedKeys) {
    ASSERT_NE(swing, nullptr);
    EXPECT_FLOAT_EQ(swing->duration, 2.0f); // the last key, no "duration" given
    const PoseCase cases[] = {
        // Rotation: linear 0 -> 90 over the first second, then stepped (held) until 2.
        // Scale: one key at 1, so the setup scale holds before it.
        {0.0f, 10, 1.0f, 2.0f, 1, "dot", false, 1.0f},
        {0.5f, 55, 2.0f, 1.5f, 1, "star", false, 0.75f},
        {1.0f, 100, 3.0f, 1.0f, 2, "star", true, 0.5f},
        {1.49f, 100, 3.98f, 0.51f, 2, "star", true, 0.255f},
        {1.5f, 100, 4.0f, 0.5f, 2, "", false, 0.25f},
        {1.99f, 100, 4.98f, 0.01f, 2, "", false, 0.005f},
        {2.0f, 10, 5.0f, 0.0f, 2, "", false, 0.0f},
        {5.0f, 10, 5.0f, 0.0f, 2, "", false, 0.0f}, // past the end: held at the end
    };
    const int arm = data->FindBone("arm");
    const int front = data->FindSlot("front");
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.time);
        PoseAt(c.time);
        const engine::BonePose& p = skeleton.bones[arm];
        EXPECT_NEAR(p.rotation, c.rotation, 1e-3f);
        EXPECT_NEAR(p.x, c.x, 1e-4f);
        EXPECT_NEAR(p.y, c.y, 1e-4f);
        EXPECT_FLOAT_EQ(p.scaleX, c.scaleX);
        EXPECT_FLOAT_EQ(p.scaleY, 1.0f);
        EXPECT_EQ(FrontAttachment(), c.attachment);
        EXPECT_EQ(skeleton.drawOrder[0] == front, c.frontFirst);
        // The slot is red; the tint runs from white to transparent black.
        engine::Color color = skeleton.SlotColor(front);
        EXPECT_NEAR(color.r, c.tint, 1e-3f);
        EXPECT_NEAR(color.g, 0.0f, 1e-6f);
        EXPECT_NEAR(color.a, c.tint, 1e-3f);
    }
}

TEST_F(SkeletonPoseTest, BonesComposeDownTheTree) {
    PoseAt(0);
    const engine::BonePose& hand = skeleton.bones[data->FindBone("hand")];
    EXPECT_NEAR(hand.worldX, 1 + 2 * std::cos(10 * kDeg), 1e-5f);
    EXPECT_NEAR(hand.worldY, 2 + 2 * std::sin(10 * kDeg), 1e-5f);

    // At 1 s the arm is at (3, 1), turned 100 degrees and stretched twice along its length.
    PoseAt(1);
    EXPECT_NEAR(hand.worldX, 3 + 4 * std::cos(100 * kDeg), 1e-5f);
    EXPECT_NEAR(hand.worldY, 1 + 4 * std::sin(100 * kDeg), 1e-5f);
    // A point one unit up the hand: the arm's stretch is along its own x only.
    engine::Vector2 up = hand.ToSkeleton({0, 1});
    EXPECT_NEAR(up.x - hand.worldX, std::cos(190 * kDeg), 1e-5f);
    EXPECT_NEAR(up.y - hand.worldY, std::sin(190 * kDeg), 1e-5f);
}

TEST_F(SkeletonPoseTest, SetupPoseUndoesAnAnimation) {
    PoseAt(1.2f);
    skeleton.SetToSetupPose();
    skeleton.UpdateWorldTransform();
    const engine::BonePose& arm = skeleton.bones[data->FindBone("arm")];
    EXPECT_FLOAT_EQ(arm.rotation, 10);
    EXPECT_FLOAT_EQ(arm.scaleX, 1);
    EXPECT_EQ(FrontAttachment(), "dot");
    EXPECT_EQ(skeleton.drawOrder[0], data->FindSlot("back"));
    EXPECT_EQ(skeleton.SlotColor(data->FindSlot("front")), engine::Color(1, 0, 0, 1));
}

TEST_F(SkeletonPoseTest, BoundsCoverWhatIsShown) {
    PoseAt(0);
    // The 2 x 2 box on the root and the dot of radius 0.5 on the hand.
    engine::Rect r = skeleton.Bounds();
    const engine::BonePose& hand = skeleton.bones[data->FindBone("hand")];
    EXPECT_NEAR(r.x, -1, 1e-4f);
    EXPECT_NEAR(r.y, -1, 1e-4f);
    EXPECT_GE(r.XMax(), hand.worldX + 0.49f);
    EXPECT_GE(r.YMax(), hand.worldY + 0.49f);

    PoseAt(1.7f); // the front slot shows nothing: only the box remains
    r = skeleton.Bounds();
    EXPECT_NEAR(r.width, 2, 1e-4f);
    EXPECT_NEAR(r.height, 2, 1e-4f);
}
