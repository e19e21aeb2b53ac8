#include "UIFixture.h"

#include "engine/render/Camera.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UISpace.h"

#include <functional>

using namespace engine;

namespace {

class LayoutTest : public testing_support::UIFixture {};

void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

// A 200 x 100 button pinned 40 units in from the top right corner, and a panel stretched over
// the canvas less 10 units all round, on screens of two shapes and both ways of matching.
TEST_F(LayoutTest, AnchorsAndScalingOnTwoScreens) {
    struct Case {
        const char* what;
        int width, height;
        float match;
        float scale;
        Vector2 canvasSize;
        Rect button; // screen pixels, y down
    };
    const Case cases[] = {
        {"half size, match width", 540, 960, 0, 0.5f, {1080, 1920}, {420, 20, 100, 50}},
        {"taller, match width", 1080, 2400, 0, 1.0f, {1080, 2400}, {840, 40, 200, 100}},
        {"taller, match height", 1080, 2400, 1, 1.25f, {864, 1920}, {780, 50, 250, 125}},
    };
    for (const Case& c : cases) {
        SetScreen(c.width, c.height);
        Canvas* canvas = MakeCanvas(c.match);
        RectTransform* button =
            MakeRect("Button", canvas, {1, 1}, {1, 1}, {-40, -40}, {200, 100}, {1, 1});
        RectTransform* panel = MakeRect("Panel", canvas, {0, 0}, {1, 1}, {0, 0}, {-20, -20});
        Layout();
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.what;
        EXPECT_NEAR(canvas->Rect()->Size().x, c.canvasSize.x, 0.01f) << c.what;
        EXPECT_NEAR(canvas->Rect()->Size().y, c.canvasSize.y, 0.01f) << c.what;
        ExpectRect(button->ScreenRect(), c.button, c.what);
        float s = c.scale;
        ExpectRect(panel->ScreenRect(), {10 * s, 10 * s, c.width - 20 * s, c.height - 20 * s},
                   c.what);
        Destroy(canvas->gameObject);
        Frame();
    }
}

TEST_F(LayoutTest, MatchingBetweenWidthAndHeightBlendsLogarithmically) {
    SetScreen(1080, 2400);
    Canvas* canvas = MakeCanvas(0.5f);
    EXPECT_NEAR(canvas->ScaleFactor(), std::sqrt(1.25f), 1e-4f);
}

TEST_F(LayoutTest, OffsetsAndSizeFollowThePivot) {
    Canvas* canvas = MakeCanvas();
    RectTransform* r =
        MakeRect("R", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {200, 100}, {0, 1});
    Layout();
    EXPECT_EQ(r->OffsetMin(), Vector2(100, -50));
    EXPECT_EQ(r->OffsetMax(), Vector2(300, 50));
    // Moving the lower left corner leaves the upper right where it was.
    r->SetOffsetMin({50, -150});
    EXPECT_EQ(r->SizeDelta(), Vector2(250, 200));
    EXPECT_EQ(r->OffsetMax(), Vector2(300, 50));
    // A stretched element's size is the parent's span plus sizeDelta.
    RectTransform* bar = MakeRect("Bar", canvas, {0, 0}, {1, 0}, {0, 60}, {-100, 120});
    EXPECT_EQ(bar->Size(), Vector2(980, 120));
    bar->SetSizeWithCurrentAnchors(0, 500);
    EXPECT_EQ(bar->Size(), Vector2(500, 120));
}

// Code that moves an element through its Transform (a dragged stick) is not undone by the
// next layout, and the move survives a change of screen size.
TEST_F(LayoutTest, LocalPositionWrittenByCodeIsKeptAcrossLayouts) {
    Canvas* canvas = MakeCanvas();
    RectTransform* stick = MakeRect("Stick", canvas, {0, 0}, {0, 0}, {200, 200}, {100, 100});
    Layout();
    Vector3 local = stick->transform->LocalPosition();
    stick->transform->SetLocalPosition(local + Vector3(30, -10, 0));
    EXPECT_EQ(stick->AnchoredPosition(), Vector2(230, 190));
    Layout();
    EXPECT_EQ(stick->AnchoredPosition(), Vector2(230, 190));
    SetScreen(1080, 2400); // the canvas grows taller; the corner-anchored stick keeps its place
    Layout();
    Rect r = stick->ScreenRect();
    EXPECT_NEAR(r.x, 230 - 50, 0.01f);
    EXPECT_NEAR(r.YMax(), 2400 - (190 - 50), 0.01f);
}

TEST_F(LayoutTest, RotationAndScaleMoveTheCornersAndTheHitArea) {
    Canvas* canvas = MakeCanvas();
    RectTransform* r = MakeRect("R", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100});
    r->transform->SetLocalEulerAngles({0, 0, 90});
    r->transform->SetLocalScale({0.5f, 0.5f, 1});
    Layout();
    // 400 x 100 turned upright and halved: 50 wide, 200 tall around the centre.
    ExpectRect(r->ScreenRect(), {540 - 25, 960 - 100, 50, 200}, "rotated");
    EXPECT_TRUE(r->ContainsScreenPoint({540, 960 - 90}));
    EXPECT_FALSE(r->ContainsScreenPoint({540 + 60, 960}));
}

