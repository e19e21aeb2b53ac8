/*
 * Presses the on-screen controls by calling the handler's methods directly, then advances frames
 * and reads the result from the heroes, the roster, the camera rig and the buttons. The first
 * fixture covers plain input: directions, zoom stick, remote button and carriers.
 * ControlsTutorialTest builds on it for the lessons, which run as timed sequences and take the
 * buttons away and bring them back. The state shared by nearly all of it is isActive: presses
 * count only while it is on, releases count regardless, and a lesson switches it off and on
 * between its steps.
 */
#include "ControlsFixture.h"

#include "engine/ui/PointerEvents.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::GameObject;
using engine::PointerEventData;
using engine::Vector2;
using game_player_test::ControlsFixture;
using game_player_test::FakeRemote;

// Only the position is filled in; the other pointer fields keep their defaults.
PointerEventData At(Vector2 position) {
    PointerEventData data;
    data.position = position;
    return data;
}

class OnScreenKeyHandlerTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        MakeAll();
    }
    // The remote's own state is set after the component is added. It is separate from the state
    // passed to OnTriggerRemote, so a test has to keep the two in step, as the door with `on` true
    // does.
    FakeRemote* MakeRemote(const char* name, bool on = false) {
        auto* remote = GameObject::Create(name, level->transform)->AddComponent<FakeRemote>();
        remote->on = on;
        return remote;
    }
    // Relies on slot 5 of the handler's images being the remote button's picture. Reordering that
    // list would make the sprite and colour checks look at another button.
    engine::Image* RemoteImage() const { return keys->images[5].Get(); }
};

// Left wins while both are held, even though right went down first. Right is still held when left
// is let go, so the hero turns round without a new press.
TEST_F(OnScreenKeyHandlerTest, HoldingLeftAndRightWalksLeft) {
    keys->OnRightDown();
    keys->OnLeftDown();
    Frames(2);
    EXPECT_LT(hero0->velocity.x, 0);
    keys->LeftUp();
    Frames(2);
    EXPECT_GT(hero0->velocity.x, 0);
    keys->RightUp();
    // No frame runs between the release and this check: RightUp itself has to stop the hero.
    EXPECT_EQ(hero0->velocity.x, 0);
}

// Each case presses once with the overlay off, where nothing may happen, and once with it on,
// where it must. The jump case raises its lesson flag as part of the press, and the sign that the
// jump was taken is that flag being cleared.
TEST_F(OnScreenKeyHandlerTest, PressesWaitForTheOverlayToBeOn) {
    struct Case {
        const char* name;
        std::function<void()> press;
        std::function<bool()> happened;
    } cases[] = {
        {"left", [&] { keys->OnLeftDown(); }, [&] { return keys->isLeftDown(); }},
        {"right", [&] { keys->OnRightDown(); }, [&] { return keys->isRightDown(); }},
        {"switch", [&] { keys->Switch(); }, [&] { return roster->Selected() != hero0; }},
        {"zoom", [&] { keys->Zoom({}); }, [&] { return keys->isZooming; }},
        {"jump tutorial", [&] { keys->isJumpTut = true, keys->JumpDown(); },
         [&] { return !keys->isJumpTut; }},
    };
    for (const Case& c : cases) {
        keys->isActive = false;
        c.press();
        EXPECT_FALSE(c.happened()) << c.name;
        keys->isActive = true;
        c.press();
        EXPECT_TRUE(c.happened()) << c.name;
        // Undoes whatever the case pressed, since the next case first expects its own result to be
        // absent. The switch case, for one, needs hero 0 selected again before it starts.
        keys->Clear();
        keys->ReleaseZoom();
        keys->isJumpTut = false;
        if (roster->Selected() != hero0) roster->Switch();
    }
}

TEST_F(OnScreenKeyHandlerTest, ReleasesLandWhileTheOverlayIsOff) {
    // Direction: the hero stops.
    keys->OnRightDown();
    // Gets the hero walking first, so that the zero velocity checked below is a real stop.
    Frames(2);
    keys->MoveCam();
    EXPECT_FALSE(keys->isActive);
    EXPECT_FALSE(keys->isRightDown());
    EXPECT_EQ(hero0->velocity.x, 0);

    // Climb: the hero lets go of the ladder.
    hero0->onLadder = true;
    hero0->isClimbing = true;
    hero0->isTouchingJump = true;
    // The overlay is still off from MoveCam at this point. The ladder state is set by hand because
    // the hero only has to let go of it, not reach it.
    keys->OnClimbUp();
    EXPECT_FALSE(hero0->isClimbing);
    EXPECT_FALSE(hero0->isTouchingJump);

    // Zoom: the camera zooms back out and follows again.
    keys->isActive = true;
    // Zooming starts only with the overlay on, so it goes on for the press and off again before
    // the release.
    keys->Zoom({});
    EXPECT_FALSE(roster->isFollow);
    keys->isActive = false;
    keys->ReleaseZoom();
    EXPECT_FALSE(keys->isZooming);
    EXPECT_TRUE(roster->isFollow);
}

