#include "engine/render/detail/DrawList.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <memory>
#include <vector>

using namespace engine;

namespace {

// A software renderer on a small surface, as headless runs and the windowed fallback draw.
class SoftwareDrawList : public ::testing::Test {
protected:
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::shared_ptr<Texture> texture;

    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        // Every texel different, so a texel read from the wrong place shows.
        std::vector<uint8_t> rgba(8 * 8 * 4);
        for (int i = 0; i < 64; ++i) {
            rgba[4 * i] = uint8_t(i * 4);
            rgba[4 * i + 1] = uint8_t(255 - i * 3);
            rgba[4 * i + 2] = uint8_t((i * 37) % 256);
            rgba[4 * i + 3] = uint8_t(128 + i);
        }
        texture = Texture::FromPixels(8, 8, rgba.data());
        ASSERT_NE(texture, nullptr);
    }
    void TearDown() override {
        Texture::ForgetRenderer(renderer);
        texture.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    std::vector<uint8_t> Draw(const std::vector<DrawList>& lists) {
        SDL_SetRenderDrawColor(renderer, 20, 30, 40, 255);
        SDL_RenderClear(renderer);
        for (const DrawList& list : lists)
            list.Submit(renderer);
        SDL_RenderFlush(renderer);
        const auto* p = static_cast<const uint8_t*>(surface->pixels);
        return {p, p + size_t(surface->pitch) * size_t(surface->h)};
    }
};

Vertex V(float x, float y, float u, float v, SDL_Color c = {255, 255, 255, 255}) {
    return {{x, y}, c, {u, v}};
}

TEST_F(SoftwareDrawList, TexturedTrianglesDrawInOneRunAsTheyWouldOneByOne) {
    // Overlapping, half transparent, in a set order: a leaning quad, an upright quad whose
    // texture is turned a quarter (two triangles that share an edge but are no plain copy),
    // a plain upright quad (drawn as a copy, between the others) and a lone triangle.
    const std::vector<std::vector<Vertex>> shapes = {
        {V(4, 10, 0, 0), V(30, 2, 1, 0), V(38, 28, 1, 1), V(12, 36, 0, 1)},
        {V(10, 10, 0, 1), V(40, 10, 0, 0), V(40, 40, 1, 0), V(10, 40, 1, 1)},
        {V(20, 20, 0, 0), V(52, 20, 1, 0), V(52, 52, 1, 1), V(20, 52, 0, 1)},
        {V(5, 60, 0.25f, 0.5f, {255, 128, 128, 200}), V(60, 30, 1, 0), V(40, 63, 0.5f, 1)},
    };
    static const int quad[6] = {0, 1, 2, 0, 2, 3};
    std::vector<DrawList> batched(1), apart;
    for (size_t s = 0; s < shapes.size(); ++s) {
        const auto& v = shapes[s];
        bool triangle = v.size() == 3;
        batched[0].AddTriangles(texture.get(), v.data(), int(v.size()), triangle ? nullptr : quad,
                                triangle ? 0 : 6);
        if (s == 2) { // the plain quad stays a pair, as the batched list copies it
            apart.emplace_back().AddTriangles(texture.get(), v.data(), 4, quad, 6);
            continue;
        }
        for (int t = 0; t < (triangle ? 1 : 2); ++t) {
            Vertex corners[3];
            for (int k = 0; k < 3; ++k)
                corners[k] = v[size_t(triangle ? k : quad[3 * t + k])];
            apart.emplace_back().AddTriangles(texture.get(), corners, 3, nullptr, 0);
        }
    }
    ASSERT_EQ(batched[0].CommandCount(), 1) << "one texture, one command";
    std::vector<uint8_t> one = Draw(batched), each = Draw(apart);
    ASSERT_EQ(one.size(), each.size());
    size_t differ = 0;
    for (size_t i = 0; i < one.size(); ++i)
        differ += one[i] != each[i];
    EXPECT_EQ(differ, 0u);
    // And it drew something: the texture's colours, not only the clear colour.
    bool drawn = false;
    for (size_t i = 0; i + 3 < one.size(); i += 4)
        drawn = drawn || one[i] != 20 || one[i + 1] != 30 || one[i + 2] != 40;
    EXPECT_TRUE(drawn);
}

// A GPU renderer, as windowed runs get, on SDL's offscreen video driver (skipped where that
// driver has no OpenGL). SDL refuses a whole textured call when any vertex it is handed has a
// texture coordinate outside [0, 1]; an untextured vector shape's coordinates may lie anywhere,
// and once rode along into the next textured call, so the ground's fill vanished whenever such
// a shape came into view.
TEST(GpuDrawList, TexturedCommandGetsOnlyItsOwnVertices) {
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver keeps allocations for the life of the process: not this program's leaks.
    __lsan::ScopedDisabler driverAllocations;
#endif
    const bool ownVideo = !SDL_WasInit(SDL_INIT_VIDEO);
    if (ownVideo && SDL_VideoInit("offscreen") != 0)
        GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
    struct VideoGuard {
        bool own;
        SDL_Window* window = nullptr;
        SDL_Renderer* renderer = nullptr;
        ~VideoGuard() {
            if (renderer) {
                Texture::ForgetRenderer(renderer);
                SDL_DestroyRenderer(renderer);
            }
            if (window) SDL_DestroyWindow(window);
            if (own) SDL_VideoQuit();
        }
    } video{ownVideo};
    video.window =
        SDL_CreateWindow("draw list", 0, 0, 32, 32, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (video.window)
        video.renderer = SDL_CreateRenderer(video.window, -1, SDL_RENDERER_ACCELERATED);
    if (!video.renderer || Texture::IsSoftware(video.renderer))
        GTEST_SKIP() << "no GPU renderer: " << SDL_GetError();

    std::vector<uint8_t> pixels(4 * 4 * 4); // red
    for (size_t i = 0; i < pixels.size(); i += 4)
        pixels[i] = pixels[i + 3] = 255;
    auto texture = Texture::FromPixels(4, 4, pixels.data());
    ASSERT_NE(texture, nullptr);

    // A concave vector crack (coordinates far out of [0, 1]) beside a textured ground quad.
    const Vertex crack[] = {V(2, 2, -3, 5), V(6, 2, -2.5f, 5), V(4, 8, 7, -4)};
    const Vertex ground[] = {V(8, 8, 0, 0), V(28, 8, 1, 0), V(28, 28, 1, 1), V(8, 28, 0, 1)};
    static const int quad[6] = {0, 1, 2, 0, 2, 3};
    DrawList list;
    list.AddTriangles(nullptr, crack, 3, nullptr, 0);
    list.AddTriangles(texture.get(), ground, 4, quad, 6);
    ASSERT_EQ(list.CommandCount(), 2);

    SDL_SetRenderDrawColor(video.renderer, 0, 0, 255, 255);
    SDL_RenderClear(video.renderer);
    list.Submit(video.renderer);
    uint8_t centre[4] = {};
    SDL_Rect at{18, 18, 1, 1};
    ASSERT_EQ(SDL_RenderReadPixels(video.renderer, &at, SDL_PIXELFORMAT_RGBA32, centre, 4), 0);
    EXPECT_EQ(centre[0], 255) << "the ground's texture is drawn";
    EXPECT_EQ(centre[2], 0);
}

} // namespace
