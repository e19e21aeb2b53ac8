/*
 * Drives a guard built from his prefab through a small level and checks his rounds and the way he
 * catches a hero. Load has to run before anything else in a test, because it fills the pointers
 * that the small helpers and the assertions read. After that a test advances time, sometimes moves
 * the hero by hand, and reads the guard's velocity, animation and light. Completed kills are seen
 * from outside through a HeroKilledBy subscription that adds the hazard's name to killedBy, which
 * separates a real kill from a catch that came to nothing.
 */
#include "game/hazards/PoliceMan.h"

#include "../mechanisms/MechanismFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/EventChannel.h"
#include "engine/core/Transform.h"
#include "game/base/GameEvents.h"
#include "game/base/LevelInPlay.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::PlayerController;
using game::PoliceMan;

// A guard at the origin on a floor from -4 to 4, something 2.5 to his left (a wall, or what a
// case puts there) and, where a case wants one, a hero.
class PoliceManTest : public mechanisms_test::MechanismFixture {
protected:
    // heroAt is the text of a JSON array such as "[1.5, 0]" and is pasted in as it is. When it is
    // empty no hero is created and the hero pointer is null, so HeroAnim must not be called.
    void Load(const std::string& leftTag = "Ground", const std::string& heroAt = "",
              float heroGravity = 0) {
        // The floor is 0.5 high and centred at -0.25, which puts its top at y 0, where the guard
        // stands. The left box is 0.2 wide around -2.5, so its faces are at -2.4 and -2.6. It
        // stays in the Ground layer whatever its tag, and a ladder differs only by its tag and by
        // being a trigger.
        std::string objects = R"(
            {"name": "Floor", "layer": "Ground", "tag": "Ground", "transform": {"position": [0, -0.25]},
             "components": [{"type": "BoxCollider2D", "fields": {"size": [8, 0.5]}}]},
            {"name": "Left", "layer": "Ground", "tag": ")" +
                              leftTag + R"(", "transform": {"position": [-2.5, 1]},
             "components": [{"type": "BoxCollider2D", "fields": {"size": [0.2, 2], "isTrigger": )" +
                              (leftTag == "Ladder" ? "true" : "false") + R"(}}]},
            {"prefab": "prefabs/hazards/PoliceMan", "name": "Guard 1", "transform": {"position": [0, 0], "scale": [-1, 1]}})";
        if (!heroAt.empty())
            objects +=
                R"(, {"prefab": "prefabs/player/Hero", "name": "Hero 1", "transform": {"position": )" +
                heroAt +
                R"(}, "fields": {"PlayerController": {"id": 1}, "Rigidbody2D": {"gravityScale": )" +
                std::to_string(heroGravity) + "}}}";
        // A fatal assertion returns from the function it is in, so Load returns void and hands its
        // results over through the fields.
        ASSERT_TRUE(LoadLevel(objects));
        keys = engine::GameObject::Create("Controls")->AddComponent<game::OnScreenKeyHandler>();
        listener = engine::GameObject::Create("Analytics");
        engine::EventChannel<game::HeroKilledBy>::Subscribe(
            [this](const game::HeroKilledBy& e) { killedBy.emplace_back(e.hazard); }, listener);
        guard = FindComponent<PoliceMan>("Level/map/Guard 1");
        ASSERT_TRUE(guard);
        hero = FindComponent<PlayerController>("Level/map/Hero 1");
    }
    std::string Anim() const { return guard->anim->CurrentAnimationName(); }
    std::string HeroAnim() const { return hero->anim->CurrentAnimationName(); }
    float X() const { return guard->transform->Position().x; }
    bool LightOn() const { return guard->flashLight->gameObject->ActiveSelf(); }

    PoliceMan* guard = nullptr;
    PlayerController* hero = nullptr;
    game::OnScreenKeyHandler* keys = nullptr;
    engine::GameObject* listener = nullptr;
    std::vector<std::string> killedBy;
};

// The level gives him a scale of -1, yet he is expected to face right with scale 1 during the
// first pause. The checks at 0.5 s and 1.2 s lie on either side of the one-second wait.
TEST_F(PoliceManTest, StandsASecondFacingRightThenWalksLeft) {
    Load();
    Seconds(0.5);
    EXPECT_EQ(guard->transform->LocalScale().x, 1);
    EXPECT_EQ(guard->velocity.x, 0);
    EXPECT_NEAR(X(), 0, 0.01f);
    Seconds(0.7);
    EXPECT_LT(guard->velocity.x, 0);
    EXPECT_EQ(guard->transform->LocalScale().x, -1);
    EXPECT_EQ(Anim(), "1_walk");
    EXPECT_TRUE(LightOn());
    Seconds(0.5);
    EXPECT_LT(X(), -0.3f);
    // The flashlight follows him, ahead of him whichever way he faces.
    EXPECT_LT(guard->flashLight->Position().x, X());
}

TEST_F(PoliceManTest, TurnsAtWallsAndLedgesButWalksPastLadders) {
    // The ladder stands where the wall does, so the two runs differ only in how he treats the same
    // spot.
    struct Case {
        const char* tag;
        bool stopsAtLeft;
    } cases[] = {{"Ground", true}, {"Ladder", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Load(c.tag);
        float leftmost = 0;
        float rightmost = 0;
        bool turnedRight = false;
        // Twelve seconds at 60 frames each is time for both turns. The extremes are gathered over
        // the whole run because his position at the end says nothing about how far he went.
        for (int i = 0; i < 60 * 12; ++i) {
            Frame();
            leftmost = std::min(leftmost, X());
            rightmost = std::max(rightmost, X());
            turnedRight = turnedRight || guard->velocity.x > 0;
        }
        // Staying right of -2.4 means he never reached the near face of the wall, while getting
        // left of -2.6 means he passed the far face of the ladder.
        if (c.stopsAtLeft)
            EXPECT_GT(leftmost, -2.4f);
        else
            EXPECT_LT(leftmost, -2.6f);
        EXPECT_TRUE(turnedRight);
        // Never off either end of the floor.
        EXPECT_GT(leftmost, -4);
        // The floor ends at 4, so a rightmost point between 3 and 4 shows that he walked up to the
        // ledge and turned there instead of turning early.
        EXPECT_LT(rightmost, 4);
        EXPECT_GT(rightmost, 3);
    }
}

TEST_F(PoliceManTest, StopsASecondAtAnObstacle) {
    Load();
    // Negative means he has not stopped yet, which is also what ends the loop on the first stop.
    double stoppedAt = -1;
    for (int i = 0; i < 60 * 4 && stoppedAt < 0; ++i) {
        Frame();
        // His velocity is zero during the opening pause as well. That lasts about 60 frames, so
        // only a stop after frame 70 counts as one made at the wall.
        if (i > 70 && guard->velocity.x == 0) stoppedAt = i;
    }
    ASSERT_GE(stoppedAt, 0);
    EXPECT_EQ(Anim(), "1_idle");
    EXPECT_TRUE(LightOn());
    // He still stands after 0.9 s and walks right after 1.1 s, which brackets a pause of one
    // second.
    Seconds(0.9);
    EXPECT_EQ(guard->velocity.x, 0);
    Seconds(0.2);
    EXPECT_GT(guard->velocity.x, 0);
}

// The hero waits 1.5 units to the left, on the side the guard walks to first and nearer than the
// wall, so the guard meets him head on.
TEST_F(PoliceManTest, BumpingAHeroCatchesHimWithADetectedDeath) {
    Load("Ground", "[-1.5, 0]", 2);
    Frames(2);
    ASSERT_TRUE(hero);
    Seconds(1.3);
    // Caught by the front probe: the controls went off at once, the hero dies a frame later.
    int guardFrames = 0;
    // The frame limit keeps a guard who never stops from hanging the test; the animation check
    // that follows then fails instead.
    while (guard->velocity.x != 0 && guardFrames++ < 120)
        Frame();
    EXPECT_EQ(Anim(), "1_detect");
    EXPECT_TRUE(LightOn());
    EXPECT_FALSE(keys->isActive);
    EXPECT_FALSE(hero->isDead);
    Frames(2);
    EXPECT_TRUE(hero->isDead);
    // Either of the two detection animations is accepted, so the test does not depend on which one
    // is picked.
    EXPECT_TRUE(HeroAnim() == "be detected" || HeroAnim() == "be detected2") << HeroAnim();
    EXPECT_EQ(killedBy, std::vector<std::string>{"Guard 1"});
    // He stands 3 s over a catch before walking on.
    Seconds(2.8);
    // About 2.8 s after the catch he still stands, and 0.4 s later he moves. Only movement is
    // checked, not its direction.
    EXPECT_EQ(guard->velocity.x, 0);
    Seconds(0.4);
    EXPECT_NE(guard->velocity.x, 0);
}

TEST_F(PoliceManTest, AHeroTouchingHimIsCaughtWithTheLightOff) {
    Load("Ground", "[1.5, 0]", 2);
    Seconds(0.2);
    // He still stands facing right: the hero steps into him from behind.
    hero->GetComponent<engine::Rigidbody2D>()->SetPosition({-0.3f, 0});
    // The hero was put down at 0.3 to the left while the guard was still in his opening pause and
    // facing right. This catch shows a different animation from the one in front and turns the
    // light off.
    Frames(3);
    EXPECT_EQ(Anim(), "2_idle");
    EXPECT_FALSE(LightOn());
    EXPECT_FALSE(keys->isActive);
    Frames(2);
    EXPECT_TRUE(hero->isDead);
    // Only a few frames have passed since the catch, so a timer above 2.5 fits the 3 s wait and
    // rules out the ordinary one-second pause.
    EXPECT_EQ(guard->idleTimer > 2.5f, true);
}

TEST_F(PoliceManTest, NoSecondCatchWithinTheWindow) {
    // The hero starts out overlapping the guard, so the first catch comes within three frames and
    // the window opens early.
    Load("Ground", "[-0.3, 0]", 2);
    Frames(3);
    ASSERT_TRUE(hero->isDead);
    ASSERT_EQ(killedBy.size(), 1u);
    // Revived at once where he stood: for 1.1 s touching the guard does nothing.
    hero->isDead = false;
    keys->isActive = true;
    // Moving the hero away for two frames ends the old contact, so that putting him back is a new
    // touch and not the first one continuing. The whole check ends a little over half a second
    // after the revival, well inside the 1.1 s.
    hero->GetComponent<engine::Rigidbody2D>()->SetPosition({2, 0});
    Frames(2);
    hero->GetComponent<engine::Rigidbody2D>()->SetPosition({-0.3f, 0});
    Seconds(0.5);
    EXPECT_FALSE(hero->isDead);
    EXPECT_EQ(killedBy.size(), 1u);
}

TEST_F(PoliceManTest, ACatchWhoseKillIsIgnoredGivesTheControlsBack) {
    struct Case {
        const char* name;
        bool invincible, won;
    } cases[] = {{"invincible hero", true, false}, {"level already won", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // isDone is static and outlives a level, so it is cleared before each case and set again
        // only after Load.
        game::LevelInPlay::Reset();
        Load("Ground", "[2, 0]", 2);
        hero->isInvincible = c.invincible;
        game::LevelInPlay::isDone = c.won;
        Frame();
        hero->GetComponent<engine::Rigidbody2D>()->SetPosition({-0.3f, 0});
        Frames(2);
        // The guard still goes through the catch; it is the kill after it that is ignored. That is
        // why the controls have to come back on without a death to do it.
        EXPECT_EQ(Anim(), "2_idle");
        Frames(3);
        EXPECT_FALSE(hero->isDead);
        EXPECT_TRUE(keys->isActive);
        EXPECT_TRUE(killedBy.empty());
        killedBy.clear();
    }
}

TEST_F(PoliceManTest, ASawPutsHimAwayForGood) {
    Load();
    // A plain trigger body is enough here, as no Saw component is added. It sits at y 0.6, on the
    // guard himself, so contact does not depend on his walking.
    auto* saw = Body("Saw", "Saw", "Trigger");
    saw->SetIsTrigger(true);
    saw->transform->SetPosition({0, 0.6f, 0});
    Frames(3);
    EXPECT_FALSE(guard->gameObject->ActiveSelf());
}

} // namespace
