/*
 * Checks a rope that grabs a jumping hero, carries it and lets it go, by running frames against
 * the prefab. LoadRope builds the level and refreshes the two pointers the tests share, so it must
 * come before JumpRight. JumpRight plays the input up to the grab, and the tests then read the
 * outcome from the hero's body type and parent, the rope's drag and the visibility of the
 * on-screen controls.
 */
#include "game/mechanisms/SwingRope.h"
#include "../player/HeroFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/player/OnScreenKeyHandler.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::PlayerController;
using game::SwingRope;
using hero_test::HeroAt;

// The shipped swing rope hanging from (3, 4.2): its rider's hands 3.2 lower, its grab area
// reaching down to the floor. The hero starts 1.3 units left of it.
class SwingRopeTest : public hero_test::HeroFixture {
protected:
    // `fields` must be a complete JSON object, since it is spliced into the override of the
    // prefab's Bob child. A test may call this twice: each call loads a new level and looks both
    // pointers up again.
    void LoadRope(const std::string& fields = "{}") {
        Load({HeroAt("Hero", 0, 1.7f),
              R"({"prefab": "prefabs/mechanisms/SwingRope", "name": "Swing",
                  "transform": {"position": [3, 4.2]},
                  "overrides": {"Bob": {"fields": {"SwingRope": )" +
                  fields + "}}}}"},
             {R"({"name": "Controls", "components": [{"type": "OnScreenKeyHandler"}]})"});
        rope = FindComponent<SwingRope>("Level/Swing/Bob");
        hero = Hero();
        ASSERT_TRUE(rope && hero);
        Seconds(0.3);
    }
    // Jumps toward the rope, holding right until it grabs or lands again.
    void JumpRight() {
        hero->OnJump();
        FramesUntil(
            [&] {
                // The grab is tested before input is sent, so a hero already riding gets no
                // further move. The result of FramesUntil is dropped, so callers must check
                // IsSwinging themselves.
                if (rope->pc.Get() == hero && rope->IsSwinging()) return true;
                hero->OnMoveRight();
                return false;
            },
            1.2);
    }
    float SwingX() const { return rope->transform->LocalPosition().x; }
    bool ControlsShown() { return Find("Controls")->ActiveSelf(); }

    SwingRope* rope = nullptr;
    PlayerController* hero = nullptr;
};

TEST_F(SwingRopeTest, AHeroJumpingInSwingsAcrossAndDropsAtTheFarSide) {
    LoadRope();
    JumpRight();
    ASSERT_TRUE(rope->IsSwinging());
    EXPECT_TRUE(hero->rb2d->IsKinematic());
    EXPECT_EQ(hero->transform->Parent(), rope->transform);
    EXPECT_FLOAT_EQ(rope->maxDistance, 2.3f);
    EXPECT_FALSE(ControlsShown());
    EXPECT_FLOAT_EQ(rope->rb->LinearDrag(), 0);

    ASSERT_TRUE(FramesUntil([&] { return !rope->IsSwinging(); }, 2));
    EXPECT_GE(SwingX(), 2.2f) << "let go once out at the reach";
    EXPECT_TRUE(hero->rb2d->IsDynamic());
    EXPECT_EQ(hero->transform->Parent(), Find("Level")->transform);
    EXPECT_TRUE(ControlsShown());
    // The rope hangs at x 3, so letting go at 2.2 or more puts the bob near 5.2; 4.9 leaves some
    // slack.
    EXPECT_GT(hero->GetPos().x, 4.9f);
    EXPECT_TRUE(rope->IsDamping());
    EXPECT_FLOAT_EQ(rope->rb->LinearDrag(), SwingRope::kDampingDrag);

    ASSERT_TRUE(FramesUntil([&] { return hero->isGrounded; }, 2));
    EXPECT_NEAR(hero->transform->Position().y, 0, 0.1f) << "lands upright on the floor";
    // Heavily damped, it creeps back to hanging straight.
    ASSERT_TRUE(FramesUntil([&] { return !rope->IsDamping(); }, 15));
    EXPECT_NEAR(SwingX(), 0, 0.05f);
    EXPECT_FLOAT_EQ(rope->rb->LinearDrag(), 0);
}

TEST_F(SwingRopeTest, WithoutReachingOutTheSwingEndsAfterMaxSwingTime) {
    LoadRope(R"({"maxSwingTime": 0.5, "velocityOffset": 0})");
    JumpRight();
    ASSERT_TRUE(rope->IsSwinging());
    // JumpRight returned on the frame of the grab, so the waits count from there: 0.4 s is inside
    // the 0.5 s limit, 0.4 + 0.2 = 0.6 s is past it.
    Seconds(0.4);
    EXPECT_TRUE(rope->IsSwinging());
    Seconds(0.2);
    EXPECT_FALSE(rope->IsSwinging());
    EXPECT_TRUE(hero->rb2d->IsDynamic());
}

TEST_F(SwingRopeTest, IgnoredSidesAndGroundedHeroesAreNotGrabbed) {
    LoadRope(R"({"ignoreLeft": true})");
    JumpRight();
    EXPECT_FALSE(rope->IsSwinging()) << "coming from the left, facing right";
    EXPECT_TRUE(hero->rb2d->IsDynamic());

    // Back to the prefab's own fields, so ignoreLeft cannot be what prevents the grab below.
    LoadRope();
    Hold(hero, 1, 0.8);
    EXPECT_TRUE(hero->isGrounded);
    EXPECT_FALSE(rope->IsSwinging()) << "walking into it on the floor";
}

TEST_F(SwingRopeTest, ARiderWhoDiesLetsGo) {
    LoadRope();
    JumpRight();
    ASSERT_TRUE(rope->IsSwinging());
    // No frame runs between the death and the checks, so the release has to happen inside this
    // call.
    hero->Die("die");
    EXPECT_FALSE(rope->IsSwinging());
    EXPECT_TRUE(hero->rb2d->IsDynamic());
    EXPECT_TRUE(ControlsShown());
}

} // namespace
