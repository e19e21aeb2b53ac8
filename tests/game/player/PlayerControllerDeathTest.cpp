/*
 * Checks what follows a hero's death: the controls stop, a heart is spent or the continue offer
 * opens, the hero revives at a safe point, and a lying body keeps out of walls. In the first
 * fixture Start loads a scene with a given number of hearts and walks the hero a little east; the
 * tests then call Die or Die2 and let game time run, because the consequences come after delays.
 * Hearts, controls and camera shake are reached through static instances. The second fixture
 * builds two walls around a hero and measures the drawn body after the death.
 */
#include "HeroFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/base/PrefInfo.h"
#include "game/economy/HeartManager.h"
#include "game/flow/GameController.h"
#include "game/level/LevelMap.h"
#include "game/player/CameraShake.h"
#include "game/player/HeroIndicator.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerController.h"
#include "game/ui/ContinuePanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::ContinuePanel;
using game::HeartManager;
using game::OnScreenKeyHandler;
using game::PlayerController;
using game::PrefInfo;
using hero_test::HeroAt;

namespace {

// A hero at x = 0 with the controls, a camera rig and the continue offer, and safe points at
// x = -6 and x = 5 (the level's respawn points).
class PlayerControllerDeathTest : public hero_test::HeroFixture {
protected:
    // Called by each test rather than from SetUp, because the hearts must be stored before the
    // scene loads. A second call within a test loads a new scene and fetches the pointers again.
    // It returns void, as ASSERT_TRUE requires.
    void Start(int hearts) {
        PrefInfo::SetHeart(hearts);
        Load(
            {HeroAt("Hero", 0, 0),
             R"({"name": "SafePoints", "components": [{"type": "SafePointManager"}], "children": [
                   {"name": "West", "transform": {"position": [-6, 0.1]}},
                   {"name": "East", "transform": {"position": [5, 0.1]}}]})"},
            {R"({"name": "Controls", "components": [{"type": "OnScreenKeyHandler"}]})",
             R"({"name": "Rig", "components": [{"type": "CameraShake"}]})",
             R"({"name": "Continue", "active": false, "components": [{"type": "ContinuePanel"}]})"});
        hero = Hero();
        keys = OnScreenKeyHandler::Instance.Get();
        ASSERT_TRUE(hero && keys && HeartManager::Instance);
        panel = FindComponent<ContinuePanel>("Continue");
        // Set up hidden, as the panel manager sets up every panel.
        panel->Init();
        hero->isSelected = true;
        Seconds(0.3);
        // Walk a little east, then die there.
        Hold(hero, +1, 0.8);
        // The point halfway between the safe points is x = (-6 + 5) / 2 = -0.5, so from here, east
        // of 0, the nearest one is at 5.
        hero->OnStop();
        Frame();
    }
    // Seconds of game time since `from`.
    static double Since(double from) { return engine::Time::Now() - from; }

    PlayerController* hero = nullptr;
    OnScreenKeyHandler* keys = nullptr;
    ContinuePanel* panel = nullptr;
};

TEST_F(PlayerControllerDeathTest,
       WithHeartsLeftAHeartIsSpentAndTheHeroRevivesAtTheNearestSafePoint) {
    Start(2);
    hero->Die("die");
    // Taken in the same frame as the death, so the delays below are measured from it.
    double died = engine::Time::Now();
    EXPECT_TRUE(hero->isDead);
    EXPECT_FALSE(keys->isActive) << "every control stops while a hero is dead";
    EXPECT_FALSE(hero->shadowShape->ActiveSelf());
    EXPECT_EQ(Anim(hero), "die");

    ASSERT_TRUE(FramesUntil([&] { return HeartManager::Instance->GetHeart() == 1; }, 2));
    double spent = engine::Time::Now();
    // The heart goes one second after the death, not at once.
    EXPECT_NEAR(Since(died), 1.0, 0.05);
    EXPECT_EQ(Count("LOSEHEART_001"), 1);

    ASSERT_TRUE(FramesUntil([&] { return !hero->isDead; }, 3));
    // Counted from the spent heart, so the whole wait from death to revival is 1 + 2 = 3 seconds.
    EXPECT_NEAR(Since(spent), 2.0, 0.05);
    EXPECT_NEAR(hero->GetPos().x, 5, 0.01f) << "the safe point nearest to where it died";
    // The safe point lies at y = 0.1, which gives 0.1 + 1 = 1.1. It is read in the frame of the
    // revival, before the hero has fallen noticeably.
    EXPECT_NEAR(hero->GetPos().y, 1.1f, 0.05f) << "one unit above it";
    EXPECT_TRUE(keys->isActive);
    EXPECT_TRUE(hero->shadowShape->ActiveSelf());
    EXPECT_TRUE(hero->indicator->sr->gameObject->ActiveSelf()) << "the selected hero's marker";
    EXPECT_FALSE(panel->IsShown());
    // Time to drop from one unit up and land.
    Seconds(1);
    EXPECT_TRUE(hero->isActive);
    EXPECT_TRUE(hero->isGrounded);
}