TEST_F(OnScreenKeyHandlerTest, TheZoomStickReachesEightyUnitsAndPansByItsDeflection) {
    keys->Zoom({});
    // The first drag only sets the stick's origin. The second is 200 units to the right, which is
    // cut to the 80 unit reach: 500 + 80 = 580, and the knob moves by the same 80.
    keys->OnDrag(At({500, 700}));
    keys->OnDrag(At({700, 700}));
    EXPECT_EQ(keys->zoomTouchPos, Vector2(500, 700));
    EXPECT_EQ(keys->currentDragPoint, Vector2(580, 700));
    Vector2 knob = keys->zoomBtn->transform->LocalPosition().XY();
    EXPECT_EQ(knob, keys->defaultZoomPos + Vector2(80, 0));
    float x = rig->transform->Position().x;
    Frame();
    EXPECT_GT(rig->transform->Position().x, x);

    // Let go: the knob rests and a new hold starts from no deflection.
    keys->ReleaseZoom();
    EXPECT_EQ(keys->zoomBtn->transform->LocalPosition().XY(), keys->defaultZoomPos);
    // Following is on again after the release; these steps give the rig time to follow before the
    // next hold is measured.
    PhysicsSteps(200);
    keys->Zoom({});
    engine::Vector3 before = rig->transform->Position();
    rig->isShowTut = true; // hold the follow still to see the pan alone
    Frame();
    // An exact comparison: a deflection left over from the first hold would pan the rig within
    // this one frame.
    EXPECT_EQ(rig->transform->Position(), before);
}

TEST_F(OnScreenKeyHandlerTest, TheRemoteButtonFollowsTheSelectedHero) {
    FakeRemote* lever = MakeRemote("Lever");
    auto leverOn = Shape("lever on"), leverOff = Shape("lever off");
    FakeRemote* door = MakeRemote("Door", true);
    door->onSprite = leverOn;
    door->offSprite = leverOff;

    // Hero 0 at a plain lever: the hand, tinted off.
    keys->OnTriggerRemote(lever, false, 0);
    EXPECT_TRUE(remoteButton->ActiveSelf());
    EXPECT_EQ(RemoteImage()->sprite, keys->handSprite);
    EXPECT_EQ(RemoteImage()->GetColor(), keys->triggerOFF);
    keys->TriggerBtn();
    EXPECT_EQ(lever->calls, 1);
    EXPECT_TRUE(keys->isTriggerON);
    EXPECT_EQ(RemoteImage()->GetColor(), keys->triggerON);
    EXPECT_TRUE(keys->isHandTut);

    // Hero 1 stands at nothing: no button.
    roster->Switch();
    EXPECT_FALSE(remoteButton->ActiveSelf());
    keys->TriggerBtn(); // hidden button, but the stale target must not be worked either
    // The door is offered as already on, so its on icon shows first and one press swaps it for the
    // off icon.
    keys->OnTriggerRemote(door, true, 1);
    EXPECT_TRUE(remoteButton->ActiveSelf());
    EXPECT_EQ(RemoteImage()->sprite, leverOn);
    keys->TriggerBtn();
    EXPECT_EQ(door->calls, 1);
    // Its own icons: the new one shows, the colour stays.
    EXPECT_EQ(RemoteImage()->sprite, leverOff);
    EXPECT_EQ(RemoteImage()->GetColor(), keys->triggerON);

    // Back to hero 0: its lever's state is shown again.
    roster->Switch();
    EXPECT_TRUE(remoteButton->ActiveSelf());
    EXPECT_EQ(keys->triggerRemote.Get(), lever);
    EXPECT_TRUE(keys->isTriggerON);
    EXPECT_EQ(RemoteImage()->sprite, keys->handSprite);

    // Hero 1 leaves its door: the button goes, whoever is selected.
    keys->OffTriggerRemote(1);
    EXPECT_FALSE(remoteButton->ActiveSelf());
    roster->Switch();
    EXPECT_FALSE(remoteButton->ActiveSelf());
    roster->Switch();
    // Hiding the button for hero 1's door left hero 0's lever remembered, so selecting hero 0
    // brings the button back.
    EXPECT_TRUE(remoteButton->ActiveSelf());
    // A retry drops them all.
    keys->OffTriggerRemote(-1);
    EXPECT_TRUE(keys->playerIDs.empty());
    // Two switches end on hero 0 again, whose lever would have brought the button back had it been
    // kept.
    roster->Switch();
    roster->Switch();
    EXPECT_FALSE(remoteButton->ActiveSelf());
}