TEST_F(LayoutTest, ConversionsBetweenScreenCanvasAndWorld) {
    auto* camGo = GameObject::Create("Camera");
    auto* camera = camGo->AddComponent<Camera>();
    camera->orthographicSize = 5; // 1920 pixels span 10 units: 192 pixels a unit
    Canvas* overlay = MakeCanvas();
    RectTransform* hud = MakeRect("Hud", overlay, {0, 1}, {0, 1}, {100, -100}, {50, 50});
    Layout();
    // A level object seen through the camera, as a point of the overlay's world: the screen's
    // pixels, so a fly-in can aim at a HUD element's world position.
    Vector3 p = UISpace::WorldToCanvasWorld(camera, {2, 3, 0}, *overlay);
    EXPECT_NEAR(p.x, 540 + 2 * 192, 0.01f);
    EXPECT_NEAR(p.y, 960 - 3 * 192, 0.01f);
    Vector3 hudCentre = hud->transform->Position();
    EXPECT_NEAR(hudCentre.x, 100, 0.01f);
    EXPECT_NEAR(hudCentre.y, 100, 0.01f);
    // (screen point - world position) / lossy scale is a point in the element's own units.
    Vector3 scale = hud->transform->LossyScale();
    EXPECT_NEAR((110 - hudCentre.x) / scale.x, 10, 0.01f);
    EXPECT_NEAR((90 - hudCentre.y) / scale.y, 10, 0.01f);
    // ... and a HUD element's screen point in its own rectangle.
    Vector2 local;
    ASSERT_TRUE(UISpace::ScreenToLocalInRectangle(*hud, {110, 90}, local));
    EXPECT_NEAR(local.x, 10, 0.01f);
    EXPECT_NEAR(local.y, 10, 0.01f);

    // A camera canvas: its elements live in world units in front of the camera.
    Canvas* world = MakeCanvas();
    world->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    world->worldCamera = camera;
    RectTransform* corner = MakeRect("Corner", world, {1, 1}, {1, 1}, {0, 0}, {192, 192}, {1, 1});
    Layout();
    Vector3 c[4];
    corner->GetWorldCorners(c);
    EXPECT_NEAR(c[2].x, 540.0f / 192, 1e-3f); // the top right of the view
    EXPECT_NEAR(c[2].y, 5, 1e-3f);
    EXPECT_NEAR(c[0].x, 540.0f / 192 - 1, 1e-3f); // 192 canvas units = 1 world unit
    ExpectRect(corner->ScreenRect(), {1080 - 192, 0, 192, 192}, "camera canvas");
    ASSERT_TRUE(UISpace::ScreenToLocalInRectangle(*corner, {1080 - 96, 96}, local));
    EXPECT_NEAR(local.x, -96, 0.01f);
    EXPECT_NEAR(local.y, -96, 0.01f);
    // Without its camera it falls back to an overlay.
    world->worldCamera = nullptr;
    EXPECT_EQ(world->EffectiveMode(), CanvasRenderMode::ScreenSpaceOverlay);
}

