/*
 * Builds small scenes with the 2D renderers, draws them and compares single pixels with the
 * colours that should be there. Each test places its objects around the world origin, calls Frame,
 * and samples points which PX and PY turn from world units into pixels. Pixel reads what was last
 * drawn, so a changed component needs another Frame before it is sampled. The sorting layer names
 * are shared outside the scene, so the test that changes them sets a plain list again at its end.
 */
#include "RenderFixture.h"

#include "engine/core/Transform.h"
#include "engine/render/Light2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"

#include <cstdlib>
#include <vector>

using namespace engine;
using render_testing::kBackground;
using render_testing::Rgb;

namespace {

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0};

// Pixel x for world x (96 pixels a unit, centre 270); y likewise.
int PX(float x) {
    // The cast cuts toward zero: x = -2.2 gives 270 - 211.2 = 58.8, so 58. Samples sit some pixels
    // away from colour edges so that this does not matter.
    return int(270 + 96 * x);
}
int PY(float y) {
    // World y grows upwards but pixel rows count downwards, hence the minus: y = 1.2 gives 480 -
    // 115.2 = 364.8, so row 364.
    return int(480 - 96 * y);
}

// A w x h image, each pixel red or green by `isRed(x, y)`, sharp when scaled.
template <typename F> std::shared_ptr<Texture> Picture(int w, int h, F isRed) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are packed without padding, four bytes a pixel: in a 30 wide image, pixel (2,
            // 1) starts at byte (1 * 30 + 2) * 4 = 128.
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            bool red = isRed(x, y);
            p[0] = red ? 255 : 0;
            p[1] = red ? 0 : 255;
            p[2] = 0;
            p[3] = 255;
        }
    auto t = Texture::FromPixels(w, h, px.data());
    // A pixel of HalfAndHalf covers 48 screen pixels, so smoothing would spread a red and green
    // mix far into both halves and upset the exact comparisons.
    t->SetSmooth(false);
    return t;
}

// Left column red, right column green: one unit square at 2 pixels a unit.
std::shared_ptr<const Sprite> HalfAndHalf() {
    return Sprite::FromTexture(Picture(2, 2, [](int x, int) { return x == 0; }), 2);
}

// Compares each channel on its own. The default tolerance leaves room for a colour sampled a
// little way along a gradient; blends with a known result pass a tighter one.
bool Near(Rgb a, Rgb b, int tolerance = 40) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

class Renderers : public render_testing::RenderFixture {
protected:
    SpriteRenderer* AddImage(std::shared_ptr<const Sprite> s, Vector3 at = {}) {
        auto* sr = GameObject::Create("Image")->AddComponent<SpriteRenderer>();
        sr->transform->SetPosition(at);
        sr->sprite = std::move(s);
        return sr;
    }
};

TEST_F(Renderers, SlicedSpritesKeepTheirBordersAndStretchTheMiddle) {
    // 30 x 30 pixels at 10 a unit: a 1-unit red frame around green.
    auto framed = Sprite::FromTexture(
        Picture(30, 30, [](int x, int y) { return x < 10 || x >= 20 || y < 10 || y >= 20; }), 10,
        {0.5f, 0.5f}, nullptr, {10, 10, 10, 10});
    SpriteRenderer* sr = AddImage(framed);
    sr->drawMode = SpriteDrawMode::Sliced;
    // The image is 3 units wide by itself. At 5 wide it spans -2.5 to 2.5: the borders stay 1 unit
    // and the green middle grows from 1 unit to 3.
    sr->size = {5, 3};
    Frame();
    EXPECT_EQ(Pixel(PX(0), PY(0)), kGreen);
    EXPECT_EQ(Pixel(PX(-2.2f), PY(0)), kRed);   // inside the left border (x < -1.5)
    // Plain stretching would make the left border a third of 5, about 1.67 units, and so reach x =
    // -0.83.
    EXPECT_EQ(Pixel(PX(-1.2f), PY(0)), kGreen); // a stretched frame would be red here
    EXPECT_EQ(Pixel(PX(0), PY(1.2f)), kRed);
    EXPECT_EQ(Pixel(PX(2.7f), PY(0)), kBackground);
}