TEST_F(PlayerControllerDeathTest, ASecondDeathRequestWhileDeadChangesNothing) {
    Start(2);
    hero->Die("die");
    // Falls before the one-second mark at which the heart is spent, so the further requests arrive
    // while the first death is still being handled.
    Seconds(0.5);
    hero->Die2("die_laze");
    hero->Die("die2");
    EXPECT_EQ(Anim(hero), "die");
    // With the half second above this makes 4.5 seconds, past the revival at 3, so a second heart
    // would have been taken by now if the later calls counted.
    Seconds(4);
    EXPECT_EQ(HeartManager::Instance->GetHeart(), 1) << "one death, one heart";
    EXPECT_FALSE(hero->isDead);
}

TEST_F(PlayerControllerDeathTest, WithoutHeartsTheContinueOfferOpensAndDecidesTheRevival) {
    // Both answers to the offer are played through, each in a newly loaded scene.
    for (bool continued : {false, true}) {
        SCOPED_TRACE(continued);
        Start(0);
        hero->Die2("be detected");
        double died = engine::Time::Now();
        ASSERT_TRUE(FramesUntil([&] { return panel->IsShown(); }, 3));
        EXPECT_NEAR(Since(died), 1.5, 0.05);
        // The revival waits as one callback on the panel; two would mean that the death was
        // handled twice.
        EXPECT_EQ(panel->PendingCallbacks(), 1u);
        Seconds(0.5);
        EXPECT_TRUE(hero->isDead);

        // Set before the panel closes, because closing it is what hands the answer to the waiting
        // callback.
        panel->result = continued;
        panel->Deactive();
        Seconds(2);
        EXPECT_EQ(hero->isDead, !continued);
        // Continuing grants the number of hearts that Get_MoreHeart gives; refusing leaves none,
        // and the hero stays dead.
        EXPECT_EQ(HeartManager::Instance->GetHeart(), continued ? PrefInfo::Get_MoreHeart() : 0);
        if (continued) {
            EXPECT_NEAR(hero->GetPos().x, 5, 0.01f);
        }
    }
}

TEST_F(PlayerControllerDeathTest, AnInvincibleHeroIgnoresDeath) {
    Start(2);
    // Both ways to die have to respect this flag, hence the two calls.
    hero->isInvincible = true;
    hero->Die("die");
    hero->Die2("die");
    EXPECT_FALSE(hero->isDead);
    EXPECT_TRUE(keys->isActive);
}

TEST_F(PlayerControllerDeathTest, AWonLevelIgnoresDeaths) {
    struct Case {
        const char* how;
        bool mapFinished;
    };
    // Each case sets just one of the two conditions, which shows that either is enough by itself.
    for (Case c : {Case{"the level map finished", true}, Case{"the level done", false}}) {
        SCOPED_TRACE(c.how);
        Start(2);
        game::GameController* controller =
            engine::GameObject::Create("GameController")->AddComponent<game::GameController>();
        game::LevelMap* map = Find("Level")->AddComponent<game::LevelMap>();
        map->content = Find("Level"); // as if set up by the level manager
        // Lets the added components get through their first frame before the flags are set.
        Frame();
        if (c.mapFinished)
            map->isFinished = true;
        else
            controller->SetLevelDone(true);
        hero->Die("die");
        hero->Die2("be detected");
        EXPECT_FALSE(hero->isDead);
        EXPECT_TRUE(keys->isActive);
        // Longer than the one second after which a death would have cost a heart.
        Seconds(2);
        EXPECT_EQ(HeartManager::Instance->GetHeart(), 2);
        // Removed by hand, with a frame for the removal to take effect, so that the next round
        // works with its own controller.
        engine::Destroy(controller->gameObject);
        Frame();
    }
}