TEST_F(OnScreenKeyHandlerTest, ARemoteOfferedTwiceForOneHeroKeepsTheFirst) {
    FakeRemote* first = MakeRemote("First");
    FakeRemote* second = MakeRemote("Second");
    keys->OnTriggerRemote(first, false, 0);
    keys->OnTriggerRemote(second, false, 0);
    EXPECT_EQ(keys->triggerRemote.Get(), second);
    // The current target and the per-hero entry can differ: a repeated offer replaces the first
    // but leaves the second as it was.
    EXPECT_EQ(keys->triggerRemotes[0].Get(), first);
    keys->OnTriggerRemote(second, false, 7); // no such hero: ignored
    EXPECT_EQ(keys->playerIDs.size(), 1u);
}

TEST_F(OnScreenKeyHandlerTest, RidingACarrierHidesTheOverlayAndStopsTheHero) {
    keys->OnLeftDown();
    Frames(2);
    // The overlay object itself goes inactive, so the held direction has to be dropped here; the
    // button's own release may not arrive.
    keys->PlayerOnZipLine();
    EXPECT_FALSE(keys->gameObject->ActiveSelf());
    EXPECT_FALSE(keys->isLeftDown());
    EXPECT_EQ(hero0->velocity.x, 0);
    keys->PlayerOffZipLine();
    EXPECT_TRUE(keys->gameObject->ActiveSelf());
}

TEST_F(OnScreenKeyHandlerTest, SwitchAndZoomButtonsHideForTheFirstLesson) {
    keys->HideSwitchZoom();
    EXPECT_FALSE(keys->switchBtn->ActiveSelf());
    EXPECT_FALSE(keys->zoomBtn->ActiveSelf());
    keys->ShowSwitchZoom();
    EXPECT_TRUE(keys->switchBtn->ActiveSelf());
    EXPECT_TRUE(keys->zoomBtn->ActiveSelf());
}

} // namespace

