/*
 * Presses keyboard and pad keys and checks that they work the on-screen buttons, judged by the
 * effect on the heroes, the roster, the camera rig and a fake remote. Keys are injected into Input
 * by name and take effect when a frame runs, so Press and Release each inject one change and run
 * one frame. The key bindings sit on the same object as the button overlay and are added after the
 * rest of the level is built.
 */
#include "ControlsFixture.h"

#include "engine/input/Input.h"
#include "game/player/ControlKeys.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace {

using engine::Input;
using game_player_test::ControlsFixture;
using game_player_test::FakeRemote;

class ControlKeysTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        MakeAll();
        bindings = keys->gameObject->AddComponent<game::ControlKeys>();
    }
    void Press(const char* key) {
        Input::InjectKey(key, true);
        Frame();
    }
    void Release(const char* key) {
        Input::InjectKey(key, false);
        Frame();
    }
    game::ControlKeys* bindings = nullptr;
};

TEST_F(ControlKeysTest, WalkKeysHoldTheDirectionButtons) {
    struct Case {
        const char* key;
        float sign;
    } cases[] = {{"Right", 1}, {"D", 1}, {"PadRight", 1}, {"Left", -1}, {"A", -1}, {"PadLeft", -1}};
    for (const Case& c : cases) {
        Press(c.key);
        Frame();
        // Multiplying by the sign lets one check cover both directions: a leftward velocity times
        // -1 is positive.
        EXPECT_EQ(hero0->velocity.x * c.sign > 0, true) << c.key;
        Release(c.key);
        EXPECT_EQ(hero0->velocity.x, 0) << c.key;
    }
    // Both held: left wins.
    Press("Right");
    Press("Left");
    EXPECT_LT(hero0->velocity.x, 0);
    Release("Left");
    Release("Right");
}

TEST_F(ControlKeysTest, AWalkKeyHeldThroughAPauseWalksOnAfterIt) {
    Press("Right");
    // MoveCam stops the hero while Right is still down in Input. Setting isActive again is enough
    // to make him walk, without a new press.
    keys->MoveCam();
    Frame();
    EXPECT_EQ(hero0->velocity.x, 0);
    keys->isActive = true;
    Frames(2);
    EXPECT_GT(hero0->velocity.x, 0);
    // The overlay going away lets go of what its keys held.
    keys->gameObject->SetActive(false);
    EXPECT_EQ(hero0->velocity.x, 0);
    keys->gameObject->SetActive(true);
    Release("Right");
}

TEST_F(ControlKeysTest, SwitchJumpAndRemoteKeysPressTheirButtons) {
    // With two heroes, each switch selects the other one, so Tab goes to hero 1 and the shoulder
    // button back to hero 0.
    Press("Tab");
    EXPECT_EQ(roster->Selected(), hero1);
    Release("Tab");
    Press("PadLeftShoulder");
    EXPECT_EQ(roster->Selected(), hero0);
    Release("PadLeftShoulder");

    for (const char* key : {"Space", "W", "Up", "PadA"}) {
        // The jump button clears this flag, so setting it before each key shows that the key
        // reached the button.
        keys->isJumpTut = true;
        Press(key);
        EXPECT_FALSE(keys->isJumpTut) << key;
        Release(key);
    }

    auto* lever = level->AddComponent<FakeRemote>();
    // Offering the remote this way shows its button, which the keys need in order to work. E and
    // PadX add one call each.
    keys->OnTriggerRemote(lever, false, 0);
    Press("E");
    Release("E");
    Press("PadX");
    Release("PadX");
    EXPECT_EQ(lever->calls, 2);
}

// A tap shorter than a frame (pressed and released between two frames) still works its button
// once, and lets go of it on the next frame.
TEST_F(ControlKeysTest, ATapWithinOneFramePressesOnce) {
    // Both changes arrive before the frame runs, so the key is already up when the frame begins.
    Input::InjectKey("Tab", true);
    Input::InjectKey("Tab", false);
    Frame();
    EXPECT_EQ(roster->Selected(), hero1);
    // A second press would switch back to hero 0, so the selection staying on hero 1 shows that
    // the tap counted once.
    Frames(3);
    EXPECT_EQ(roster->Selected(), hero1);

    auto* lever = level->AddComponent<FakeRemote>();
    keys->OnTriggerRemote(lever, false, 0);
    Input::InjectKey("E", true);
    Input::InjectKey("E", false);
    Frames(3);
    EXPECT_EQ(lever->calls, 1);
}

