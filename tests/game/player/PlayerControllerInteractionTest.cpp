/*
 * Walks heroes into the things of a level and checks both sides of each meeting: water, saws,
 * keys, doors, prisons, ladders, carriers, ropes and fire. The scenes are put together from JSON
 * text by small helpers, and movement mostly comes from Hold, so contacts arise from physics
 * steps; the ladder, carrier and rope tests also call the controller's own methods. The key,
 * ladder and key flight fixtures derive from a shared one and add their own scenes or helpers. A
 * carried key links several tests: collectedKey holds its id, or -1 for none.
 */
#include "HeroFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/base/LevelInPlay.h"
#include "game/base/PrefInfo.h"
#include "game/flow/GameController.h"
#include "game/fx/FlyEffect.h"
#include "game/mechanisms/Door.h"
#include "game/mechanisms/Key.h"
#include "game/mechanisms/Ladder.h"
#include "game/mechanisms/Prison.h"
#include "game/mechanisms/SwingRope.h"
#include "game/player/HeroCelebration.h"
#include "game/player/LeaveObj.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerController.h"
#include "game/ui/KeyPanel.h"

#include <gtest/gtest.h>

#include <string>

using game::PlayerController;
using hero_test::Block;
using hero_test::HeroAt;

namespace {

class PlayerControllerInteractionTest : public hero_test::HeroFixture {};

// A pool: a trigger tagged "Water" of a type, its top at y = 0.5, at x = 2 to 4.
std::string Pool(int type) {
    // The type goes into the name as well, so the logged event tells the pools apart: "Pool 1"
    // appears there as DIE_001_Pool_1, its space turned into an underscore.
    return Block("Pool " + std::to_string(type), "Water", "Water", 3, 0, 2, 1, true,
                 R"({"type": "Water", "fields": {"type": )" + std::to_string(type) + "}}");
}

TEST_F(PlayerControllerInteractionTest, WaterSparesOnlyTheHeroOfItsColour) {
    struct Case {
        int hero;
        int water;
        const char* death; // "" survives
    };
    // Water of the hero's own number spares it, and the other number kills with "die" plus the
    // water's type: hero 0 in water 1 plays die1. Type -1 kills both heroes with die_black.
    for (Case c : {Case{0, 0, ""}, Case{0, 1, "die1"}, Case{1, 0, "die0"}, Case{1, 1, ""},
                   Case{0, -1, "die_black"}, Case{1, -1, "die_black"}}) {
        SCOPED_TRACE(std::to_string(c.hero) + " in " + std::to_string(c.water));
        // Emptied for each round so that Count covers one walk only. Pool 0 comes up in the first
        // and the third case, and both expect exactly one event.
        events.clear();
        Load({HeroAt("Hero", c.hero, 0), Pool(c.water)});
        PlayerController* hero = Hero();
        Seconds(0.3);
        Hold(hero, +1, 1.2);
        bool dies = *c.death != 0;
        EXPECT_EQ(hero->isDead, dies);
        if (dies) {
            EXPECT_EQ(Anim(hero), c.death);
        }
        // Logged whether or not the hero survives.
        EXPECT_EQ(Count("DIE_001_Pool_" + std::to_string(c.water)), 1);
    }
}

TEST_F(PlayerControllerInteractionTest, SawsKillOnTouchAndOnCollision) {
    // With a trigger the hero overlaps the saw; without one it bumps into a solid block. The two
    // are reported through different contacts but must end in the same death and the same single
    // event.
    for (bool trigger : {true, false}) {
        SCOPED_TRACE(trigger);
        events.clear();
        Load({HeroAt("Hero", 0, 0),
              Block("Spike Row", "Saw", "Ground", 1.5f, 0.25f, 0.5f, 0.5f, trigger)});
        PlayerController* hero = Hero();
        Seconds(0.2);
        Hold(hero, +1, 1.0);
        EXPECT_TRUE(hero->isDead);
        EXPECT_EQ(Anim(hero), "die");
        EXPECT_EQ(Count("DIE_001_Spike_Row"), 1);
    }
}

// The hero's key at x = 1.5 (two trigger colliders, as a key with a halo might have), its door
// at x = 4, the other hero's key at x = -1.5.
class KeyDoorTest : public PlayerControllerInteractionTest {
protected:
    // The halo carries the Key tag but no Key component of its own, so touching it has to lead to
    // the key on its parent. Its radius of 0.4 exceeds the key's 0.3, so a walking hero meets it
    // first.
    static std::string KeyAt(const std::string& name, int id, float x) {
        return R"({"name": ")" + name + R"(", "tag": "Key", "transform": {"position": [)" +
               std::to_string(x) + R"(, 0.5]}, "components": [{"type": "Key", "fields": {"id": )" +
               std::to_string(id) +
               R"(}}, {"type": "CircleCollider2D", "fields": {"radius": 0.3, "isTrigger": true}}],
               "children": [{"name": "Halo", "tag": "Key", "components": [
                 {"type": "CircleCollider2D", "fields": {"radius": 0.4, "isTrigger": true}}]}]})";
    }
    // Both slots of the panel start inactive, so an active one later can only come from a key
    // taken. The prison stands on the left, beyond the other hero's key.
    void SetUp() override {
        PlayerControllerInteractionTest::SetUp();
        Load({HeroAt("Hero", 0, 0), KeyAt("Key0", 0, 1.5f), KeyAt("Key1", 1, -1.5f),
              R"({"name": "Door0", "tag": "Door", "transform": {"position": [4, 0.6]},
                  "components": [{"type": "Door", "fields": {"id": 0}},
                                 {"type": "BoxCollider2D", "fields": {"size": [0.6, 1.2], "isTrigger": true}}]})",
              R"({"name": "Prison", "tag": "Prison", "transform": {"position": [-4, 0.6]},
                  "components": [{"type": "Prison"},
                                 {"type": "BoxCollider2D", "fields": {"size": [0.6, 1.2], "isTrigger": true}}]})"},
             {R"({"name": "KeyPanel", "components": [{"type": "KeyPanel", "fields": {"keys": [
                    {"ref": "KeyPanel/Slot0"}, {"ref": "KeyPanel/Slot1"}]}}],
                 "children": [{"name": "Slot0", "active": false}, {"name": "Slot1", "active": false}]})"});
        hero = Hero();
        Seconds(0.2);
    }
    PlayerController* hero = nullptr;
};

