/*
 * Checks how the hero walks, jumps, lands, falls, rides a belt and pushes, by steering it through
 * small levels and comparing position, velocity and animation. Input is simulated: Hold, or a
 * direction call on each frame, stands for a pressed button, and clearing isMoving stands for a
 * new press. Tests with a table of cases load a fresh level for each case and look the hero up
 * again. Most expected numbers derive from the walking speed of about 2.5 units a second and from
 * the edges of the blocks, so a change to either affects hold times and limits.
 */
#include "HeroFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/fx/SmokeEffect.h"
#include "game/player/PlayerController.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using game::PlayerController;
using hero_test::Block;
using hero_test::HeroAt;

namespace {

class PlayerControllerMovementTest : public hero_test::HeroFixture {
protected:
    // Landing dust effects playing now.
    int DustPlaying() const {
        // Searches the children of each root object, so an effect is found wherever it is
        // parented. The name test keeps other smoke effects out of the count.
        int n = 0;
        for (engine::GameObject* root : engine.Roots()) {
            std::vector<game::SmokeEffect*> effects;
            root->GetComponentsInChildren(effects);
            for (auto* e : effects)
                if (e->IsUsing() && e->gameObject->name.find("LandingDust") != std::string::npos)
                    ++n;
        }
        return n;
    }
};

TEST_F(PlayerControllerMovementTest, WalksAtItsSpeedFacingTheWayItGoesAndStopsWhenReleased) {
    Load({HeroAt("Hero", 0, 0)});
    PlayerController* hero = Hero();
    ASSERT_TRUE(hero);
    Seconds(0.5);
    ASSERT_TRUE(hero->isGrounded);
    EXPECT_EQ(Anim(hero), "idle1");

    float x0 = hero->GetPos().x;
    Hold(hero, +1, 1.0);
    // Over exactly one second the distance walked equals the speed, so moveSpeed can be compared
    // with it directly.
    EXPECT_NEAR(hero->GetPos().x - x0, hero->moveSpeed, 0.15f);
    EXPECT_EQ(Anim(hero), "run");
    EXPECT_EQ(hero->transform->LocalScale().x, 1);

    Hold(hero, -1, 0.1);
    EXPECT_EQ(hero->transform->LocalScale().x, 1) << "a held direction turns only on a new press";
    hero->isMoving = false; // a new press, as the controls do
    Hold(hero, -1, 0.5);
    EXPECT_EQ(hero->transform->LocalScale().x, -1);
    EXPECT_LT(Body(hero).Velocity().x, 0);

    hero->OnStop();
    Seconds(0.2);
    // The hero must stand completely still, not merely slow down, within 0.2 s of the release.
    EXPECT_FLOAT_EQ(Body(hero).Velocity().x, 0);
    EXPECT_EQ(Anim(hero), "idle1");
}

TEST_F(PlayerControllerMovementTest, WalksOverASmallStepButNotUpAWall) {
    struct Case {
        float height;
        bool over;
    };
    // The step's centre lies at half its height, so it rests on the floor and its top is at the
    // height itself: 0.4 gives a centre of 0.2. It begins at x = 1, so a hero beyond 1.5 has got
    // onto it, while a blocked one stays before 1.
    for (Case c : {Case{0.1f, true}, Case{0.4f, false}}) {
        SCOPED_TRACE(c.height);
        Load({HeroAt("Hero", 0, 0),
              Block("Step", "Ground", "Ground", 3, c.height / 2, 4, c.height)});
        PlayerController* hero = Hero();
        Seconds(0.3);
        Hold(hero, +1, 1.5);
        EXPECT_EQ(hero->GetPos().x > 1.5f, c.over) << hero->GetPos().x;
        if (c.over) {
            EXPECT_NEAR(hero->GetPos().y, c.height, 0.05f) << "standing on the step";
        }
    }
}

// The partner stands at x = 1, in the middle of a walk of about 2.5 units. Both checks are needed,
// as a hero that shoved its partner along would also get past x = 2.
TEST_F(PlayerControllerMovementTest, TheHeroesWalkThroughEachOther) {
    Load({HeroAt("Hero", 0, 0), HeroAt("Partner", 1, 1)});
    PlayerController* hero = Hero();
    PlayerController* partner = Hero("Partner");
    Seconds(0.3);
    Hold(hero, +1, 1.0);
    EXPECT_GT(hero->GetPos().x, 2) << "not stopped by the partner";
    EXPECT_NEAR(partner->GetPos().x, 1, 0.01f) << "nor pushing it";
}

TEST_F(PlayerControllerMovementTest, ATunedJumpClearsAOneUnitGapAndRisesAboutOneAndAHalf) {
    // Two floors with a one-unit gap between x = 2 and x = 3.
    Load({HeroAt("Hero", 0, 0.5f), Block("Near", "Ground", "Ground", -8, -0.5f, 20, 1),
          Block("Far", "Ground", "Ground", 5, -0.5f, 4, 1)},
         {}, false);
    PlayerController* hero = Hero();
    Seconds(0.3);
    // Highest position of the feet; the start height is close to 0, so it is also the height of
    // the jump.
    float top = 0;
    bool jumped = false;
    for (int i = 0; i < 150; ++i) {
        hero->OnMoveRight();
        // Jumps once, about 0.4 before the near floor ends at x = 2, while the direction stays
        // held to carry the hero across.
        if (!jumped && hero->GetPos().x > 1.6f) {
            hero->OnJump();
            jumped = true;
        }
        top = std::max(top, hero->GetPos().y);
        Frame();
    }
    EXPECT_TRUE(jumped);
    EXPECT_GT(top, 1.3f);
    EXPECT_LT(top, 1.8f);
    // The far floor begins at x = 3 and its top is at y = 0. The hero must be half a unit onto it
    // and not below it.
    EXPECT_GT(hero->GetPos().x, 3.5f) << "landed beyond the gap";
    EXPECT_GT(hero->GetPos().y, -0.05f) << "on the far floor, not in the gap";
    EXPECT_TRUE(hero->isGrounded);
}

TEST_F(PlayerControllerMovementTest, AJumpWorksForATenthOfASecondAfterWalkingOffALedge) {
    struct Case {
        double after;
        bool jumps;
    };
    // The two delays lie on either side of the 0.1 s window, with room for the wait below to
    // overshoot by a frame.
    for (Case c : {Case{0.05, true}, Case{0.15, false}}) {
        SCOPED_TRACE(c.after);
        // A ledge ending at x = 1; the floor far below.
        Load({HeroAt("Hero", 0, 0.5f, 3.02f), Block("Ledge", "Ground", "Ground", -1, 2.5f, 4, 1)});
        PlayerController* hero = Hero();
        Seconds(0.4);
        ASSERT_TRUE(hero->isGrounded);
        // Ends on the first frame in which the hero is no longer grounded, which is where the
        // delay starts to count.
        ASSERT_TRUE(FramesUntil(
            [&] {
                hero->OnMoveRight();
                return !hero->isGrounded;
            },
            2));
        // Without a held direction the hero just drops beside the ledge, so only the late press
        // can give it upward speed.
        hero->OnStop();
        double left = engine::Time::Now();
        while (engine::Time::Now() - left < c.after)
            Frame();
        hero->OnJump();
        // A refused jump leaves the hero falling with a negative speed, so anything above 1 must
        // come from the jump.
        EXPECT_EQ(Body(hero).Velocity().y > 1, c.jumps) << Body(hero).Velocity().y;
    }
}

TEST_F(PlayerControllerMovementTest, TwoJumpPressesWithinHalfASecondGiveOneJump) {
    Load({HeroAt("Hero", 0, 0)});
    PlayerController* hero = Hero();
    Seconds(0.5);
    hero->OnJump();
    // jumpForce times the fixed time step is the upward speed. It is set by OnJump itself, so it
    // can be read before the next frame.
    float jumpSpeed = hero->jumpForce * engine::Time::FixedDeltaTime();
    EXPECT_FLOAT_EQ(Body(hero).Velocity().y, jumpSpeed);
    EXPECT_FLOAT_EQ(hero->lastGroundedTime, 0) << "no grace window after a jump";

    // Held on the ground (as if it had landed at once), a second press inside 0.5 s is refused.
    Body(hero).SetVelocity({0, 0});
    // Strong gravity keeps the hero on the floor, so that the refusal is due to the time since the
    // last jump and not to being in the air.
    Body(hero).SetGravityScale(50);
    Seconds(0.3);
    ASSERT_TRUE(hero->isGrounded);
    hero->OnJump();
    EXPECT_LT(Body(hero).Velocity().y, 1);
    // This makes 0.55 s since the first jump but only 0.25 s since the refused press, so a refused
    // press must not restart the half second.
    Seconds(0.25);
    hero->OnJump();
    EXPECT_FLOAT_EQ(Body(hero).Velocity().y, jumpSpeed);
}

TEST_F(PlayerControllerMovementTest, LandingDependsOnWhatIsUnderfoot) {
    struct Case {
        const char* tag;
        const char* layer;
        bool grounded;
        bool dust;
    };
    // Ground gives footing and dust, grass and water give footing without dust. A rope holds the
    // hero up physically but does not count as ground.
    for (Case c : {Case{"Ground", "Ground", true, true}, Case{"Grass", "Ground", true, false},
                   Case{"Water", "Water", true, false}, Case{"Rope", "Ground", false, false}}) {
        SCOPED_TRACE(c.tag);
        // A slab of the surface, one unit under the hero's feet.
        Load({HeroAt("Hero", 0, 0, 2.5f), Block("Surface", c.tag, c.layer, 0, 1.25f, 3, 0.5f)});
        PlayerController* hero = Hero();
        // The dust and the landing animation are short and may be over by the last frame, so they
        // are watched on each frame instead of being read at the end.
        int dust = 0;
        bool landedAnim = false;
        for (int i = 0; i < 60; ++i) {
            Frame();
            dust = std::max(dust, DustPlaying());
            landedAnim = landedAnim || Anim(hero) == "falldown2";
        }
        // The slab is 0.5 thick around y = 1.25, so its top is at 1.5. This holds for the rope
        // too, which shows that the hero did not fall through it.
        EXPECT_NEAR(hero->GetPos().y, 1.5f, 0.05f) << "stands on the slab";
        EXPECT_EQ(hero->isGrounded, c.grounded);
        EXPECT_EQ(landedAnim, c.grounded);
        EXPECT_EQ(dust > 0, c.dust);
        if (!c.grounded) {
            hero->OnJump();
            EXPECT_LT(Body(hero).Velocity().y, 1) << "no jump off a rope";
        } else {
            EXPECT_EQ(Anim(hero), "idle1") << "the landing is followed by the idle";
        }
    }
}

TEST_F(PlayerControllerMovementTest, FallingAndHoldingADirectionInTheAirStartTheRunOnLanding) {
    // A ledge two units up ending at x = 1.
    Load({HeroAt("Hero", 0, 0, 2.02f), Block("Ledge", "Ground", "Ground", -2, 1.5f, 6, 1)});
    PlayerController* hero = Hero();
    // With the magnet in use, the animations expected below carry the "(magnet)" suffix.
    hero->isUsingMagnet = true;
    Seconds(0.3);
    ASSERT_TRUE(FramesUntil(
        [&] {
            hero->OnMoveRight();
            return !hero->isGrounded;
        },
        2));
    // Losing the ground and falling are separate states, so the fall is waited for on its own
    // before its animation is checked.
    ASSERT_TRUE(FramesUntil(
        [&] {
            hero->OnMoveRight();
            return hero->isFalling;
        },
        1));
    EXPECT_EQ(Anim(hero), "falldown(magnet)");
    hero->isMoving = false; // a new press in the air
    hero->OnMoveRight();
    Frame();
    EXPECT_EQ(Anim(hero), "falldown(magnet)") << "no run in the air";
    ASSERT_TRUE(FramesUntil(
        [&] {
            hero->OnMoveRight();
            return hero->isGrounded;
        },
        2));
    EXPECT_EQ(Anim(hero), "run(magnet)");
}

TEST_F(PlayerControllerMovementTest, AHeroOutOfSightIgnoresDirections) {
    Load({HeroAt("Hero", 0, 0)});
    PlayerController* hero = Hero();
    Seconds(0.3);
    hero->OnBecameInvisible();
    float x0 = hero->GetPos().x;
    Hold(hero, +1, 0.5);
    EXPECT_NEAR(hero->GetPos().x, x0, 0.01f);
    // The direction must not be remembered either, so that becoming visible again does not by
    // itself start a walk.
    EXPECT_FALSE(hero->isMoving);
    hero->OnBecameVisible();
    Hold(hero, +1, 0.5);
    EXPECT_GT(hero->GetPos().x, x0 + 0.5f);
}

TEST_F(PlayerControllerMovementTest, ACarrierAreaAddsItsSpeedTimesOnePointZeroSevenFive) {
    struct Case {
        int direction;
        float expected;
    };
    // The belt moves at 1 unit per second and adds 1 * 1.075. A standing hero drifts 1.075 in a
    // second; one walking along with it covers 1.075 + 2.5 = 3.575.
    for (Case c : {Case{0, 1.075f}, Case{+1, 1.075f + 2.5f}}) {
        SCOPED_TRACE(c.direction);
        // A wide carrier area moving right at 1 unit/s over the floor.
        Load({HeroAt("Hero", 0, 0),
              R"({"name": "Belt", "tag": "Movealong", "layer": "Trigger",
                  "transform": {"position": [0, 0.5]},
                  "components": [{"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
                                 {"type": "BoxCollider2D", "fields": {"size": [30, 1], "isTrigger": true}}]})"});
        PlayerController* hero = Hero();
        // The area is 30 wide and moves by little more than one unit during the test, so the hero
        // stays inside it throughout.
        Find("Level/Belt")->GetComponent<engine::Rigidbody2D>()->SetVelocity({1, 0});
        Seconds(0.3);
        float x0 = hero->GetPos().x;
        if (c.direction)
            Hold(hero, c.direction, 1.0);
        else
            Seconds(1.0);
        EXPECT_NEAR(hero->GetPos().x - x0, c.expected, 0.1f);
    }
    // Out of the area the extra speed is gone.
    PlayerController* hero = Hero();
    // Uses the level of the last round. Lifting the belt to y = 10 takes its area, one unit high,
    // clear of the hero, and the stored extra velocity must return to zero.
    Find("Level/Belt")->transform->SetPosition({0, 10, 0});
    Seconds(0.3);
    EXPECT_EQ(hero->otherVelocity, engine::Vector2(0, 0));
}

TEST_F(PlayerControllerMovementTest, PushingABoxOrAWallPlaysItsOwnAnimationWithAndWithoutMagnet) {
    struct Case {
        bool wall;
        bool magnet;
        const char* anim;
    };
    for (Case c : {Case{false, false, "push"}, Case{false, true, "push(manet)"},
                   Case{true, false, "push_wall"}, Case{true, true, "push_wall(magnet)"}}) {
        SCOPED_TRACE(c.anim);
        // Wall and crate both have their near face at x = 1, so the approach is the same and only
        // the obstacle differs. The crate has a body of its own and can be moved.
        std::string target =
            c.wall
                ? Block("Wall", "Ground", "Ground", 1.5f, 1, 1, 2)
                : R"({"name": "Crate", "tag": "Box", "layer": "Box", "transform": {"position": [1.5, 0.5]},
                        "components": [{"type": "Rigidbody2D", "fields": {"mass": 1, "fixedRotation": true}},
                                       {"type": "BoxCollider2D", "fields": {"size": [1, 1]}}]})";
        Load({HeroAt("Hero", 0, 0), target});
        PlayerController* hero = Hero();
        hero->isUsingMagnet = c.magnet;
        Seconds(0.3);
        Hold(hero, +1, 1.2);
        EXPECT_TRUE(hero->isPushing);
        EXPECT_EQ(hero->isAgainstWall, c.wall);
        EXPECT_EQ(Anim(hero), c.anim);
        if (c.wall) {
            EXPECT_LT(hero->GetPos().x, 1.0f) << "a wall does not give way";
        } else {
            // The crate's centre starts at 1.5, so it must have been pushed by at least a whole
            // unit.
            EXPECT_GT(Find("Level/Crate")->transform->Position().x, 2.5f) << "the box moves on";
        }
        // Turning away ends the push and runs again.
        hero->isMoving = false;
        Hold(hero, -1, 0.3);
        EXPECT_FALSE(hero->isPushing);
        EXPECT_EQ(Anim(hero), c.magnet ? "run(magnet)" : "run");
    }
}

// The counted walk also leads past the other hero: after the first second the hero is near x =
// -12.5 and the other one stands at -12.
TEST_F(PlayerControllerMovementTest, SteadyWalkingAllocatesNothing) {
    Load({HeroAt("Hero", 0, -15), HeroAt("Other", 1, -12)});
    PlayerController* hero = Hero();
    hero->isSelected = true;
    hero->isUsingMagnet = true; // the magnet's query runs every frame too
    // This first second is not counted, so whatever is allocated when the walk starts does not
    // matter.
    Hold(hero, +1, 1.0);
    testing_support::StartCountingAllocations();
    Hold(hero, +1, 2.0);
    // Counting stops before the checks, because comparing and printing strings may allocate.
    long allocations = testing_support::StopCountingAllocations();
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(Anim(hero), "run(magnet)");
}

} // namespace
