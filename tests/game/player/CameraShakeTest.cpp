#include "ControlsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::Vector2;
using engine::Vector3;
using game::CameraShake;
using game_player_test::ControlsFixture;

class CameraShakeTest : public ControlsFixture {};

TEST_F(CameraShakeTest, ViewSizeFitsTheSceneWidthExceptOnTabletRatios) {
    struct Case {
        int width, height;
        float sceneWidth;
        // The size is half the view's height, so fitting a scene width means width * 0.5 * height
        // / width of the screen: 5 units on 1080 x 1920 give about 4.44, and 7 give about 6.22.
        float atStart, afterRestore;
    } cases[] = {
        // 3:4 tablets get the fixed size whatever the scene width.
        {1536, 2048, 5, 6.31f, 6.31f},
        {1536, 2048, 9, 6.31f, 6.31f},
        // Phones: the scene width spans the screen.
        {1080, 1920, 5, 5 * 0.5f * 1920 / 1080, 5 * 0.5f * 1920 / 1080},
        {1080, 1920, 7, 7 * 0.5f * 1920 / 1080, 7 * 0.5f * 1920 / 1080},
        // 0.70: wide enough for the fixed size only on a restore.
        {700, 1000, 5, 5 * 0.5f * 1000 / 700, 6.31f},
    };
    for (const Case& c : cases) {
        // The screen is set before the rig is made, since the rig works out its starting size as
        // it comes up.
        engine::Screen::Set(c.width, c.height);
        CameraShake* made = MakeRig(c.sceneWidth);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_NEAR(camera->orthographicSize, c.atStart, 1e-4f);
        EXPECT_NEAR(made->defaultSize, c.atStart, 1e-4f);
        made->Restore();
        EXPECT_NEAR(camera->orthographicSize, c.afterRestore, 1e-4f);
        EXPECT_NEAR(made->defaultSize, c.afterRestore, 1e-4f);
        // The used rig is switched off so that the next case runs with a single active one.
        made->gameObject->SetActive(false);
    }
}

TEST_F(CameraShakeTest, RegisteredBottomIsAtLeastFiveBelowTheOrigin) {
    MakeRig();
    // The arguments are left, right, top and bottom. The bottom is the lower of the given value
    // and -5, so 0 becomes -5 and -8 stays.
    rig->RegisterBound(-10, 30, 12, 0);
    EXPECT_EQ(rig->left, -10);
    EXPECT_EQ(rig->right, 30);
    EXPECT_EQ(rig->top, 12);
    EXPECT_EQ(rig->bottom, -5);
    rig->RegisterBound(-10, 30, 12, -8);
    EXPECT_EQ(rig->bottom, -8);
    // A new level starts without the old bounds.
    rig->Restore();
    EXPECT_LT(rig->left, -1000);
    EXPECT_GT(rig->top, 1000);
}

TEST_F(CameraShakeTest, FollowKeepsTheViewInsideTheLevelSidewaysOnly) {
    MakeRig(7); // ratio 0.5625, size 6.22: half width 3.5
    rig->RegisterBound(0, 20, 10, -10);
    // Half the view is 3.5 wide, so with bounds 0 to 20 the rig's x stays between 3.5 and 16.5.
    float half = camera->orthographicSize * rig->ratio;
    struct Case {
        Vector2 hero;
        Vector2 target;
    } cases[] = {
        {{10, 3}, {10, 3}},
        {{1, 3}, {half, 3}},           // the left edge stays on screen
        {{19, -30}, {20 - half, -30}}, // y is not clamped
    };
    for (const Case& c : cases) {
        rig->transform->SetPosition({0, 0, 0});
        // A factor of 1 reaches the target in one call, so the result shows the clamping alone.
        rig->Follow(Vector3(c.hero.x, c.hero.y, 0), 1);
        EXPECT_NEAR(rig->transform->Position().x, c.target.x, 1e-4f);
        EXPECT_NEAR(rig->transform->Position().y, c.target.y, 1e-4f);
    }
    // Part of the way at a lower factor.
    rig->transform->SetPosition({10, 0, 0});
    // A quarter of the way from (10, 0) to (12, 4) is (10.5, 1).
    rig->Follow({12, 4, 0}, 0.25f);
    EXPECT_NEAR(rig->transform->Position().x, 10.5f, 1e-4f);
    EXPECT_NEAR(rig->transform->Position().y, 1, 1e-4f);
}