TEST_F(KeyDoorTest, TheHeroTakesOnlyItsOwnKeyOnceAndOpensItsDoorWithIt) {
    // Walking left over the other hero's key leaves it lying.
    hero->isMoving = false;
    Hold(hero, -1, 0.9);
    // Still -1, for no key; 0 could not serve for that, as it is a valid id.
    EXPECT_EQ(hero->collectedKey, -1);
    EXPECT_FALSE(FindComponent<game::Key>("Level/Key1")->collected);
    hero->isMoving = false;
    // Starts left of x = 0 after the first walk, so it takes longer to get past the key at 1.5.
    Hold(hero, +1, 1.8);
    game::Key* key = FindComponent<game::Key>("Level/Key0");
    EXPECT_TRUE(key->collected);
    EXPECT_EQ(hero->collectedKey, 0);
    EXPECT_TRUE(Find("KeyPanel/Slot0")->ActiveSelf()) << "the HUD shows the key";

    // Into the door: done and cheerful; out again: neither, and still carrying the key.
    Hold(hero, +1, 0.75);
    // The door is 0.6 wide around x = 4, so it begins at 3.7 and the hero's centre is now inside
    // it.
    ASSERT_GT(hero->GetPos().x, 3.7f);
    hero->OnStop();
    // A moment at rest lets the waving animation take over from the walk.
    Seconds(0.1);
    EXPECT_TRUE(hero->isDone);
    EXPECT_TRUE(hero->celebration->isJoy);
    EXPECT_EQ(Anim(hero), "wavehand");
    EXPECT_TRUE(FindComponent<game::Door>("Level/Door0")->isTriggered);
    // Leads out on the far side, past x = 4.3.
    Hold(hero, +1, 0.8);
    EXPECT_FALSE(hero->isDone);
    EXPECT_FALSE(hero->celebration->isJoy);
    // A door leaves the key with the hero, whereas a prison takes it.
    EXPECT_EQ(hero->collectedKey, 0);
}