TEST_F(ControlKeysTest, AHiddenButtonsKeyDoesNothing) {
    keys->HideSwitchZoom();
    Press("Tab");
    Release("Tab");
    EXPECT_EQ(roster->Selected(), hero0);
    Press("Z");
    EXPECT_FALSE(keys->isZooming);
    Release("Z");
    // No remote offered: its button is hidden.
    auto* lever = level->AddComponent<FakeRemote>();
    // The remote is set directly, without being offered, so there is something to call while the
    // button stays hidden.
    keys->triggerRemote = lever;
    Press("E");
    Release("E");
    EXPECT_EQ(lever->calls, 0);
}

TEST_F(ControlKeysTest, ZHeldTurnsTheArrowsIntoTheZoomStick) {
    Press("Z");
    EXPECT_TRUE(keys->isZooming);
    EXPECT_FALSE(roster->isFollow);
    float x = rig->transform->Position().x;
    Press("Right");
    Frames(3);
    EXPECT_EQ(hero0->velocity.x, 0);
    // The stick's deflection is the drag point measured from where the touch began; a held arrow
    // gives a full 80 along its axis.
    EXPECT_EQ(keys->currentDragPoint - keys->zoomTouchPos, engine::Vector2(80, 0));
    EXPECT_GT(rig->transform->Position().x, x);
    Release("Right");
    Press("Up");
    EXPECT_EQ(keys->currentDragPoint - keys->zoomTouchPos, engine::Vector2(0, 80));
    EXPECT_FALSE(keys->isJumpTut);
    Release("Up");
    Release("Z");
    EXPECT_FALSE(keys->isZooming);
    EXPECT_TRUE(roster->isFollow);
    // The arrows walk again.
    Press("Right");
    Frame();
    EXPECT_GT(hero0->velocity.x, 0);
    Release("Right");
}

// A pad's right stick looks around as the zoom stick does, while the left stick still walks.
TEST_F(ControlKeysTest, TheRightStickLooksAroundWhileTheHeroWalks) {
    Press("PadLookLeft");
    EXPECT_TRUE(keys->isZooming);
    EXPECT_EQ(keys->currentDragPoint - keys->zoomTouchPos, engine::Vector2(-80, 0));
    // Walking right while looking left shows that neither input replaces the other.
    Press("PadRight");
    Frame();
    EXPECT_GT(hero0->velocity.x, 0);
    EXPECT_EQ(keys->currentDragPoint - keys->zoomTouchPos, engine::Vector2(-80, 0));
    Release("PadRight");
    Release("PadLookLeft");
    EXPECT_FALSE(keys->isZooming);
    EXPECT_TRUE(roster->isFollow);
}

TEST_F(ControlKeysTest, ClimbKeysPressAndReleaseTheClimbButton) {
    // The climbing state is set by hand, as the level has no ladder. Tapping Down must end the
    // climb without counting as a touch on the jump button.
    hero0->onLadder = true;
    hero0->isClimbing = true;
    Press("Down");
    Release("Down");
    EXPECT_FALSE(hero0->isClimbing);
    EXPECT_FALSE(hero0->isTouchingJump);
}

TEST_F(ControlKeysTest, SteadyPlayAllocatesNothing) {
    // Walking on a held key, the camera following, the magnet counting, the stick panning.
    roster->SetMagnet(true);
    Press("Right");
    // These frames let one-time allocations happen before counting starts, so that only the steady
    // state is measured.
    Frames(30);
    testing_support::StartCountingAllocations();
    Frames(120);
    long walking = testing_support::StopCountingAllocations();
    EXPECT_EQ(walking, 0);
    // Right is still held from the walking part, so adding Z makes it pan the camera during the
    // second count.
    Press("Z");
    Frames(30);
    testing_support::StartCountingAllocations();
    Frames(60);
    long panning = testing_support::StopCountingAllocations();
    EXPECT_EQ(panning, 0);
    Release("Z");
    Release("Right");
}

} // namespace
