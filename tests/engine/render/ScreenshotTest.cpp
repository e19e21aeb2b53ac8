/*
 * Asks the render system for a screenshot, draws a frame, then reads the PNG back from disk to
 * check its size and colours. A request only marks the next frame; the file is written while that
 * frame is drawn, and then the request is used up. Failures are looked for in the captured log.
 */
#include "RenderFixture.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

using namespace engine;

namespace {

class Screenshots : public render_testing::RenderFixture {};

TEST_F(Screenshots, TheNextFrameIsWrittenAsPngOnce) {
    AddSprite("Red", {1, 0, 0, 1}, {0, 0, 0});
    auto file = std::filesystem::temp_directory_path() / "render_screenshot_test.png";
    // A file left by an earlier run would make the checks for existence meaningless.
    std::filesystem::remove(file);
    ASSERT_TRUE(render->RequestScreenshot(file.string()));
    EXPECT_FALSE(std::filesystem::exists(file)) << "written when the frame is drawn";
    Frame();
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(render->ScreenshotPending());

    SDL_Surface* shot = IMG_Load(file.string().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    // RGBA32 puts the bytes in the order r, g, b, a on every platform, which the lambda below
    // relies on. It steps by pitch because rows may be padded.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    auto at = [&](int x, int y) {
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return render_testing::Rgb{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(270, 480), (render_testing::Rgb{255, 0, 0}));
    EXPECT_EQ(at(10, 10), render_testing::kBackground);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);

    std::filesystem::remove(file);
    Frame();
    EXPECT_FALSE(std::filesystem::exists(file)) << "only the one frame";
}

TEST_F(Screenshots, UnwritablePathsAndMissingTargetsAreReportedNotFatal) {
    Log::BeginCapture();
    ASSERT_TRUE(render->RequestScreenshot("/nonexistent-folder/shot.png"));
    // The bad path is accepted at first. The failure shows only here, when the file is opened for
    // writing.
    Frame();
    EXPECT_NE(Log::EndCapture().find("cannot write screenshot"), std::string::npos);

    render->SetTarget(nullptr);
    Log::BeginCapture();
    // Without a target there is nothing to capture, so the request is refused at once and no frame
    // is needed.
    EXPECT_FALSE(render->RequestScreenshot("/tmp/never.png"));
    EXPECT_NE(Log::EndCapture(), "");
}

} // namespace
