#include "UIFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"

using namespace engine;

namespace {

// Canvases drawn through the software renderer, headless, and looked at pixel by pixel. The
// screen is 540 x 960, so the 1080 x 1920 canvas is drawn at half size.
class DrawTest : public testing_support::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        ASSERT_TRUE(RenderSystem::Get()->CreateHeadlessTarget(540, 960));
        canvas = MakeCanvas();
    }
    void TearDown() override {
        engine.DestroyAll();
        UIFixture::TearDown();
    }
    // An element by its canvas rectangle: left, top (from the top), width, height.
    RectTransform* Box(const char* name, Component* parent, float left, float top, float w,
                       float h) {
        float parentHeight = parent == canvas ? 1920 : 0;
        return MakeRect(name, parent, {0, parent == canvas ? 0.0f : 1.0f},
                        {0, parent == canvas ? 0.0f : 1.0f}, {left, parentHeight - top}, {w, h},
                        {0, 1});
    }
    Image* Fill(RectTransform* r, Color c) {
        auto* image = r->gameObject->AddComponent<Image>();
        image->color = c;
        return image;
    }
    // The pixel at a canvas point.
    Color At(float canvasX, float canvasYFromTop) {
        uint8_t p[4] = {0, 0, 0, 0};
        RenderSystem::Get()->ReadPixel(int(canvasX / 2), int(canvasYFromTop / 2), p);
        return Color::FromBytes(p[0], p[1], p[2], p[3]);
    }
    static bool Near(Color a, Color b) {
        return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f &&
               std::abs(a.b - b.b) < 0.05f;
    }

    Canvas* canvas = nullptr;
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, black{0, 0, 0, 1};
};

TEST_F(DrawTest, ImagesDrawInHierarchyOrderWithTheirFills) {
    Fill(Box("Back", canvas, 100, 100, 400, 400), red);
    Fill(Box("Front", canvas, 300, 300, 400, 400), blue); // drawn over the back one
    Image* bar = Fill(Box("Bar", canvas, 100, 800, 400, 100), green);
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->SetFillAmount(0.5f);
    Image* dial = Fill(Box("Dial", canvas, 600, 800, 400, 400), green);
    dial->type = ImageType::Filled;
    dial->fillMethod = FillMethod::Radial360;
    dial->SetFillAmount(0.25f); // clockwise from the bottom: the lower left quarter
    Frame();

    EXPECT_TRUE(Near(At(150, 150), red));
    EXPECT_TRUE(Near(At(450, 450), blue)) << "the later sibling is on top";
    EXPECT_TRUE(Near(At(650, 650), blue));
    EXPECT_TRUE(Near(At(50, 50), black));
    EXPECT_TRUE(Near(At(180, 850), green));
    EXPECT_TRUE(Near(At(420, 850), black)) << "past the fill";
    EXPECT_TRUE(Near(At(700, 1100), green));
    EXPECT_TRUE(Near(At(900, 900), black));
    EXPECT_TRUE(Near(At(700, 900), black));

    // Hiding, a transparent group, and a mask.
    canvas->transform->Find("Front")->gameObject->SetActive(false);
    canvas->transform->Find("Bar")->gameObject->AddComponent<CanvasGroup>()->alpha = 0;
    Frame();
    EXPECT_TRUE(Near(At(450, 450), red));
    EXPECT_TRUE(Near(At(180, 850), black));
}

TEST_F(DrawTest, MaskClipsItsContent) {
    RectTransform* view = Box("View", canvas, 100, 100, 200, 200);
    view->gameObject->AddComponent<RectMask2D>();
    Fill(Box("Wide", view, 0, 0, 600, 100), red);
    Frame();
    EXPECT_TRUE(Near(At(150, 150), red));
    EXPECT_TRUE(Near(At(400, 150), black)) << "outside the mask";
}

TEST_F(DrawTest, TextDrawsItsGlyphsInTheirColours) {
    RectTransform* r = Box("Label", canvas, 0, 200, 1080, 400);
    auto* text = r->gameObject->AddComponent<Text>();
    text->fontSize = 300;
    text->alignment = TextAlignment::MiddleCenter;
    // Two full blocks: white, then green from the tag.
    text->SetText("\xe2\x96\x88<color=#00FF00>\xe2\x96\x88");
    Frame(); // glyphs rasterise as they are first needed, and show in that frame
    const TextLayoutResult& layout = text->Layout();
    ASSERT_EQ(layout.glyphs.size(), 2u);
    float mid = 200 + 200; // the rectangle's middle from the top
    // Glyph positions are in the rectangle's space, whose pivot is its left edge.
    float first = layout.glyphs[0].x + layout.glyphs[0].advance * 0.5f;
    float second = layout.glyphs[1].x + layout.glyphs[1].advance * 0.5f;
    EXPECT_TRUE(Near(At(first, mid), Color::White()));
    EXPECT_TRUE(Near(At(second, mid), green));
    EXPECT_TRUE(Near(At(first, 100), black)) << "above the text";
    text->color = {1, 0, 0, 1};
    Frame();
    EXPECT_TRUE(Near(At(first, mid), red)) << "untagged glyphs take the text colour";
    EXPECT_TRUE(Near(At(second, mid), green));
}

TEST_F(DrawTest, SpritesKeepTheirShapeAndNativeSize) {
    VectorSpriteDesc circle;
    circle.shape = SpriteShape::Circle;
    circle.size = {2, 2}; // 200 x 200 pixels at 100 pixels a unit
    circle.fill = {1, 0, 0, 1};
    RectTransform* r = Box("Coin", canvas, 100, 100, 50, 50);
    Image* image = r->gameObject->AddComponent<Image>();
    image->sprite = Sprite::FromVector(circle, "coin");
    image->SetNativeSize();
    EXPECT_EQ(r->SizeDelta(), Vector2(200, 200));
    Frame();
    EXPECT_TRUE(Near(At(125, 125), black)) << "outside the circle, inside the rectangle";
    EXPECT_TRUE(Near(At(200, 200), red));
    // The image colour tints the sprite's own.
    image->color = {0, 0, 0, 1};
    Frame();
    EXPECT_TRUE(Near(At(200, 200), black));
}

TEST_F(DrawTest, WorldTextDrawsThroughTheCamera) {
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->orthographicSize = 5; // 96 pixels a unit on this screen
    camera->backgroundColor = {0, 0, 0, 1};
    auto* text = GameObject::Create("Popup")->AddComponent<WorldText>();
    text->transform->SetPosition({1, 2, 0});
    text->fontSize = 2;
    text->SetText("\xe2\x96\x88");
    text->color = {0, 1, 0, 1};
    Frame();
    uint8_t p[4];
    // The text is centred on its position: (1, 2) is 96 right and 192 up of the screen centre.
    ASSERT_TRUE(RenderSystem::Get()->ReadPixel(270 + 96, 480 - 192, p));
    EXPECT_TRUE(Near(Color::FromBytes(p[0], p[1], p[2]), green));
    ASSERT_TRUE(RenderSystem::Get()->ReadPixel(270 - 96, 480 - 192, p));
    EXPECT_TRUE(Near(Color::FromBytes(p[0], p[1], p[2]), black));
    EXPECT_TRUE(text->IsVisible());
}

} // namespace