// What the main camera really shows, not where the rig stands: after the window changes shape
// the view must still end at the level's walls.
TEST_F(CameraShakeTest, TheViewEndsAtTheLevelsSidesAfterTheWindowChangesShape) {
    struct Case {
        int width, height;
        float levelWidth;
    } cases[] = {
        {540, 960, 20},  // as started
        {380, 960, 20},  // narrower: a stale shape would hide the walls
        {900, 960, 20},  // wider: a stale shape would show past them
        {1280, 1024, 12} // wider than the level: the view stays centred on it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::Set(540, 960);
        MakeRig(7);
        rig->RegisterBound(0, c.levelWidth, 10, -10);
        engine::Screen::Set(c.width, c.height);
        float viewWidth = camera->WorldView().width;
        float overhang = std::max(0.0f, (viewWidth - c.levelWidth) / 2);
        for (float heroX : {-5.0f, c.levelWidth + 5}) {
            rig->Follow({heroX, 0, 0}, 1);
            engine::Rect followed = camera->WorldView();
            for (int i = 0; i < 100; ++i)
                rig->MoveToValidPoint({heroX, 0, 0});
            engine::Rect valid = camera->WorldView();
            for (engine::Rect view : {followed, valid}) {
                if (heroX < 0)
                    EXPECT_NEAR(view.x, -overhang, 1e-3f);
                else
                    EXPECT_NEAR(view.x + view.width, c.levelWidth + overhang, 1e-3f);
            }
        }
        rig->gameObject->SetActive(false);
    }
}

TEST_F(CameraShakeTest, MoveToValidPointAndPanningClampBothWays) {
    MakeRig(7);
    rig->RegisterBound(0, 20, 10, -10);
    float s = camera->orthographicSize, half = s * rig->ratio;
    rig->transform->SetPosition({10, 0, 0});
    // The point is clamped on both axes to about (3.5, 3.78) before the step, so the rig moves
    // from (10, 0) to about (8.7, 0.76).
    rig->MoveToValidPoint({-50, 50, 0});
    // A fifth of the way to the clamped corner.
    EXPECT_NEAR(rig->transform->Position().x, 10 + (half - 10) * 0.2f, 1e-4f);
    EXPECT_NEAR(rig->transform->Position().y, (10 - s) * 0.2f, 1e-4f);
    // The stick's deflection / 50, approached by 0.23.
    rig->transform->SetPosition({10, 0, 0});
    rig->Move({80, 0});
    // 80 / 50 is 1.6, and 0.23 of that moves x from 10 to 10.368.
    EXPECT_NEAR(rig->transform->Position().x, 10 + 1.6f * 0.23f, 1e-4f);
    // At its right limit of 16.5 the rig must not move any further.
    rig->transform->SetPosition({20 - half, 0, 0});
    rig->Move({80, 0});
    EXPECT_NEAR(rig->transform->Position().x, 20 - half, 1e-4f);
}