// Rectangles are cached between layout passes: whatever feeds one, changed in the middle of a
// frame, shows in the next read, down to the grandchildren, without waiting for a pass.
TEST_F(LayoutTest, ReadsInTheSameFrameSeeEveryChange) {
    struct Case {
        const char* what;
        std::function<void(RectTransform& panel, RectTransform& child, Canvas& canvas)> change;
        Vector2 child, grandchild; // sizes after the change
    };
    const Case cases[] = {
        {"the panel's size",
         [](RectTransform& p, RectTransform&, Canvas&) {
             p.SetSizeDelta({600, 500});
         },
         {580, 480},
         {570, 470}},
        {"the panel's anchors, stretched over the canvas",
         [](RectTransform& p, RectTransform&, Canvas&) {
             p.SetAnchors({0, 0}, {1, 1});
             p.SetSizeDelta({-80, -120});
         },
         {980, 1780},
         {970, 1770}},
        {"content writing the size by name",
         [](RectTransform& p, RectTransform&, Canvas&) {
             ASSERT_TRUE(p.Type().FindField("sizeDelta")->set(p, Value(Vector2(300, 200))));
         },
         {280, 180},
         {270, 170}},
        {"the child moved under another panel",
         [this](RectTransform&, RectTransform& c, Canvas& canvas) {
             RectTransform* other =
                 MakeRect("Other", &canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
             c.transform->SetParent(other->transform, false);
         },
         {180, 80},
         {170, 70}},
        {"the child moved under a plain object",
         [](RectTransform&, RectTransform& c, Canvas& canvas) {
             c.transform->SetParent(GameObject::Create("Plain", canvas.transform)->transform,
                                    false);
         },
         {-20, -20},
         {-30, -30}},
        {"the panel's rectangle going",
         [](RectTransform& p, RectTransform&, Canvas&) { Destroy(&p); },
         {-20, -20},
         {-30, -30}},
    };
    for (const Case& c : cases) {
        Canvas* canvas = MakeCanvas();
        RectTransform* panel =
            MakeRect("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
        RectTransform* child = MakeRect("Child", panel, {0, 0}, {1, 1}, {0, 0}, {-20, -20});
        RectTransform* grandchild =
            MakeRect("Grandchild", child, {0, 0}, {1, 1}, {0, 0}, {-10, -10});
        Layout();
        ASSERT_EQ(grandchild->Size(), Vector2(370, 270)) << c.what;
        c.change(*panel, *child, *canvas);
        EXPECT_EQ(child->Size(), c.child) << c.what;
        EXPECT_EQ(grandchild->Size(), c.grandchild) << c.what;
        EXPECT_EQ(grandchild->GetRect(),
                  Rect(-c.grandchild.x / 2, -c.grandchild.y / 2, c.grandchild.x, c.grandchild.y))
            << c.what;
        Destroy(canvas->gameObject);
        Frame();
    }
}

// Where an element shows follows its parent at once, and its corner children follow a parent
// that grew once they are laid out (by the pass, or by code asking for it).
TEST_F(LayoutTest, MovedOrGrownParentsCarryTheirChildren) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel =
        MakeRect("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
    RectTransform* corner = MakeRect("Corner", panel, {1, 1}, {1, 1}, {0, 0}, {50, 50}, {1, 1});
    Layout();
    ExpectRect(corner->ScreenRect(), {540 + 150, 960 - 150, 50, 50}, "laid out");
    panel->SetAnchoredPosition({100, -200});
    ExpectRect(corner->ScreenRect(), {540 + 250, 960 + 50, 50, 50}, "panel moved");
    panel->SetSizeDelta({600, 300});
    corner->ApplyLayout();
    ExpectRect(corner->ScreenRect(), {540 + 350, 960 + 50, 50, 50}, "panel grown, asked");
    panel->SetPivot({0, 0.5f});
    Frame();
    ExpectRect(corner->ScreenRect(), {540 + 650, 960 + 50, 50, 50}, "pivot moved, next frame");
}

// The screen changing size resizes the canvas at the next frame, and everything stretched over
// it with it, however deep.
TEST_F(LayoutTest, ACanvasResizedResizesWhatStretchesOverIt) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("Panel", canvas, {0, 0}, {1, 1}, {0, 0}, {-80, -80});
    RectTransform* bar = MakeRect("Bar", panel, {0, 1}, {1, 1}, {0, 0}, {0, 100}, {0.5f, 1});
    Frame();
    EXPECT_EQ(bar->Size(), Vector2(1000, 100));
    SetScreen(540, 1200); // half as wide: the canvas keeps its width of 1080 and grows taller
    Frame();
    EXPECT_EQ(canvas->Rect()->Size(), Vector2(1080, 2400));
    EXPECT_EQ(panel->Size(), Vector2(1000, 2320));
    ExpectRect(bar->ScreenRect(), {20, 20, 500, 50}, "top bar, half scale");
    // Nesting a canvas makes it part of the outer one at once.
    Canvas* inner = panel->gameObject->AddComponent<Canvas>();
    EXPECT_FALSE(inner->IsRootCanvas());
    EXPECT_EQ(bar->GetCanvas(), inner);
    EXPECT_EQ(inner->RootCanvas(), canvas);
}

TEST_F(LayoutTest, SafeAreaInsetsInCanvasUnits) {
    SetScreen(540, 960);
    Screen::SetSafeArea({30, 0, 480, 940}); // a notch on each side and a bar below
    Canvas* canvas = MakeCanvas();
    SafeAreaInsets in = SafeArea::CanvasInsets(*canvas);
    EXPECT_FLOAT_EQ(in.left, 60);
    EXPECT_FLOAT_EQ(in.right, 60);
    EXPECT_FLOAT_EQ(in.top, 0);
    EXPECT_FLOAT_EQ(in.bottom, 40);
    RectTransform* content = MakeRect("Safe", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    SafeArea::Fit(*content, true, false);
    Layout();
    ExpectRect(content->ScreenRect(), {30, 0, 480, 960}, "fitted");
}

} // namespace