namespace {

// Inherits the set-up and MakeRemote; the two helpers read an object's own active flag and its x
// scale, which the lessons change.
class ControlsTutorialTest : public OnScreenKeyHandlerTest {
protected:
    bool Shown(const engine::Ref<engine::GameObject>& o) const { return o->ActiveSelf(); }
    float Scale(const engine::Ref<engine::GameObject>& o) const {
        return o->transform->LocalScale().x;
    }
};

TEST_F(ControlsTutorialTest, FirstPlayShowsOnlyTheRightButtonPulsingUntilTheHeroWalks) {
    keys->ShowMoveTut();
    keys->HideSwitchZoom();
    for (auto* hidden : {&keys->leftBtn, &keys->jumpBtn, &keys->switchBtn, &keys->zoomBtn})
        EXPECT_FALSE(Shown(*hidden));
    EXPECT_TRUE(Shown(keys->rightBtn));
    EXPECT_TRUE(Shown(keys->touchFilter));
    // 15 frames are 0.25 seconds, so a full pulse takes one second, and at the quarter the button
    // is at its largest, 1 + 1/15, about 1.067.
    Frames(15); // a quarter of the pulse's cycle
    EXPECT_NEAR(Scale(keys->rightBtn), 1 + 1.0f / 15, 0.01f);
    keys->OnRightDown();
    Frames(2);
    EXPECT_FALSE(keys->isMoveTut);
    EXPECT_FALSE(Shown(keys->touchFilter));
    // It keeps pulsing until the controls go off, then rests.
    keys->RightUp();
    keys->isActive = false;
    Frames(2);
    EXPECT_EQ(Scale(keys->rightBtn), 1);
}

// One sequence runs all three lessons. After a lesson's button is used, input goes off on the next
// frame and comes back with the next lesson, so each press is followed by a frame and then a wait:
// 0.9 seconds before the jump, 1.1 before the move.
TEST_F(ControlsTutorialTest, TheSwitchLessonLeadsToTheJumpAndTheFinalMoveLessons) {
    keys->StartSequence(keys->DoShowSwitchTut());
    EXPECT_FALSE(keys->isActive);
    Seconds(0.6);
    EXPECT_TRUE(keys->isActive);
    EXPECT_TRUE(keys->isSwitchTut);
    EXPECT_TRUE(Shown(keys->switchBtn));
    EXPECT_FALSE(Shown(keys->leftBtn));
    keys->Switch();
    EXPECT_EQ(roster->Selected(), hero1);
    Frame();
    EXPECT_FALSE(keys->isActive);
    Seconds(0.9);
    EXPECT_TRUE(keys->isJumpTut);
    EXPECT_TRUE(keys->isActive);
    EXPECT_TRUE(Shown(keys->jumpBtn));
    EXPECT_FALSE(Shown(keys->switchBtn));
    keys->JumpDown();
    Frame();
    EXPECT_FALSE(keys->isActive);
    Seconds(1.1);
    EXPECT_TRUE(keys->isMoveTut);
    EXPECT_TRUE(Shown(keys->rightBtn));
    EXPECT_FALSE(Shown(keys->jumpBtn));
    keys->OnRightDown();
    Frames(2);
    keys->RightUp();
    // The level won: the normal buttons come back.
    keys->isActive = false;
    Frames(2);
    for (auto* button : {&keys->leftBtn, &keys->rightBtn, &keys->jumpBtn, &keys->switchBtn})
        EXPECT_TRUE(Shown(*button));
}

TEST_F(ControlsTutorialTest, ALessonResumingLeavesInputOffWhileAHeroIsDead) {
    keys->StartSequence(keys->DoShowSwitchTut());
    hero0->isDead = true;
    Seconds(0.6);
    // The lesson's pause is over by now and would normally switch input on; a dead hero holds that
    // back.
    EXPECT_FALSE(keys->isActive);
    // The revival switches it on; the lesson goes on from there.
    hero0->isDead = false;
    keys->isActive = true;
    keys->Switch();
    EXPECT_FALSE(keys->isSwitchTut);
}

TEST_F(ControlsTutorialTest, TheZoomAndHandLessonsEndWithTheirButtons) {
    keys->ShowZoomTut();
    EXPECT_FALSE(keys->isActive);
    EXPECT_FALSE(Shown(keys->leftBtn));
    // Input is off while the lesson opens, so a press before this wait would be ignored.
    Seconds(0.6);
    keys->Zoom({});
    Frame();
    EXPECT_TRUE(Shown(keys->leftBtn));
    EXPECT_FALSE(Shown(keys->touchFilter));
    keys->ReleaseZoom();

    auto* lever = MakeRemote("Lever");
    keys->OnTriggerRemote(lever, false, 0, true);
    keys->ShowHandTriggerTut();
    EXPECT_FALSE(Shown(keys->jumpBtn));
    Seconds(0.6);
    keys->TriggerBtn();
    Frame();
    EXPECT_EQ(lever->calls, 1);
    EXPECT_TRUE(Shown(keys->jumpBtn));
    EXPECT_TRUE(Shown(keys->zoomBtn));
    // Once done, it does not run again.
    keys->ShowHandTriggerTut();
    // The first call hid the jump button at once, so checking straight after the second is enough
    // to show that it did nothing.
    EXPECT_TRUE(Shown(keys->jumpBtn));
}

TEST_F(ControlsTutorialTest, LeavingMidLessonBringsTheButtonsBack) {
    keys->StartSequence(keys->DoShowSwitchTut());
    Seconds(0.6);
    keys->Switch();
    Seconds(0.9); // the jump lesson: only the jump button
    EXPECT_FALSE(Shown(keys->leftBtn));
    EXPECT_TRUE(Shown(keys->touchFilter));
    Frames(10);
    // The lesson is cut off before its end, so the buttons, the filter and the pulsing scale have
    // to be put back by the object going off and on.
    keys->gameObject->SetActive(false);
    keys->gameObject->SetActive(true);
    for (auto* button : {&keys->leftBtn, &keys->rightBtn, &keys->jumpBtn})
        EXPECT_TRUE(Shown(*button));
    EXPECT_FALSE(Shown(keys->touchFilter));
    EXPECT_EQ(Scale(keys->jumpBtn), 1);
}

} // namespace