TEST_F(CameraShakeTest, ZoomStopsWhereTheViewSpansANarrowLevel) {
    struct Case {
        float width;
        // A size of 7.5 shows 2 * 7.5 * 0.5625 = 8.44 units across. That fits a level 20 wide, but
        // one 8 wide stops the zoom at about 7.11.
        float expected;
    } cases[] = {{20, 7.5f}, {8, 8 / (2 * 0.5625f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        MakeRig(5);
        rig->RegisterBound(0, c.width, 40, -40);
        rig->ZoomIn({3, 1, 0}, 7.5f);
        EXPECT_TRUE(rig->isZoomIn);
        // The cap keeps a zoom that never finishes from hanging the test; the check after the loop
        // then fails.
        for (int i = 0; i < 400 && rig->isZoomIn; ++i) {
            PhysicsSteps(1);
            // Never more than the level's width on screen.
            EXPECT_LE(2 * camera->orthographicSize * rig->ratio, c.width + 1e-3f);
        }
        EXPECT_FALSE(rig->isZoomIn);
        EXPECT_NEAR(camera->orthographicSize, c.expected, 0.05f);
        EXPECT_EQ(rig->zoomPos, Vector2(3, 1));
        // Back out to the default size.
        rig->ZoomOut();
        PhysicsSteps(300);
        EXPECT_NEAR(camera->orthographicSize, rig->defaultSize, 0.05f);
        rig->gameObject->SetActive(false);
    }
}

TEST_F(CameraShakeTest, ShakeJittersForItsTimeThenSettlesHalfwayEachFrame) {
    MakeRig();
    engine::Transform* cam = camera->transform;
    rig->Shake(0.1f, 0.1f);
    int moved = 0;
    // The shake moves the camera's local position and leaves the rig alone. It has to be over
    // within these seven frames, and up to two of them may show no sideways offset.
    for (int i = 0; i < 7; ++i) {
        Frame();
        if (cam->LocalPosition().x != 0) ++moved;
    }
    EXPECT_GE(moved, 5);
    EXPECT_FALSE(rig->isShaking());
    // Each frame halves the distance to the rest position.
    Frame();
    float x = cam->LocalPosition().x;
    Frame();
    EXPECT_NEAR(cam->LocalPosition().x, x / 2, 1e-6f);
    // Repeated halving takes a float this small down to exactly 0 well within 200 frames. The
    // depth of -10 set by MakeRig must survive the shake.
    Frames(200);
    EXPECT_EQ(cam->LocalPosition().x, 0);
    EXPECT_NEAR(cam->LocalPosition().y, 0, 1e-6f);
    EXPECT_EQ(cam->LocalPosition().z, -10);
}

class CameraTutorialTest : public ControlsFixture {
protected:
    void SetUp() override {
        // The base sets the screen size, which the rig needs before MakeAll creates it.
        ControlsFixture::SetUp();
        MakeAll();
    }
};

TEST_F(CameraTutorialTest, WarningFlightTurnsControlsOffThenBackAndASecondOneIsIgnored) {
    // A direction is held first to show that the flight also lets go of pressed buttons.
    keys->OnRightDown();
    rig->CamWarningTut({6, 2});
    EXPECT_TRUE(rig->isShowTut);
    EXPECT_FALSE(keys->isActive);
    EXPECT_FALSE(keys->isRightDown());
    // The second call must not overwrite the return point saved by the first.
    Vector2 back = rig->posBack;
    rig->CamWarningTut({-6, -2});
    EXPECT_EQ(rig->posBack, back);
    // MakeRig sets a flight of 0.5 seconds and a hold of 1. At 0.7 the rig is holding at the
    // target, and at 1.7 the tutorial is over.
    Seconds(0.7); // past the flight
    EXPECT_NEAR(rig->transform->Position().x, 6, 1e-3f);
    EXPECT_NEAR(rig->transform->Position().y, 2, 1e-3f);
    EXPECT_FALSE(keys->isActive);
    Seconds(1); // past the hold
    EXPECT_FALSE(rig->isShowTut);
    EXPECT_TRUE(keys->isActive);
}

TEST_F(CameraTutorialTest, AZoomDuringAWarningKeepsItsEnd) {
    for (bool zoomIn : {true, false}) {
        SCOPED_TRACE(zoomIn);
        rig->CamWarningTut({6, 2});
        // 0.2 seconds is in the middle of the flight, and two more seconds go well past its normal
        // end.
        Seconds(0.2);
        if (zoomIn)
            rig->ZoomIn({0, 0, 0}, 7.5f);
        else
            rig->ZoomOut();
        Seconds(2);
        EXPECT_FALSE(rig->isShowTut);
        EXPECT_TRUE(keys->isActive);
    }
}

TEST_F(CameraTutorialTest, ATutorialCutShortStillEnds) {
    // A restore (a new level), a jump to the hero, and the rig going away all end it.
    rig->CamWarningTut({6, 2});
    Seconds(0.2);
    rig->Restore();
    EXPECT_FALSE(rig->isShowTut);
    EXPECT_TRUE(keys->isActive);
    EXPECT_EQ(rig->transform->Position(), Vector3(0, 0, 0));
    Seconds(0.5); // the flight does not resume: the rig follows hero 0 again
    EXPECT_NEAR(rig->transform->Position().x, 0, 1e-3f);

    // No time passes here, so the end of this tutorial comes from MoveToValidPoint and not from a
    // timer.
    rig->LadderTut({3, 3});
    EXPECT_FALSE(keys->isActive);
    rig->MoveToValidPoint({0, 0, 0});
    EXPECT_FALSE(rig->isShowTut);
    EXPECT_TRUE(keys->isActive);

    rig->CamWarningTut({6, 2});
    rig->gameObject->SetActive(false);
    EXPECT_FALSE(rig->isShowTut);
    EXPECT_TRUE(keys->isActive);
}

TEST_F(CameraTutorialTest, ItsEndLeavesTheControlsOffWhileAHeroIsDead) {
    // With a hero dead, both kinds of tutorial still end but leave the controls off; once the hero
    // is alive again, the next end turns them back on.
    hero1->isDead = true;
    rig->CamWarningTut({6, 2});
    Seconds(2);
    EXPECT_FALSE(rig->isShowTut);
    EXPECT_FALSE(keys->isActive);
    rig->LadderTut({1, 1});
    rig->FollowLadder({2, 5});
    EXPECT_EQ(rig->transform->Position(), Vector3(2, 5, 0));
    rig->LadderTutFinished();
    EXPECT_FALSE(rig->isShowTut);
    EXPECT_FALSE(keys->isActive);
    hero1->isDead = false;
    rig->LadderTut({1, 1});
    rig->LadderTutFinished();
    EXPECT_TRUE(keys->isActive);
}

TEST_F(CameraTutorialTest, FollowWaitsWhileATutorialOwnsTheRig) {
    rig->LadderTut({5, 5});
    Vector3 at = rig->transform->Position();
    // A factor of 1 would put the rig on the hero at once if the tutorial did not block it.
    rig->Follow({-3, -3, 0}, 1);
    EXPECT_EQ(rig->transform->Position(), at);
}

} // namespace