TEST_F(KeyDoorTest, ADoorIgnoresAHeroWithoutItsKey) {
    // The transform and the body are both placed, so that they agree when the walk begins.
    hero->transform->SetPosition({3, 0.02f, 0});
    hero->rb2d->SetPosition({3, 0.02f});
    // Half a second from x = 3 is meant to bring the hero to the door's near side at 3.7, this
    // time with no key.
    Hold(hero, +1, 0.5);
    EXPECT_FALSE(hero->isDone);
    EXPECT_FALSE(FindComponent<game::Door>("Level/Door0")->isTriggered);
}

TEST_F(KeyDoorTest, APrisonTakesTheCarriedKey) {
    Hold(hero, +1, 0.8);
    ASSERT_EQ(hero->collectedKey, 0);
    hero->isMoving = false;
    // The way to the prison at x = -4 leads over the other hero's key at -1.5. Ending with -1
    // shows that the carried key was handed over and that the other was not picked up instead.
    Hold(hero, -1, 2.6);
    EXPECT_EQ(hero->collectedKey, -1);
}

// Two overlapping ladder areas (x -1..1 and 0..2) above the floor, out at rest.
class LadderTest : public PlayerControllerInteractionTest {
protected:
    // Each area is 2 wide and 4 high with its centre at y = 2, so it reaches from the floor up to
    // y = 4.
    static std::string Area(const std::string& name, float x) {
        return R"({"name": ")" + name + R"(", "tag": "Ladder", "layer": "Trigger",
                   "transform": {"position": [)" +
               std::to_string(x) + R"(, 2]},
                   "components": [{"type": "Ladder", "fields": {"isActive": true}},
                                  {"type": "BoxCollider2D", "fields": {"size": [2, 4], "isTrigger": true}}]})";
    }
};

TEST_F(LadderTest, OverlappingAreasKeepGravityOffUntilTheLastIsLeft) {
    Load({HeroAt("Hero", 0, -3), Area("LadderA", 0), Area("LadderB", 1)});
    PlayerController* hero = Hero();
    Seconds(0.2);
    // The hero's normal gravity scale, read while it is off the ladders. It has to be above 0, or
    // the later zeros would prove nothing.
    float gravity = hero->rb2d->GravityScale();
    ASSERT_GT(gravity, 0);
    // Walk right through A, into the overlap, out of A, through B and out.
    float exits[] = {-1.1f, 0.5f, 1.5f, 2.6f};
    // The checks fall just past x = -0.9, 0.7, 1.7 and 2.8: in A, in both, in B alone and outside.
    // The third matters most: A has been left while B still holds the hero, so a single exit must
    // not bring gravity back.
    bool onAfter[] = {true, true, true, false};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(exits[i]);
        // Walks until a position is reached instead of for a set time, so the checks don't depend
        // on the walking speed. The 3 seconds are only a limit.
        ASSERT_TRUE(FramesUntil(
            [&] {
                hero->OnMoveRight();
                return hero->GetPos().x > exits[i] + 0.2f;
            },
            3));
        EXPECT_EQ(hero->onLadder, onAfter[i]);
        EXPECT_FLOAT_EQ(hero->rb2d->GravityScale(), onAfter[i] ? 0 : gravity);
    }
}