TEST_F(Renderers, TiledSpritesRepeatWholeTilesFromTheBottomLeft) {
    SpriteRenderer* sr = AddImage(HalfAndHalf());
    sr->drawMode = SpriteDrawMode::Tiled;
    sr->size = {3, 1}; // x from -1.5: tiles at -1.5, -0.5, 0.5
    Frame();
    EXPECT_EQ(Pixel(PX(-1.25f), PY(0)), kRed);
    EXPECT_EQ(Pixel(PX(-0.75f), PY(0)), kGreen); // stretched, this would still be red
    EXPECT_EQ(Pixel(PX(-0.25f), PY(0)), kRed);
    EXPECT_EQ(Pixel(PX(1.25f), PY(0)), kGreen);

    // The first tile now starts at -0.625 and the second at 0.375. Only 0.25 of the second fits,
    // all of it from its red half, so x = 0.45 is red.
    sr->size = {1.25f, 1}; // the last tile is cut, not squeezed
    Frame();
    EXPECT_EQ(Pixel(PX(-0.45f), PY(0)), kRed);
    EXPECT_EQ(Pixel(PX(0.45f), PY(0)), kRed);
}

TEST_F(Renderers, SharedMaterialOffsetScrollsEveryUser) {
    auto scroll = Material::Create("test/scroll");
    SpriteRenderer* a = AddImage(HalfAndHalf(), {-1, 0, 0});
    SpriteRenderer* b = AddImage(HalfAndHalf(), {1, 0, 0});
    a->material = scroll;
    b->material = scroll;
    Frame();
    EXPECT_EQ(Pixel(PX(-1.25f), PY(0)), kRed);
    // The offset counts in widths of the texture: 0.5 moves the two columns by one. The right half
    // turns red because the texture wraps round.
    scroll->SetTextureOffset({0.5f, 0});
    Frame();
    for (float x : {-1.0f, 1.0f}) {
        EXPECT_EQ(Pixel(PX(x - 0.25f), PY(0)), kGreen);
        EXPECT_EQ(Pixel(PX(x + 0.25f), PY(0)), kRed);
    }
}

