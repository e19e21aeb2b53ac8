/*
 * Checks the camera's conversions between world, screen and viewport points, and how several
 * cameras share one picture. The conversion tests change the size and position of the fixture's
 * camera and compare results with numbers worked out by hand. The other tests add a second camera
 * and switch tags, layers, objects and components on and off, drawing a frame before pixels are
 * read.
 */
#include "RenderFixture.h"

#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

#include <cmath>

using namespace engine;
using render_testing::kBackground;
using render_testing::Rgb;

namespace {

class CameraConversions : public render_testing::RenderFixture {};

TEST_F(CameraConversions, WorldAndScreenPointsMapBothWaysForTwoScreenSizes) {
    // Pixels a unit are height / (2 * size). Screen y grows downwards, so for 540 x 960 and size 5
    // the world point (1, 2) lands at 270 + 96 = 366 and 480 - 192 = 288.
    struct Case {
        int width, height;
        float size;
        Vector3 cameraAt;
        Vector3 world;
        Vector2 screen;
    };
    const Case cases[] = {
        // 540 x 960, size 5: 96 pixels a unit, centre (270, 480).
        {540, 960, 5, {0, 0, -10}, {0, 0, 0}, {270, 480}},
        {540, 960, 5, {0, 0, -10}, {1, 2, 0}, {366, 288}},
        {540, 960, 5, {2, -1, -10}, {2, -1, 0}, {270, 480}},
        // 1080 x 1920, size 2.5: 384 pixels a unit.
        {1080, 1920, 2.5f, {0, 0, -10}, {-1, -1, 0}, {156, 1344}},
        // Landscape 960 x 540, size 5: 54 pixels a unit.
        {960, 540, 5, {0, 0, -10}, {5, 5, 0}, {750, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << " world " << c.world.x << ", " << c.world.y);
        // Screen, size and position are all set for every case, because the one camera carries its
        // state from case to case.
        Screen::Set(c.width, c.height);
        camera->orthographicSize = c.size;
        camera->transform->SetPosition(c.cameraAt);
        Vector2 s = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3);
        Vector3 back = camera->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(back.x, c.world.x, 1e-4);
        EXPECT_NEAR(back.y, c.world.y, 1e-4);
        EXPECT_NEAR(camera->Aspect(), float(c.width) / float(c.height), 1e-5);
        Rect view = camera->WorldView();
        EXPECT_NEAR(view.height, 2 * c.size, 1e-5);
        // The product starts with a float, so dividing by the integer height keeps its fraction: 2
        // * 5 * 540 / 960 is 5.625.
        EXPECT_NEAR(view.width, 2 * c.size * c.width / c.height, 1e-4);
    }
}

TEST_F(CameraConversions, ViewportPointsRunFromBottomLeft) {
    Vector2 v = camera->WorldToViewportPoint({0, 5, 0}); // top centre
    EXPECT_NEAR(v.x, 0.5f, 1e-5);
    EXPECT_NEAR(v.y, 1.0f, 1e-5);
    Vector3 w = camera->ViewportToWorldPoint({0, 0});
    // Half the height is 5 and the aspect is 0.5625, so the left edge is at -5 * 0.5625 = -2.8125.
    EXPECT_NEAR(w.x, -2.8125f, 1e-4);
    EXPECT_NEAR(w.y, -5.0f, 1e-5);
}

TEST_F(CameraConversions, ZeroSizeDoesNotBreakConversions) {
    camera->orthographicSize = 0;
    Vector3 w = camera->ScreenToWorldPoint({10, 10});
    // Fails on infinity and on NaN, the two results a division by zero would give.
    EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
    Frame(); // draws without dividing by zero
}

class SeveralCameras : public render_testing::RenderFixture {};

TEST_F(SeveralCameras, DrawInDepthOrderEachWithItsLayersAndOnlyWhileShown) {
    // A second camera over the top half of the screen, later by depth, seeing layer 5 only.
    auto* second = GameObject::Create("Second")->AddComponent<Camera>();
    second->transform->SetPosition({100, 0, -10});
    second->depth = 1;
    // This rectangle counts from the top of the screen, as pixel row 100 shows below, while
    // viewport points count from the bottom.
    second->viewport = {0, 0, 1, 0.5f};
    second->backgroundColor = {0, 0, 0, 1};
    second->cullingMask = Layers::Mask(5);
    // Each sprite is 20 units wide and the cameras stand 100 units apart, so neither camera has
    // the other's sprite in view.
    SpriteRenderer* world = AddSprite("Main world", {1, 0, 0, 1}, {0, 0, 0}, 20);
    SpriteRenderer* far = AddSprite("Far", {0, 1, 0, 1}, {100, 0, 0}, 20);
    far->gameObject->layer = 5;
    SpriteRenderer* hidden = AddSprite("Far, default layer", {1, 1, 1, 1}, {100, 0, 0}, 20);
    hidden->sortingOrder = 5; // on top, were the second camera to see layer 0
    (void)world;

    Frame();
    EXPECT_EQ(Pixel(270, 100), (Rgb{0, 255, 0})); // second camera's half
    EXPECT_EQ(Pixel(270, 700), (Rgb{255, 0, 0})); // main camera's half

    second->gameObject->SetActive(false);
    Frame();
    EXPECT_EQ(Pixel(270, 100), (Rgb{255, 0, 0}));

    second->gameObject->SetActive(true);
    // The object is active again here, so this checks the component's own switch apart from the
    // object's.
    second->SetEnabled(false);
    Frame();
    EXPECT_EQ(Pixel(270, 100), (Rgb{255, 0, 0}));

    camera->SetEnabled(false);
    second->SetEnabled(true);
    Frame();
    // Row 700 lies in the lower half, which the second camera does not cover. It must be cleared
    // to black and not keep the red of the frame before.
    EXPECT_EQ(Pixel(270, 700), (Rgb{0, 0, 0})) << "nothing draws where no camera looks";
}

TEST_F(SeveralCameras, MainIsTheTaggedCameraElseTheLowestDepth) {
    auto* other = GameObject::Create("Other")->AddComponent<Camera>();
    // Lower than the main camera's depth, so the first check shows that the tag wins over depth.
    other->depth = -5;
    EXPECT_EQ(Camera::Main(), camera);
    camera->gameObject->tag = "Untagged";
    EXPECT_EQ(Camera::Main(), other);
    other->gameObject->SetActive(false);
    // The camera has lost its tag but is the only active one left, so an inactive camera is passed
    // over even with the lowest depth.
    EXPECT_EQ(Camera::Main(), camera);
}

} // namespace