TEST_F(PlayerControllerDeathTest, ARevivalDuringACameraTutorialLeavesTheControlsToTheTutorial) {
    Start(2);
    hero->Die("die");
    // Lies between the spent heart at 1 second and the revival at 3, so the tutorial is under way
    // only when the hero comes back.
    Seconds(1.5);
    game::CameraShake::Instance->isShowTut = true;
    ASSERT_TRUE(FramesUntil([&] { return !hero->isDead; }, 3));
    // An ordinary revival switches the controls on again; here they stay off for the tutorial.
    EXPECT_FALSE(keys->isActive);
    game::CameraShake::Instance->isShowTut = false;
}

} // namespace

namespace {

using hero_test::Block;

// A hero at x = 0 on the floor (its top at y = 0) dies beside walls (the near face at `left` and
// `right`); its body, lying, stays out of them: it falls the way there is floor, sliding
// along it when it is short.
class DeathPoseTest : public hero_test::HeroFixture {
protected:
    // What is left after a death: the drawn body's bounds in world units and the hero's x.
    struct Pose {
        engine::Rect bounds;
        float x;
    };
    // Each wall is 2 wide, so its centre sits 1 away from its near face: for left = -0.3 the
    // centre is at -1.3 and the face at -0.3. A facing of -1 mirrors the hero through its x scale.
    Pose Die(float left, float right, float facing, const std::string& ani) {
        std::vector<std::string> objects = {Block("West", "Ground", "Ground", left - 1, 1, 2, 2),
                                            Block("East", "Ground", "Ground", right + 1, 1, 2, 2),
                                            HeroAt("Hero", 0, 0)};
        Load(objects);
        PlayerController* hero = Hero();
        hero->transform->SetLocalScale({facing, 1, 1});
        Frame();
        hero->Die(ani);
        Seconds(0.8);
        engine::SkeletonAnimation& skeleton = *hero->anim;
        // The pose matrix is set to the skeleton's world transform before Prepare, so that the
        // bounds come out in the same units as the walls.
        skeleton.renderState.pose = skeleton.LocalToWorld();
        Pose pose{{}, hero->GetPos().x};
        skeleton.Prepare(pose.bounds);
        return pose;
    }
};

TEST_F(DeathPoseTest, ALyingBodyStaysOutOfTheWallsBesideIt) {
    struct Case {
        const char* what;
        float left, right, facing;
        const char* ani;
    } cases[] = {
        {"back to a wall", -0.3f, 9, 1, "die"},
        {"back to a wall, facing left", -9, 0.3f, -1, "die_burn"},
        {"facing a wall, falling forward", -9, 0.3f, 1, "die2"},
        {"in a pit a little longer than the body", -0.75f, 0.75f, 1, "die_laze"},
        {"in a pit, facing left", -0.75f, 0.75f, -1, "die"},
    };
    // For the first case the body must not reach below x = -0.3 - 0.02 = -0.32. The two pits are
    // 1.5 wide, so there both limits matter at once.
    for (const Case& c : cases) {
        Pose pose = Die(c.left, c.right, c.facing, c.ani);
        EXPECT_GE(pose.bounds.x, c.left - 0.02f) << c.what;
        EXPECT_LE(pose.bounds.XMax(), c.right + 0.02f) << c.what;
        EXPECT_GE(pose.bounds.y, -0.02f) << c.what << ": it lies on the floor, not in it";
    }
}

TEST_F(DeathPoseTest, WithRoomOrStandingDeathsTheHeroStaysWhereItDied) {
    struct Case {
        const char* what;
        float left, right;
        const char* ani;
    } cases[] = {
        {"open floor", -9, 9, "die"},
        {"sinking in water beside a wall", -0.3f, 9, "die0"},
    };
    for (const Case& c : cases) {
        Pose pose = Die(c.left, c.right, 1, c.ani);
        // Staying at 0 shows that no sliding took place, even for die0 with a wall only 0.3 away.
        EXPECT_NEAR(pose.x, 0, 0.01f) << c.what;
        // A positive x scale means that the hero was not turned round to fall the other way.
        EXPECT_GT(Hero()->transform->LocalScale().x, 0) << c.what;
    }
}

} // namespace