TEST_F(Renderers, FlipsMirrorAboutThePivotAsANegativeScaleDoes) {
    struct Case {
        const char* what;
        bool flipX;
        Vector3 scale;
        bool mirrored;
    };
    // The two ways to mirror cancel out, so the image is mirrored only when exactly one of flipX
    // and a negative x scale is set.
    const Case cases[] = {
        {"plain", false, {1, 1, 1}, false},
        {"flipX", true, {1, 1, 1}, true},
        {"negative x scale", false, {-1, 1, 1}, true},
        {"both: mirrored twice", true, {-1, 1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteRenderer* sr = AddImage(HalfAndHalf());
        sr->flipX = c.flipX;
        sr->transform->SetLocalScale(c.scale);
        Frame();
        EXPECT_EQ(Pixel(PX(-0.25f), PY(0)), c.mirrored ? kGreen : kRed);
        EXPECT_EQ(Pixel(PX(0.25f), PY(0)), c.mirrored ? kRed : kGreen);
        // Each case draws at the origin, so the old sprite has to go before the next one is
        // sampled there.
        Destroy(sr->gameObject);
    }
}

TEST_F(Renderers, ColourAlphaBlendsOverWhatIsBehind) {
    SpriteRenderer* sr = AddSprite("Half red", {1, 0, 0, 1}, {0, 0, 0});
    sr->color = {1, 1, 1, 0.5f};
    Frame();
    // Red is 255 * 0.5 = 127.5. The blue is the half of the background that shows through, and the
    // tolerance of 4 covers rounding.
    EXPECT_TRUE(Near(Pixel(PX(0), PY(0)), {128, 0, 128}, 4)) << Pixel(PX(0), PY(0));
}

TEST_F(Renderers, SpriteShapesFillTheirOutlineAndFollowTheSharedProfile) {
    auto profile = SpriteShapeProfile::Create("test/ground");
    profile->SetFillColor({1, 0, 0, 1});
    std::vector<SpriteShapeRenderer*> shapes;
    for (float x : {-1.5f, 1.5f}) {
        auto* s = GameObject::Create("Ground")->AddComponent<SpriteShapeRenderer>();
        s->transform->SetPosition({x, 0, 0});
        // An L: the notch at the top right must stay empty.
        s->SetPoints({{-1, -1}, {1, -1}, {1, 0}, {0, 0}, {0, 1}, {-1, 1}});
        s->profile = profile;
        shapes.push_back(s);
    }
    Frame();
    EXPECT_EQ(Pixel(PX(-2), PY(-0.5f)), kRed);
    // The first shape stands at x = -1.5, so world (-1, 0.5) is local (0.5, 0.5), inside the
    // corner that the L leaves out.
    EXPECT_EQ(Pixel(PX(-1), PY(0.5f)), kBackground); // the notch
    EXPECT_EQ(Pixel(PX(1), PY(-0.5f)), kRed);

    // One change to the profile changes every shape using it.
    profile->SetFill(HalfAndHalf());
    // The fill colour multiplies the fill image. Left at red, it would turn the green halves
    // black.
    profile->SetFillColor(Color::White());
    Frame();
    for (float x : {-1.5f, 1.5f}) {
        // Tiles of one unit from the shape's local origin: [-1, 0) is red then green halves.
        EXPECT_EQ(Pixel(PX(x - 0.75f), PY(-0.5f)), kRed);
        EXPECT_EQ(Pixel(PX(x - 0.25f), PY(-0.5f)), kGreen);
        EXPECT_EQ(Pixel(PX(x + 0.25f), PY(-0.5f)), kRed);
    }

    // Points 4 and 5 are the top edge of the L. Lowering them from 1 to 0.5 empties the strip
    // above, where world (-2, 0.75) is sampled.
    shapes[0]->SetPosition(4, {0, 0.5f}); // a shorter arm
    shapes[0]->SetPosition(5, {-1, 0.5f});
    EXPECT_EQ(shapes[0]->GetPosition(5), (Vector2{-1, 0.5f}));
    Frame();
    EXPECT_EQ(Pixel(PX(-1.5f - 0.5f), PY(0.75f)), kBackground);
}

TEST_F(Renderers, LinesRunFromStartToEndColourInWorldOrLocalSpace) {
    auto* line = GameObject::Create("Beam")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {-2, 0, 0});
    line->SetPosition(1, {2, 0, 0});
    line->startWidth = line->endWidth = 0.3f;
    line->startColor = {1, 0, 0, 1};
    line->endColor = {0, 1, 0, 1};
    Frame();
    // x = -1.9 is 0.1 along a line of 4 units, or 2.5%, so the colour is about (249, 6, 0): close
    // to the start colour but not equal to it.
    EXPECT_TRUE(Near(Pixel(PX(-1.9f), PY(0)), kRed)) << Pixel(PX(-1.9f), PY(0));
    EXPECT_TRUE(Near(Pixel(PX(1.9f), PY(0)), kGreen));
    // The width of 0.3 reaches only 0.15 to each side of the line.
    EXPECT_EQ(Pixel(PX(0), PY(0.3f)), kBackground);

    // The object stood at the origin until now, where world and local space give the same picture.
    // Only after a move can the two be told apart.
    line->transform->SetPosition({0, 2, 0});
    Frame();
    EXPECT_FALSE(Near(Pixel(PX(-1.9f), PY(2)), kRed)) << "world space ignores the transform";
    line->useWorldSpace = false;
    Frame();
    EXPECT_TRUE(Near(Pixel(PX(-1.9f), PY(2)), kRed));

    line->SetEnabled(false);
    Frame();
    EXPECT_EQ(Pixel(PX(-1.9f), PY(2)), kBackground);
}

TEST_F(Renderers, TrailsFollowTheObjectAndFadeAway) {
    auto* trail = GameObject::Create("Arrow")->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->startWidth = trail->endWidth = 0.4f;
    trail->startColor = trail->endColor = {1, 0, 0, 1};
    trail->transform->SetPosition({-2, 0, 0});
    for (int i = 0; i <= 20; ++i) { // two units in a third of a second
        trail->transform->SetPosition({-2 + 0.1f * i, 0, 0});
        Frame();
    }
    // The object passed x = -0.5 at step 15, five frames ago. That is well within the trail's half
    // second, so this point is still drawn.
    EXPECT_EQ(Pixel(PX(-0.5f), PY(0)), kRed);
    EXPECT_EQ(Pixel(PX(0.5f), PY(0)), kBackground) << "nothing ahead of the object";

    trail->emitting = false;
    // Longer than the trail's time of 0.5, so that even the last point laid before emitting
    // stopped has expired.
    Seconds(0.6);
    EXPECT_EQ(trail->PointCount(), 0);
    EXPECT_EQ(Pixel(PX(-0.5f), PY(0)), kBackground);

    trail->emitting = true;
    Frames(3);
    // The move comes first, then Clear, then the frame. With the points at x = 0 still held, the
    // trail would join them to x = 1 and cover the sample at 0.5.
    trail->transform->SetPosition({1, 0, 0});
    trail->Clear();
    Frame();
    EXPECT_EQ(Pixel(PX(0.5f), PY(0)), kBackground)
        << "a cleared trail draws no band across the jump";
}

TEST_F(Renderers, GlobalLightTintsLitLayersOnly) {
    SortingLayers::SetNames({"Background", "Default", "Front"});
    SpriteRenderer* lit = AddSprite("Lit", {1, 1, 1, 1}, {-1, 0, 0});
    SpriteRenderer* front = AddSprite("Front", {1, 1, 1, 1}, {1, 0, 0});
    front->SetSortingLayerName("Front");
    SpriteRenderer* unlit = AddSprite("Unlit", {1, 1, 1, 1}, {0, 2, 0});
    auto unlitMaterial = Material::Create("test/unlit");
    unlitMaterial->lit = false;
    unlit->material = unlitMaterial;

    auto* light = GameObject::Create("Global light")->AddComponent<Light2D>();
    light->lightType = Light2DType::Global;
    light->color = {1, 0.5f, 0.25f, 1};
    light->intensity = 0.8f;
    light->targetSortingLayers = {"Default"};
    Frame();
    // White times colour times intensity: 255 * 0.8 = 204, then half of that is 102 and a quarter
    // is 51.
    EXPECT_TRUE(Near(Pixel(PX(-1), PY(0)), {204, 102, 51}, 3)) << Pixel(PX(-1), PY(0));
    EXPECT_EQ(Pixel(PX(1), PY(0)), (Rgb{255, 255, 255})) << "another layer";
    EXPECT_EQ(Pixel(PX(0), PY(2)), (Rgb{255, 255, 255})) << "an unlit material";

    // With no light at work a lit sprite shows its full colour, not black.
    light->SetEnabled(false);
    Frame();
    EXPECT_EQ(Pixel(PX(-1), PY(0)), (Rgb{255, 255, 255}));
    (void)lit;
    SortingLayers::SetNames({"Default"});
}

TEST_F(Renderers, PointAndConeLightsGlowBrightestAtTheCentre) {
    // No sprite is drawn here: the lamp's own glow is what gets sampled, and black lets every bit
    // of red in it come from the lamp.
    camera->backgroundColor = {0, 0, 0, 1};
    auto* lamp = GameObject::Create("Lamp")->AddComponent<Light2D>();
    lamp->lightType = Light2DType::Point;
    lamp->color = {1, 0.8f, 0.2f, 1};
    lamp->outerRadius = 2;
    Frame();
    // With a radius of 2 these lie at the centre, halfway out and just beyond the edge.
    Rgb centre = Pixel(PX(0), PY(0)), half = Pixel(PX(1), PY(0)), out = Pixel(PX(2.2f), PY(0));
    EXPECT_GT(centre.r, 240);
    EXPECT_GT(centre.r, half.r);
    EXPECT_GT(half.r, 60);
    EXPECT_EQ(out, (Rgb{0, 0, 0}));

    lamp->lightType = Light2DType::Cone;
    // The angle is the whole opening, 30 degrees to each side of up, so (0, 1) is on the axis and
    // (0, -1) is directly behind it.
    lamp->outerAngle = 60; // about up
    Frame();
    EXPECT_GT(Pixel(PX(0), PY(1)).r, 60);
    EXPECT_EQ(Pixel(PX(0), PY(-1)), (Rgb{0, 0, 0}));
    lamp->intensity = 0;
    Frame();
    EXPECT_EQ(Pixel(PX(0), PY(1)), (Rgb{0, 0, 0}));
}

} // namespace
