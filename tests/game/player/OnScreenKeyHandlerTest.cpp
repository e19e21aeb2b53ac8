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
    FakeRemote* MakeRemote(const char* name, bool on = false) {
        auto* remote = GameObject::Create(name, level->transform)->AddComponent<FakeRemote>();
        remote->on = on;
        return remote;
    }
    engine::Image* RemoteImage() const { return keys->images[5].Get(); }
};

TEST_F(OnScreenKeyHandlerTest, HoldingLeftAndRightWalksLeft) {
    keys->OnRightDown();
    keys->OnLeftDown();
    Frames(2);
    EXPECT_LT(hero0->velocity.x, 0);
    keys->LeftUp();
    Frames(2);
    EXPECT_GT(hero0->velocity.x, 0);
    keys->RightUp();
    EXPECT_EQ(hero0->velocity.x, 0);
}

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
        keys->Clear();
        keys->ReleaseZoom();
        keys->isJumpTut = false;
        if (roster->Selected() != hero0) roster->Switch();
    }
}

TEST_F(OnScreenKeyHandlerTest, ReleasesLandWhileTheOverlayIsOff) {
    // Direction: the hero stops.
    keys->OnRightDown();
    Frames(2);
    keys->MoveCam();
    EXPECT_FALSE(keys->isActive);
    EXPECT_FALSE(keys->isRightDown());
    EXPECT_EQ(hero0->velocity.x, 0);

    // Climb: the hero lets go of the ladder.
    hero0->onLadder = true;
    hero0->isClimbing = true;
    hero0->isTouchingJump = true;
    keys->OnClimbUp();
    EXPECT_FALSE(hero0->isClimbing);
    EXPECT_FALSE(hero0->isTouchingJump);

    // Zoom: the camera zooms back out and follows again.
    keys->isActive = true;
    keys->Zoom({});
    EXPECT_FALSE(roster->isFollow);
    keys->isActive = false;
    keys->ReleaseZoom();
    EXPECT_FALSE(keys->isZooming);
    EXPECT_TRUE(roster->isFollow);
}

TEST_F(OnScreenKeyHandlerTest, TheZoomStickReachesEightyUnitsAndPansByItsDeflection) {
    keys->Zoom({});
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
    PhysicsSteps(200);
    keys->Zoom({});
    engine::Vector3 before = rig->transform->Position();
    rig->isShowTut = true; // hold the follow still to see the pan alone
    Frame();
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
    EXPECT_TRUE(remoteButton->ActiveSelf());
    // A retry drops them all.
    keys->OffTriggerRemote(-1);
    EXPECT_TRUE(keys->playerIDs.empty());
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
    EXPECT_EQ(keys->triggerRemotes[0].Get(), first);
    keys->OnTriggerRemote(second, false, 7); // no such hero: ignored
    EXPECT_EQ(keys->playerIDs.size(), 1u);
}

TEST_F(OnScreenKeyHandlerTest, RidingACarrierHidesTheOverlayAndStopsTheHero) {
    keys->OnLeftDown();
    Frames(2);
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
