// The travelling hand: its timed cycle between its two points, and the shipped hand skeleton.
#include "game/player/HandMove.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/detail/SkeletonLibrary.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector3;

class HandMoveTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(TWINEXIT_CONTENT_DIR);
        auto* parent = GameObject::Create("Tutorial");
        auto* a = GameObject::Create("A", parent->transform);
        a->transform->SetLocalPosition({1, 0, 0});
        auto* b = GameObject::Create("B", parent->transform);
        b->transform->SetLocalPosition({1.9f, 0, 0});
        auto* go = GameObject::Create("Hand", parent->transform);
        go->SetActive(false);
        skeleton =
            GameObject::Create("Skeleton", go->transform)->AddComponent<engine::SkeletonGraphic>();
        skeleton->SetSkeletonData(engine::SkeletonLibrary::Load("skeletons/hand.json"));
        hand = go->AddComponent<game::HandMove>();
        hand->a = a->transform;
        hand->b = b->transform;
        go->SetActive(true);
    }
    float X() const { return hand->transform->LocalPosition().x; }
    float Scale() const { return hand->transform->LocalScale().x; }
    std::string Playing() const { return skeleton->CurrentAnimationName(); }

    game::HandMove* hand = nullptr;
    engine::SkeletonGraphic* skeleton = nullptr;
};

TEST_F(HandMoveTest, ShowsUpClicksGlidesClicksAndStartsOver) {
    // Placed at its start point at once, and found its skeleton below.
    EXPECT_FLOAT_EQ(X(), 1);
    EXPECT_EQ(hand->anim.Get(), skeleton);

    // The first pause.
    Seconds(0.45);
    EXPECT_EQ(Playing(), "");
    // Then it clicks at the start for half a second, without moving.
    Seconds(0.1);
    EXPECT_EQ(Playing(), "click3");
    EXPECT_FLOAT_EQ(Scale(), 1);
    Seconds(0.4);
    EXPECT_FLOAT_EQ(X(), 1);
    // Glides 0.09 a frame: 0.9 away is ten frames.
    Seconds(0.1);
    EXPECT_GT(X(), 1);
    EXPECT_LT(X(), 1.9f);
    Seconds(0.2);
    EXPECT_NEAR(X(), 1.9f, 0.02f);
    EXPECT_EQ(Playing(), "click_loop");

    // The first click at the end lasts its 0.5 s, then the hand is back at the start, hidden.
    Seconds(0.55);
    EXPECT_FLOAT_EQ(X(), 1);
    EXPECT_FLOAT_EQ(Scale(), 0);
    EXPECT_FALSE(hand->isFirst);
    EXPECT_FALSE(hand->isFirst2);

    // Every later cycle: 0.5 s hidden, 0.5 s of clicks, the glide, then 0.8 s at the end.
    Seconds(0.55);
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_EQ(Playing(), "click3");
    Seconds(0.9);
    EXPECT_NEAR(X(), 1.9f, 0.02f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(X(), 1);
}

TEST_F(HandMoveTest, WithoutItsPointsItStaysPut) {
    engine::Log::BeginCapture();
    auto* go = GameObject::Create("Lost hand");
    auto* lost = go->AddComponent<game::HandMove>();
    std::string log = engine::Log::EndCapture();
    EXPECT_NE(log.find("no start or end point"), std::string::npos) << log;
    Seconds(2);
    EXPECT_EQ(go->transform->LocalPosition(), Vector3::Zero());
    EXPECT_EQ(lost->t.Get(), go->transform);
}

// The hand's file loads cleanly and has the two gestures the tutorials play.
TEST(HandSkeletonTest, HasTheClickAnimations) {
    engine::Resources::SetRoot(TWINEXIT_CONTENT_DIR);
    engine::Log::BeginCapture();
    auto data = engine::SkeletonLibrary::Load("skeletons/hand.json");
    std::string log = engine::Log::EndCapture();
    ASSERT_TRUE(data) << log;
    EXPECT_EQ(log, "");
    for (const char* name : {"click3", "click_loop"})
        EXPECT_NE(data->FindAnimation(name), nullptr) << name;
}

} // namespace
