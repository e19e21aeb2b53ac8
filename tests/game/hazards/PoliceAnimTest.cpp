#include "game/hazards/PoliceAnim.h"

#include "../mechanisms/MechanismFixture.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace {

using game::PoliceAnim;

// The screen's guard at x = 10, walking 3 units right at 0.1 units a frame and back.
class PoliceAnimTest : public mechanisms_test::MechanismFixture {
protected:
    void Load(float speed) {
        ASSERT_TRUE(
            LoadLevel(R"({"name": "Figure", "transform": {"position": [10, 0], "scale": [2, 2]},
            "components": [{"type": "PoliceAnim", "fields": {"rightTarget": 3, "speed": )" +
                      std::to_string(speed) + "}}]}"));
        figure = FindComponent<PoliceAnim>("Level/map/Figure");
        ASSERT_TRUE(figure);
    }
    float X() const { return figure->transform->LocalPosition().x; }
    float ScaleX() const { return figure->transform->LocalScale().x; }
    PoliceAnim* figure = nullptr;
};

TEST_F(PoliceAnimTest, PausesWalksRightAndComesBackForever) {
    Load(1);
    Frame();
    // Waiting at the left end, mirrored.
    EXPECT_EQ(ScaleX(), -2);
    Seconds(2.9);
    EXPECT_FLOAT_EQ(X(), 10);
    // Then 0.1 a frame whatever the frame time: 3 units take about 30 frames.
    Seconds(0.1);
    Frames(15);
    EXPECT_GT(X(), 10.8f);
    EXPECT_LT(X(), 12.2f);
    // Turned back at the right end (and already a step on his way).
    while (ScaleX() < 0)
        Frame();
    EXPECT_GT(X(), 12.7f);
    Frames(32);
    EXPECT_LT(X(), 10.2f);
    // The next round starts with the pause again.
    Frames(2);
    EXPECT_EQ(ScaleX(), -2);
    EXPECT_FLOAT_EQ(X(), 10);
}

TEST_F(PoliceAnimTest, AFigureThatCannotMoveJustWaits) {
    Load(0);
    Seconds(8);
    EXPECT_FLOAT_EQ(X(), 10);
}

TEST_F(PoliceAnimTest, DisablingStopsHimWhereHeIs) {
    Load(1);
    Seconds(3.2);
    float at = X();
    ASSERT_GT(at, 10);
    figure->SetEnabled(false);
    Frames(10);
    EXPECT_FLOAT_EQ(X(), at);
}

} // namespace