TEST_F(LadderTest, ClimbingMovesUpAndFallingPastWithTheButtonHeldGrabs) {
    Load({HeroAt("Hero", 0, -2), Area("Ladder", 0)});
    PlayerController* hero = Hero();
    Seconds(0.2);
    // Walking in does not climb; the button does, centring the hero on the ladder.
    Hold(hero, +1, 0.5);
    hero->OnStop();
    ASSERT_TRUE(hero->onLadder);
    EXPECT_FALSE(hero->isClimbing);
    float y0 = hero->GetPos().y;
    // The names follow the button and not the direction: OnClimbDown is its press and makes the
    // hero climb upwards, OnClimbUp is its release and ends the climb.
    hero->OnClimbDown();
    EXPECT_TRUE(hero->isClimbing);
    // The ladder's centre is x = 0, and the hero is moved there at once, without a frame in
    // between.
    EXPECT_NEAR(hero->GetPos().x, 0, 1e-4f);
    EXPECT_EQ(Anim(hero), "goupstairs");
    Seconds(1);
    // The rise in one second equals ladderSpeed times the fixed step, so that product is the
    // climbing velocity. A ladderSpeed of 100 with a step of 0.02 would give 2 units.
    EXPECT_NEAR(hero->GetPos().y - y0, hero->ladderSpeed * engine::Time::FixedDeltaTime(), 0.15f);
    hero->OnJump();
    // The limit leaves room for the climb's own upward speed while ruling out that of a jump.
    EXPECT_LT(hero->rb2d->Velocity().y, 3) << "no jumping on a ladder";
    hero->OnClimbUp();
    EXPECT_FALSE(hero->isClimbing);
    EXPECT_FALSE(hero->isTouchingJump);

    // From above, holding the climb button: the ladder is grabbed in passing.
    Load({HeroAt("Hero", 0, 0, 6), Area("Ladder", 0)});
    // Fetched again because Load has replaced the scene. This hero starts at a height of 6, above
    // the ladder's top at 4, and falls into it.
    hero = Hero();
    hero->OnClimbDown(); // off the ladder: only remembers the button
    EXPECT_FALSE(hero->isClimbing);
    ASSERT_TRUE(FramesUntil([&] { return hero->onLadder; }, 2));
    EXPECT_TRUE(hero->isClimbing);
}

// A carrier that lets go through the hand-off interface (a swing rope does so).
class Hook : public engine::Component, public game::LeaveObj {
public:
    // Counts the releases, so a test can tell one from none or several.
    int left = 0;
    void Leave() override { ++left; }
};

TEST_F(PlayerControllerInteractionTest, RidingACarrierAndDyingOnItLetsGo) {
    Load({HeroAt("Hero", 0, 0)},
         {R"({"name": "Controls", "components": [{"type": "OnScreenKeyHandler"}]})"});
    PlayerController* hero = Hero();
    Seconds(0.2);
    engine::GameObject* carrier = engine::GameObject::Create("Carrier");
    Hook* hook = carrier->AddComponent<Hook>();
    engine::Transform* level = Find("Level")->transform;

    // Comes before the change of parent, because the hero remembers the parent it has at this
    // moment and returns to it later. In the other order it would remember the carrier.
    hero->EnterRipline(hook);
    hero->transform->SetParent(carrier->transform, true); // the carrier takes the hero along
    // A kinematic body is not moved by gravity, so the hero stays where the carrier takes it.
    EXPECT_TRUE(hero->rb2d->IsKinematic());
    EXPECT_EQ(Anim(hero), "zipline");
    EXPECT_EQ(hero->parent.Get(), level);

    game::OnScreenKeyHandler::Instance->PlayerOnZipLine(); // the carrier hides the controls
    // Dying has to undo the whole ride: tell the carrier once, make the body dynamic again,
    // restore the parent and show the controls.
    hero->Die("die");
    EXPECT_TRUE(Find("Controls")->ActiveSelf()) << "the controls come back";
    EXPECT_EQ(hook->left, 1);
    EXPECT_TRUE(hero->rb2d->IsDynamic());
    EXPECT_EQ(hero->transform->Parent(), level);

    // A dead hero is not picked up again.
    hero->EnterRipline(hook);
    EXPECT_TRUE(hero->rb2d->IsDynamic());
    EXPECT_EQ(Anim(hero), "die");
}

