#include "RenderFixture.h"

#include "engine/render/Screen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

using namespace engine;
using render_testing::Rgb;

namespace {

TEST(Column, IsTheLargestPortraitRectangleThatFitsCentred) {
    struct Case {
        int width, height;
        Rect column;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},     // the design's own shape: untouched
        {1080, 1920, {0, 0, 1080, 1920}}, // the same shape, larger
        {1100, 600, {381, 0, 338, 600}},  // landscape: bars left and right
        {300, 1000, {0, 233, 300, 533}},  // tall and narrow: bars above and below
        {541, 960, {0, 0, 540, 960}},     // a pixel too wide: the odd pixel is a bar
        {960, 960, {210, 0, 540, 960}},   // square
        {1, 1, {0, 0, 1, 1}},             // degenerate sizes keep a pixel
        {0, -5, {0, 0, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Screen::FitColumn(c.width, c.height), c.column) << c.width << "x" << c.height;
}

// A landscape target: the game draws in the centred column, the bars stay dark, and the
// screen, the camera and screenshots are the column's.
class LandscapeTarget : public render_testing::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        ASSERT_TRUE(render->CreateHeadlessTarget(1100, 600));
    }
    void TearDown() override { render->CreateHeadlessTarget(540, 960); }
    Rgb Target(int x, int y) {
        SDL_Surface* s = render->HeadlessSurface();
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
};

TEST_F(LandscapeTarget, DrawsInTheColumnBetweenDarkBars) {
    EXPECT_EQ(Screen::Width(), 338);
    EXPECT_EQ(Screen::Height(), 600);
    EXPECT_EQ(Screen::Column(), (Rect{381, 0, 338, 600}));
    EXPECT_EQ(camera->PixelRect(), (Rect{0, 0, 338, 600}));
    AddSprite("Red", {1, 0, 0, 1}, {0, 0, 0});
    Frame();
    // Screen pixels are the column's: its centre is the world's origin.
    EXPECT_EQ(Pixel(169, 300), (Rgb{255, 0, 0}));
    EXPECT_EQ(Pixel(0, 0), render_testing::kBackground);
    EXPECT_EQ(Pixel(337, 599), render_testing::kBackground);
    uint8_t rgba[4];
    EXPECT_FALSE(render->ReadPixel(338, 0, rgba)) << "past the column";
    // In the target, the column starts at 381 and the bars on both sides are dark.
    EXPECT_EQ(Target(381, 0), render_testing::kBackground);
    EXPECT_EQ(Target(718, 599), render_testing::kBackground);
    for (int x : {0, 200, 380, 719, 1099}) {
        Rgb bar = Target(x, 300);
        EXPECT_TRUE(bar.r < 40 && bar.g < 40 && bar.b < 40) << x << ": " << bar;
    }

    auto file = std::filesystem::temp_directory_path() / "column_screenshot_test.png";
    ASSERT_TRUE(render->RequestScreenshot(file.string()));
    Frame();
    SDL_Surface* shot = IMG_Load(file.string().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 338) << "the picture is the column, without the bars";
    EXPECT_EQ(shot->h, 600);
    SDL_Surface* rgba32 = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    const uint8_t* p = static_cast<const uint8_t*>(rgba32->pixels) + 300 * rgba32->pitch + 169 * 4;
    EXPECT_EQ((Rgb{p[0], p[1], p[2]}), (Rgb{255, 0, 0}));
    p = static_cast<const uint8_t*>(rgba32->pixels);
    EXPECT_EQ((Rgb{p[0], p[1], p[2]}), render_testing::kBackground);
    SDL_FreeSurface(rgba32);
    SDL_FreeSurface(shot);
    std::filesystem::remove(file);
}

} // namespace
