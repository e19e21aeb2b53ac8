/*
 * Checks where sprites land on the screen, how a turned sprite looks and which of two overlapping
 * sprites wins. The scene is 540 x 960 pixels at 96 pixels a unit, with the world origin at pixel
 * (270, 480). Each test draws a frame and reads exact pixels from it.
 */
#include "RenderFixture.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"

using namespace engine;
using render_testing::kBackground;
using render_testing::Rgb;

namespace {

class SpriteRendering : public render_testing::RenderFixture {};

TEST_F(SpriteRendering, SquareShowsAtItsPositionAndBackgroundElsewhere) {
    // From world (1, 1) to (2, 2): pixels 366..462 across, 288..384 down.
    AddSprite("Red", {1, 0, 0, 1}, {1.5f, 1.5f, 0});
    Frame();
    EXPECT_EQ(Pixel(414, 336), (Rgb{255, 0, 0}));
    // Three pixels inside the bottom left corner, while the misses below lie four pixels outside
    // the edges. An error of a few pixels in place or scale is caught.
    EXPECT_EQ(Pixel(369, 381), (Rgb{255, 0, 0}));
    EXPECT_EQ(Pixel(362, 336), kBackground); // just left of it
    EXPECT_EQ(Pixel(414, 388), kBackground); // just below it
    EXPECT_EQ(Pixel(270, 480), kBackground);
}

TEST_F(SpriteRendering, HalfTurnAboutXDrawsAsAVerticalFlip) {
    // A sprite red in its top half and green in its bottom half, above the pivot.
    VectorSpriteDesc d;
    d.shape = SpriteShape::Polygon;
    // The points run from y = 0 to 2, so the pivot is on the lower edge and the flag stands 192
    // pixels tall above row 480.
    d.points = {{-0.5f, 0}, {0.5f, 0}, {0.5f, 2}, {-0.5f, 2}};
    d.gradient = true;
    d.fill = {0, 1, 0, 1};
    d.gradientEnd = {1, 0, 0, 1};
    auto* go = GameObject::Create("Flag");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::FromVector(d);
    Frame();
    // 180 pixels up is y = 1.875, near the red end; 12 pixels up is y = 0.125, near the green end.
    Rgb top = Pixel(270, 480 - 180), bottom = Pixel(270, 480 - 12);
    EXPECT_GT(top.r, 200);
    EXPECT_GT(bottom.g, 200);
    EXPECT_EQ(Pixel(270, 480 + 100), kBackground);

    // A half turn about x negates y and shows the sprite's back, which must still be drawn. The
    // red end moves from y = 2 to y = -2.
    go->transform->SetRotation(Quaternion::Euler({180, 0, 0}));
    Frame();
    // Now below the pivot, red end at the bottom.
    EXPECT_EQ(Pixel(270, 480 - 100), kBackground);
    EXPECT_GT(Pixel(270, 480 + 180).r, 200);
    EXPECT_GT(Pixel(270, 480 + 12).g, 200);
}

TEST_F(SpriteRendering, DrawOrderFollowsLayerOrderDepthAndHierarchy) {
    struct Case {
        const char* what;
        int orderA, orderB;
        float zA, zB;
        bool aOnTop;
    };
    const Case cases[] = {
        {"higher order in layer on top", 1, 0, 0, 0, true},
        {"lower order in layer below", -1, 0, 0, 0, false},
        {"same order: nearer (smaller z) on top", 0, 0, -1, 0, true},
        {"same order: farther below", 0, 0, 2, 0, false},
        {"order beats depth", 1, 0, 5, 0, true},
        {"all equal: later in hierarchy on top", 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last case's sprites must be gone, or they would take part in this case's order.
        // SetUp then prepares the emptied scene again, before new sprites are added.
        engine.DestroyAll();
        SetUp();
        SpriteRenderer* a = AddSprite("A", {1, 0, 0, 1}, {0, 0, c.zA});
        SpriteRenderer* b = AddSprite("B", {0, 1, 0, 1}, {0, 0, c.zB});
        a->sortingOrder = c.orderA;
        b->sortingOrder = c.orderB;
        Frame();
        // Both squares cover the same pixels, so the centre shows the upper one. A is created
        // first, which is why B wins when all else is equal.
        EXPECT_EQ(Pixel(270, 480), c.aOnTop ? (Rgb{255, 0, 0}) : (Rgb{0, 255, 0}));
    }
}

} // namespace