TEST_F(PlayerControllerInteractionTest,
       GrabbingASwingRopeStopsItsSettlingAndLettingGoRestoresTheHero) {
    Load(
        {HeroAt("Hero", 0, 0),
         R"({"name": "Rope", "components": [{"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
                                             {"type": "SwingRope", "fields": {"rb": {"ref": "Rope"}}}]})"});
    PlayerController* hero = Hero();
    auto* rope = FindComponent<game::SwingRope>("Level/Rope");
    Seconds(0.2);
    engine::Transform* level = Find("Level")->transform;
    // Gives the rope some motion to settle when it is let go.
    FindComponent<engine::Rigidbody2D>("Level/Rope")->SetVelocity({1, 0});
    rope->Leave(); // let go earlier: settling
    ASSERT_TRUE(rope->IsDamping());

    hero->EnterSwingRope(rope);
    EXPECT_TRUE(hero->rb2d->IsKinematic());
    EXPECT_EQ(Anim(hero), "zipline");
    hero->transform->SetParent(rope->transform, true);
    // The hero's parent is the rope by now. That the hero still returns to the level at the end
    // shows that a second grab does not replace the remembered parent.
    hero->EnterSwingRope(rope); // grabbing again stops the rope's own settling
    EXPECT_FALSE(rope->IsDamping());

    // Also ends a rope ride, although it is named after the other carrier.
    hero->ExitRipline();
    EXPECT_TRUE(hero->rb2d->IsDynamic());
    EXPECT_EQ(hero->transform->Parent(), level);
}

// The HUD's key slots and the fly-in icons, as the main scene has them, over a camera.
class KeyFlightTest : public PlayerControllerInteractionTest {
protected:
    // The panel and the flying icons are prefabs under one canvas here. That adds a flight between
    // taking the key and lighting the slot, which the plain panel of the door tests does not have.
    void SetUp() override {
        PlayerControllerInteractionTest::SetUp();
        Load(
            {HeroAt("Hero", 0, 0),
             // A second trigger on the key: both report in the same step.
             R"({"prefab": "prefabs/mechanisms/Key", "name": "Key0", "transform": {"position": [1.5, 0.5]}, "fields": {"Key": {"id": 0}},
                  "children": [{"name": "Halo", "tag": "Key", "layer": "Trigger", "components": [
                    {"type": "CircleCollider2D", "fields": {"radius": 0.45, "isTrigger": true}}]}]})",
             R"({"name": "Prison", "tag": "Prison", "transform": {"position": [3, 0.6]},
                  "components": [{"type": "Prison"},
                                 {"type": "BoxCollider2D", "fields": {"size": [0.6, 1.2], "isTrigger": true}}]})"},
            {R"({"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
                  "components": [{"type": "Camera", "fields": {"orthographicSize": 5}}]})",
             R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                   {"prefab": "prefabs/ui/KeyPanel"}, {"prefab": "prefabs/fx/FlyEffect"}]})"});
        hero = Hero();
        Seconds(0.2);
    }
    bool SlotShown() const { return Find("Canvas/KeyPanel/Key0")->ActiveSelf(); }
    PlayerController* hero = nullptr;
};

TEST_F(KeyFlightTest, TheKeySlotLightsWhenTheIconArrives) {
    Hold(hero, +1, 0.6);
    ASSERT_EQ(hero->collectedKey, 0);
    // The key and its halo both report the touch, but only the first report may count.
    EXPECT_EQ(game::FlyEffect::Instance->Flying(), 1) << "one key, one icon";
    hero->OnStop();
    EXPECT_FALSE(SlotShown()) << "not before the icon has flown";
    // Ample time for the icon to reach its slot.
    Seconds(3);
    EXPECT_TRUE(SlotShown());
}

