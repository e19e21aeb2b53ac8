#include "AnimTestSkeleton.h"

#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using engine::AttachmentKind;
using engine::Color;
using engine::Skeleton;

namespace {

class SkinTest : public ::testing::Test {
protected:
    std::shared_ptr<const engine::SkeletonData> data = anim_test::LoadTestSkeleton();
    Skeleton skeleton{data};
    int back = data->FindSlot("back");
    int front = data->FindSlot("front");
};

} // namespace

TEST_F(SkinTest, ASkinReplacesTheAttachmentsAndColoursItNames) {
    ASSERT_EQ(skeleton.SlotAttachment(front)->kind, AttachmentKind::Circle);
    EXPECT_EQ(skeleton.SlotColor(front), Color(1, 0, 0, 1));
    const engine::Attachment* box = skeleton.SlotAttachment(back);

    ASSERT_TRUE(skeleton.SetSkin("blue"));
    // Its own "dot" for the front slot, and its colour.
    EXPECT_EQ(skeleton.SlotAttachment(front)->kind, AttachmentKind::Rectangle);
    EXPECT_EQ(skeleton.SlotColor(front), Color(0, 0, 1, 1));
    // What it leaves out comes from the default skin and the slot.
    EXPECT_EQ(skeleton.SlotAttachment(back), box);
    EXPECT_EQ(skeleton.SlotColor(back), Color(1, 1, 1, 1));
    // An animation switching to an attachment the skin lacks finds the default one.
    data->FindAnimation("swing")->Apply(skeleton, 0.5f);
    EXPECT_EQ(skeleton.SlotAttachment(front)->name, "star");
    EXPECT_EQ(skeleton.SlotAttachment(front)->kind, AttachmentKind::Polygon);
    // Tints multiply the skin's colour, so one animation suits every skin.
    EXPECT_NEAR(skeleton.SlotColor(front).b, 0.75f, 1e-4f);
    EXPECT_NEAR(skeleton.SlotColor(front).r, 0.0f, 1e-6f);

    ASSERT_TRUE(skeleton.SetSkin("default"));
    skeleton.SetToSetupPose();
    EXPECT_EQ(skeleton.SlotAttachment(front)->kind, AttachmentKind::Circle);
    EXPECT_EQ(skeleton.SlotColor(front), Color(1, 0, 0, 1));
}

TEST_F(SkinTest, AnUnknownSkinIsLoggedOnceAndKeepsTheOldOne) {
    ASSERT_TRUE(skeleton.SetSkin("blue"));
    engine::Log::BeginCapture();
    EXPECT_FALSE(skeleton.SetSkin("7_1"));
    EXPECT_FALSE(skeleton.SetSkin("7_1"));
    std::string log = engine::Log::EndCapture();
    EXPECT_EQ(skeleton.CurrentSkin().name, "blue");
    EXPECT_NE(log.find("\"7_1\""), std::string::npos);
    EXPECT_EQ(log.find("\"7_1\""), log.rfind("\"7_1\"")) << log;
}
