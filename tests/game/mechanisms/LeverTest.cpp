/*
 * Pulls a lever by direct calls and checks what follows in the cameras of its colour, its screen,
 * the on-screen keys and the stored tutorial flags. SetUp loads the level, adds the controller and
 * the keys, runs one frame and only then looks the components up by path. The tests call
 * CallTriggerEvent and the trigger callbacks themselves, so no hero has to walk up to the lever.
 * Two flags run opposite to each other: the first pull turns isTriggered to true and IsTriggered()
 * to false.
 */
#include "game/mechanisms/Lever.h"

#include "MechanismFixture.h"
#include "engine/physics/Collider2D.h"
#include "game/base/LevelInPlay.h"
#include "game/base/PrefInfo.h"
#include "game/flow/GameController.h"
#include "game/hazards/CamWarning.h"
#include "game/mechanisms/LeverScreen.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::CamWarning;
using game::Lever;
using game::LeverScreen;
using game::PrefInfo;

// A lever with its screen, two cameras of its colour (the first on at rest, the second off)
// and one of another colour; the controls and a hero standing still.
class LeverTest : public mechanisms_test::MechanismFixture {
protected:
    void SetUp() override {
        MechanismFixture::SetUp();
        ASSERT_TRUE(LoadLevel(R"(
            {"prefab": "prefabs/mechanisms/Lever", "name": "Lever",
             "fields": {"Lever": {"type": "Purple", "leverScreen": {"ref": "Level/map/Screen"}}}},
            {"prefab": "prefabs/mechanisms/LeverScreen", "name": "Screen"},
            {"name": "Cam A", "components": [{"type": "CamWarning", "fields": {"type": "Purple", "isActive": true}}]},
            {"name": "Cam B", "components": [{"type": "CamWarning", "fields": {"type": "Purple", "isActive": false}}]},
            {"name": "Cam Other", "components": [{"type": "CamWarning", "fields": {"type": "Green", "isActive": true}}]},
            {"prefab": "prefabs/player/Hero", "name": "Hero 1",
             "fields": {"PlayerController": {"id": 1}, "Rigidbody2D": {"bodyType": "Kinematic"}}})"));
        controller =
            engine::GameObject::Create("GameController")->AddComponent<game::GameController>();
        keys = engine::GameObject::Create("Controls")->AddComponent<game::OnScreenKeyHandler>();
        Frame();
        lever = FindComponent<Lever>("Level/map/Lever");
        screen = FindComponent<LeverScreen>("Level/map/Screen");
        camA = FindComponent<CamWarning>("Level/map/Cam A");
        camB = FindComponent<CamWarning>("Level/map/Cam B");
        other = FindComponent<CamWarning>("Level/map/Cam Other");
        heroCollider = FindComponent<engine::Collider2D>("Level/map/Hero 1");
        // A fatal failure in SetUp keeps the test body from running, so the tests use these
        // pointers unchecked.
        ASSERT_TRUE(lever && screen && camA && camB && other && heroCollider);
    }
    engine::Quaternion Handle() const { return lever->buttonTransform->LocalRotation(); }

    game::GameController* controller = nullptr;
    game::OnScreenKeyHandler* keys = nullptr;
    Lever* lever = nullptr;
    LeverScreen* screen = nullptr;
    CamWarning *camA = nullptr, *camB = nullptr, *other = nullptr;
    engine::Collider2D* heroCollider = nullptr;
};

TEST_F(LeverTest, PulledAndPushedBackTheCamerasAndTheScreenReturnToTheirDefaults) {
    // Cam A and Cam B; the green camera and the screen are not in the list.
    ASSERT_EQ(lever->triggerListenners.size(), 2u);
    EXPECT_TRUE(screen->isActive);
    EXPECT_TRUE(lever->IsTriggered()); // the remote's on colour: cameras in their default state

    lever->CallTriggerEvent();
    EXPECT_TRUE(lever->isTriggered);
    // A pull inverts each camera's own default instead of switching all of them off: A goes from
    // on to off, B from off to on.
    EXPECT_FALSE(camA->IsPowered());
    EXPECT_TRUE(camB->IsPowered());
    EXPECT_TRUE(other->IsPowered());
    // The screen tells whether the first camera is powered now.
    EXPECT_FALSE(screen->isActive);
    EXPECT_FALSE(screen->on->ActiveSelf());
    EXPECT_TRUE(screen->off->ActiveSelf());
    EXPECT_FALSE(lever->IsTriggered());
    EXPECT_EQ(PrefInfo::kCamTut.Get(), 1);

    lever->CallTriggerEvent();
    EXPECT_FALSE(lever->isTriggered);
    EXPECT_TRUE(camA->IsPowered());
    EXPECT_FALSE(camB->IsPowered());
    EXPECT_TRUE(screen->isActive);
    EXPECT_TRUE(screen->on->ActiveSelf());
    // IsTriggered() on a camera does not tell its power: A is powered here and still answers
    // false.
    EXPECT_FALSE(camA->IsTriggered());
    EXPECT_FALSE(lever->GetRemoteSprite());
}

TEST_F(LeverTest, TheHandleFlipsOverInAFifthOfASecondAndBack) {
    lever->CallTriggerEvent();
    Frame();
    // One frame in, the swing must have begun and not be over; the bounds stay clear of both ends,
    // 0 and 180 degrees.
    float partway = engine::Quaternion::Angle(Handle(), engine::Quaternion::Identity());
    EXPECT_GT(partway, 1);
    EXPECT_LT(partway, 179);
    Seconds(0.25);
    // Compared with the target itself, because a half turn about a wrong axis would also be 180
    // degrees from identity.
    EXPECT_NEAR(engine::Quaternion::Angle(Handle(), engine::Quaternion::Euler(180, 0, 0)), 0, 0.01);
    // Pushed back in mid-swing, the swing turns round.
    lever->CallTriggerEvent();
    // From the pulled position the three calls mean back, over and back again, so the handle must
    // end at rest. Swings of 0.2 s queued one after another would not be done 0.25 s after the
    // last call.
    Frames(2);
    lever->CallTriggerEvent();
    lever->CallTriggerEvent();
    Seconds(0.25);
    EXPECT_NEAR(engine::Quaternion::Angle(Handle(), engine::Quaternion::Identity()), 0, 0.01);
}

TEST_F(LeverTest, AHeroAtTheLeverIsOfferedTheRemoteAndLosesItWhenLeaving) {
    lever->OnTriggerEnter2D(*heroCollider);
    // The slot index is the hero's id, 1. The cast gives both sides the interface's pointer type.
    EXPECT_EQ(keys->triggerRemotes[1].Get(), static_cast<game::ITriggerRemote*>(lever));
    EXPECT_TRUE(keys->isTriggerON);
    EXPECT_TRUE(keys->isOnTut); // the hand hint until a lever has been used once
    lever->OnTriggerExit2D(*heroCollider);
    EXPECT_FALSE(keys->triggerRemotes[1]);

    lever->CallTriggerEvent();
    lever->OnTriggerEnter2D(*heroCollider);
    EXPECT_FALSE(keys->isTriggerON);
    EXPECT_FALSE(keys->isOnTut);

    // A dead hero is offered nothing.
    lever->OnTriggerExit2D(*heroCollider);
    heroCollider->GetComponent<game::PlayerController>()->isDead = true;
    lever->OnTriggerEnter2D(*heroCollider);
    // The exit before this enter emptied the slot, so a remote found here could only come from the
    // dead hero's enter.
    EXPECT_FALSE(keys->triggerRemotes[1]);
}

TEST_F(LeverTest, TheHandTutorialStartsOnceOnItsLevelOfEachTestGroup) {
    // Group 0 starts on level 4 and group 1 on level 5; the crossed pairs (5, 0) and (4, 1) show
    // that both values count.
    struct Case {
        int level, abTest;
        bool starts;
    } cases[] = {{4, 0, true}, {5, 1, true}, {5, 0, false}, {4, 1, false}, {3, 0, false}};
    for (const Case& c : cases) {
        // The cases share one preference store: the 1 left by (4, 0) would otherwise still be
        // there when (5, 0) expects 0.
        PrefInfo::kHandTut.Set(0);
        PrefInfo::Set_LevelABTest(c.abTest);
        game::LevelInPlay::level = c.level;
        lever->OnTriggerEnter2D(*heroCollider);
        lever->OnTriggerExit2D(*heroCollider);
        EXPECT_EQ(PrefInfo::kHandTut.Get(), c.starts ? 1 : 0) << c.level << " " << c.abTest;
    }
}

TEST_F(LeverTest, ALeverWithAScreenAndNoCameraOfItsColourStillWorks) {
    lever->type = game::ColorType::Orange;
    // Start is run again by hand to gather the listeners for the new colour; the two purple
    // cameras must be gone from the list afterwards.
    lever->Start();
    EXPECT_TRUE(lever->triggerListenners.empty());
    lever->CallTriggerEvent();
    EXPECT_TRUE(lever->isTriggered);
    EXPECT_TRUE(screen->isActive);
}

TEST_F(LeverTest, TheScreenFanTurnsOnlyWhileOn) {
    engine::Quaternion before = screen->fan->LocalRotation();
    Frames(10);
    // 4 degrees a frame. Angle gives the shortest way round, at most 180, so the frame count has
    // to stay small.
    EXPECT_NEAR(engine::Quaternion::Angle(before, screen->fan->LocalRotation()), 40, 0.5);
    screen->SetActive(false);
    before = screen->fan->LocalRotation();
    Frames(10);
    EXPECT_NEAR(engine::Quaternion::Angle(before, screen->fan->LocalRotation()), 0, 0.01);
}

} // namespace