TEST_F(KeyFlightTest, AKeyHandedToAPrisonBeforeItsIconArrivesLeavesTheSlotEmpty) {
    Hold(hero, +1, 0.6);
    ASSERT_EQ(hero->collectedKey, 0);
    // Straight on into the prison, faster than the icon flies.
    hero->rb2d->SetPosition({3, 0.02f});
    // Enough for the contact with the prison to be handled while the icon is still on its way.
    Frames(3);
    ASSERT_EQ(hero->collectedKey, -1);
    Seconds(3);
    // The icon has had the same three seconds as in the test above, but by then the key was gone,
    // so its arrival must not light the slot.
    EXPECT_FALSE(SlotShown());
}

TEST_F(PlayerControllerInteractionTest, FireParticlesBurnTheHero) {
    // The torch hangs at y = 3 and is turned by 180 degrees, so its narrow cone points down at the
    // hero. At speed 6 a particle covers the 3 units in about half a second, within its lifetime
    // of one second. Both collision fields are on, as the burn is triggered by particle hits.
    Load({HeroAt("Hero", 0, 0),
          R"({"name": "Torch", "tag": "Fire", "transform": {"position": [0, 3], "rotation": 180},
              "components": [{"type": "ParticleSystem", "fields": {
                "looping": true, "rateOverTime": 40, "startSpeedMin": 6, "startSpeedMax": 6,
                "startLifetimeMin": 1, "startLifetimeMax": 1, "shape": "Cone", "angle": 2,
                "collision": true, "sendCollisionMessages": true}}]})"});
    PlayerController* hero = Hero();
    ASSERT_TRUE(FramesUntil([&] { return hero->isDead; }, 2));
    EXPECT_EQ(Anim(hero), "die_burn");
}

// Reaching a door on level 1 (and on level 2) starts the switch lessons, once each.
TEST_F(PlayerControllerInteractionTest, TheFirstDoorOfLevelsOneAndTwoStartsTheSwitchLessons) {
    Load({HeroAt("Hero", 0, 0),
          R"({"name": "Door0", "tag": "Door", "transform": {"position": [1.5, 0.6]},
              "components": [{"type": "Door", "fields": {"id": 0}},
                             {"type": "BoxCollider2D", "fields": {"size": [0.6, 1.2], "isTrigger": true}}]})"},
         {R"({"name": "Controls", "components": [{"type": "OnScreenKeyHandler"}]})",
          R"({"name": "GameController", "components": [{"type": "GameController"}]})"});
    PlayerController* hero = Hero();
    auto* controller = FindComponent<game::GameController>("GameController");
    auto* keys = game::OnScreenKeyHandler::Instance.Get();
    ASSERT_TRUE(controller && keys);
    // Given by hand, since the scene has a door but no key to collect.
    hero->collectedKey = 0;
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        // Set before the walk, because the level counts at the moment the hero reaches the door.
        game::LevelInPlay::level = level;
        // Restored for each round, as a lesson started in the previous one may have changed it.
        keys->isActive = true;
        hero->isMoving = false;
        Hold(hero, +1, 0.6);
        ASSERT_TRUE(hero->isDone);
        EXPECT_EQ(game::PrefInfo::kSwitchTut.Get(), 1);
        // Still 0 after level 1, so each level starts its own lesson. The first flag stays at 1 in
        // the second round.
        EXPECT_EQ(game::PrefInfo::kSwitchTut2.Get(), level == 2 ? 1 : 0);
        if (level == 2) {
            EXPECT_TRUE(keys->isSwitchTut);
        }
        // Out of the door to the left, for the next round.
        hero->isActive = true;
        hero->isMoving = false;
        Hold(hero, -1, 0.6);
        // Leaving must clear the flag, or the next round's check that the hero is done would pass
        // without its reaching the door.
        ASSERT_FALSE(hero->isDone);
    }
}

} // namespace
