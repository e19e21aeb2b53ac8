/*
 * Runs the built program on two demo scenes and judges it only by its exit status and the files it
 * writes. Run starts it with a data folder inside the test's scratch folder; Pixels and WavSamples
 * then decode the PNG and WAV into plain arrays. The render demo is checked by colours at fixed
 * points, the animation demo by loudness over time and by colours. A run must succeed before its
 * files are read.
 */
#include "support/ScratchDir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};

// The demos run as a player (or CI) starts them: the built program, headless, writing its last
// frame as a PNG and its sound as a WAV.
class DemoRunTest : public ::testing::Test {
protected:
    // Per process and test, so suites running at once keep to their own.
    testing_support::ScratchDir scratch{"twinexit-demo"};
    // Built from scratch.path, so it must stay declared after scratch: members are initialised in
    // declaration order.
    std::filesystem::path dir = scratch.path;

    int Run(const std::string& args) {
        std::string command = std::string("'") + TWINEXIT_BINARY + "' --headless --data-dir '" +
                              (dir / "data").string() + "' " + args + " >/dev/null 2>&1";
        // The program's output is discarded, so a failed run shows only as a non-zero status.
        return std::system(command.c_str());
    }

    // The screenshot's pixels, read back; empty when it cannot be read.
    std::vector<uint8_t> Pixels(const std::filesystem::path& file, int& width, int& height) {
        std::vector<uint8_t> out;
        SDL_Surface* shot = IMG_Load(file.string().c_str());
        if (!shot) return out;
        // Whatever format the PNG loads as, converting it gives four bytes a pixel in R, G, B, A
        // order, which At relies on.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(shot);
        if (!rgba) return out;
        width = rgba->w;
        height = rgba->h;
        out.resize(size_t(width) * size_t(height) * 4);
        // Copied row by row because a surface's pitch may exceed width * 4; the result has no
        // padding between rows.
        for (int y = 0; y < height; ++y)
            std::memcpy(out.data() + size_t(y) * size_t(width) * 4,
                        static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                        size_t(width) * 4);
        SDL_FreeSurface(rgba);
        return out;
    }
};

Rgb At(const std::vector<uint8_t>& px, int width, int x, int y) {
    // At width 540, the point (500, 480) is pixel 480 * 540 + 500 = 259700, so its red byte is at
    // 1038800.
    size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
    return {px[i], px[i + 1], px[i + 2]};
}

void ExpectColour(const std::vector<uint8_t>& px, int width, int x, int y, Rgb want,
                  const char* what) {
    Rgb got = At(px, width, x, y);
    // Each channel may differ by up to 6, leaving room for small rendering differences.
    EXPECT_NEAR(got.r, want.r, 6) << what;
    EXPECT_NEAR(got.g, want.g, 6) << what;
    EXPECT_NEAR(got.b, want.b, 6) << what;
}

TEST_F(DemoRunTest, TheRenderDemosScreenshotShowsItsLevelAndPanel) {
    std::filesystem::path png = dir / "render.png";
    ASSERT_EQ(Run("--scene scenes/RenderDemo.json --seconds 3 --screenshot '" + png.string() + "'"),
              0);
    int w = 0, h = 0;
    std::vector<uint8_t> px = Pixels(png, w, h);
    ASSERT_EQ(w, 540);
    ASSERT_EQ(h, 960);
    ExpectColour(px, w, 500, 480, {0x16, 0x20, 0x2C}, "the camera's background");
    ExpectColour(px, w, 100, 440, {0x22, 0x33, 0x4A}, "the open panel");
    ExpectColour(px, w, 200, 430, {0xEF, 0x47, 0x6F}, "its close button");
    ExpectColour(px, w, 30, 112, {0x7C, 0xFC, 0x8A}, "the fill bar's filled part");
    Rgb ground = At(px, w, 270, 880);
    EXPECT_GT(ground.g, ground.r + 30) << "the textured ground is green";
    EXPECT_GT(ground.g, ground.b + 30) << "the textured ground is green";
}

// Little-endian 16-bit stereo samples after the WAV's "data" chunk header.
std::vector<int16_t> WavSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<int16_t> samples;
    // Chunks begin after the 12-byte RIFF header, each with a 4-byte name and a 4-byte size. The
    // loop needs a whole chunk header left to go on; if no data chunk turns up, the result is
    // empty.
    for (size_t i = 12; i + 8 <= bytes.size();) {
        uint32_t size;
        std::memcpy(&size, bytes.data() + i + 4, 4);
        if (std::memcmp(bytes.data() + i, "data", 4) == 0) {
            // The size is cut to the bytes really present, so a header that claims too much cannot
            // make the copy read past the end.
            size_t n = std::min<size_t>(size, bytes.size() - i - 8) / 2;
            samples.resize(n);
            std::memcpy(samples.data(), bytes.data() + i + 8, n * 2);
            break;
        }
        i += 8 + size;
    }
    return samples;
}

TEST_F(DemoRunTest, TheAnimationDemoSoundsItsButtonAndDrawsItsHero) {
    std::filesystem::path wav = dir / "demo.wav", png = dir / "anim.png";
    ASSERT_EQ(Run("--scene scenes/AnimAudioDemo.json --seconds 3 --audio-out '" + wav.string() +
                  "' --screenshot '" + png.string() + "'"),
              0);
    std::vector<int16_t> samples = WavSamples(wav);
    const size_t perSecond = 44100 * 2;
    // Three seconds make 264600 samples over both channels; up to a tenth of a second, 8820
    // samples, may be missing.
    ASSERT_GE(samples.size(), 3 * perSecond - perSecond / 10);
    auto peak = [&](double from, double to) {
        int p = 0;
        for (size_t i = size_t(from * perSecond); i < size_t(to * perSecond); ++i)
            p = std::max(p, std::abs(int(samples[i])));
        return p;
    };
    EXPECT_EQ(peak(0, 0.45), 0) << "silent until the demo presses its sound button";
    EXPECT_GT(peak(0.5, 1.0), 2000) << "the synthesized sound is heard";

    int w = 0, h = 0;
    std::vector<uint8_t> px = Pixels(png, w, h);
    ASSERT_EQ(w, 540);
    ExpectColour(px, w, 500, 300, {0x1C, 0x2B, 0x3A}, "the camera's background");
    ExpectColour(px, w, 150, 645, {0x7C, 0xFC, 0x8A}, "the walk button");
}

} // namespace
