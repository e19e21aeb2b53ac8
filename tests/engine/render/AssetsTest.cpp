/*
 * Checks how sprites, materials and sprite shape profiles load from content files and how sprites
 * then appear on screen. SetUp points the content root at a temporary folder; most tests write
 * small JSON or PNG files there, load them by path and look at the result, the log or the pixels
 * of a frame. The pixel checks rely on the fixture's view, where the world's origin is at pixel
 * (270, 480) and one unit covers 96 pixels.
 */
#include "RenderFixture.h"

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteShapeProfile.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace engine;
using render_testing::Rgb;

namespace {

class RenderAssetsTest : public render_testing::RenderFixture {
protected:
    std::filesystem::path folder;

    void SetUp() override {
        RenderFixture::SetUp();
        RegisterRenderComponents();
        // The test's name is part of the path, so tests of this fixture don't see each other's
        // files.
        folder =
            std::filesystem::temp_directory_path() /
            ("render_assets_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder / "sprites");
        Resources::SetRoot(folder.string());
    }
    void TearDown() override {
        // The root outlives the fixture, so it leaves the folder before the folder goes. The error
        // code keeps a failed delete from throwing.
        Resources::SetRoot(TWINEXIT_CONTENT_DIR);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test loads it. Only the sprites subfolder exists; a path into another one would write
    // nothing.
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(folder / path) << text;
    }
};

TEST_F(RenderAssetsTest, ShippedSpritesLoadAndDraw) {
    Resources::SetRoot(TWINEXIT_CONTENT_DIR);
    for (const char* path :
         {"sprites/box", "sprites/dot", "sprites/ground_tile", "sprites/ladder"}) {
        SCOPED_TRACE(path);
        // Captured per path, so a sprite that loads but logs a complaint still fails, under its
        // own name.
        Log::BeginCapture();
        auto sprite = Sprite::Load(path);
        EXPECT_EQ(Log::EndCapture(), "");
        ASSERT_TRUE(sprite);
        EXPECT_FALSE(sprite->NaturalMesh().Empty());
        EXPECT_GT(sprite->Size().x, 0);
    }
    auto profile = SpriteShapeProfile::Load("sprites/ground_profile");
    ASSERT_TRUE(profile);
    EXPECT_TRUE(profile->Fill());
    EXPECT_GT(profile->EdgeWidth(), 0);
}

TEST_F(RenderAssetsTest, VectorSpriteFromJsonDrawsItsFillAndOutline) {
    Write("sprites/tile.json", R"({"shape": "rectangle", "size": [2, 2], "fill": "#FF0000",
                                  "outline": {"color": "#00FF00", "width": 0.25}})");
    auto* sr = GameObject::Create("Tile")->AddComponent<SpriteRenderer>();
    // As content sets it: the field by name with a path.
    ASSERT_TRUE(sr->Type().FindField("sprite")->set(*sr, Value("sprites/tile")));
    ASSERT_TRUE(sr->sprite);
    Frame();
    // The tile reaches one unit from the origin, so its right edge is at x 366. The 0.25 outline
    // is 24 pixels wide and lies inside, from 342 to 366: 358 is green and 370 is background. An
    // outline centred on the edge would reach 378 and colour that last pixel.
    EXPECT_EQ(Pixel(270, 480), (Rgb{255, 0, 0}));
    EXPECT_EQ(Pixel(270 + 96 - 8, 480), (Rgb{0, 255, 0})); // inside the edge, not outside it
    EXPECT_EQ(Pixel(270 + 96 + 4, 480), render_testing::kBackground);

    // A clone names the same sprite.
    GameObject* copy = Instantiate(sr->gameObject);
    EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->sprite, sr->sprite);
}

TEST_F(RenderAssetsTest, ImageSpritesUseTheirRectPivotAndPixelsPerUnit) {
    // 4 x 2 pixels: the left half red, the right half green.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
    // The pitch is in bytes and may include padding, so it is divided by 4 to step through rows of
    // 32-bit pixels.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] =
                SDL_MapRGBA(s->format, x < 2 ? 255 : 0, x < 2 ? 0 : 255, 0, 255);
    ASSERT_EQ(IMG_SavePNG(s, (folder / "sprites/pair.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    // The right half only, 2 pixels a unit, pivot at its bottom left.
    Write("sprites/green.json", R"({"image": "pair.png", "rect": [2, 0, 2, 2],
                                   "pixelsPerUnit": 2, "pivot": [0, 0]})");
    auto green = Sprite::Load("sprites/green");
    ASSERT_TRUE(green);
    // Two pixels at 2 pixels a unit make one unit each way.
    EXPECT_EQ(green->Size(), (Vector2{1, 1}));
    auto* sr = GameObject::Create("Green")->AddComponent<SpriteRenderer>();
    sr->sprite = green;
    Frame();
    // With its bottom left corner on the origin, the sprite covers x 270 to 366 and y 384 to 480,
    // as screen y grows downwards. This is its centre; were the rect ignored, the red half would
    // be here.
    EXPECT_EQ(Pixel(270 + 48, 480 - 48), (Rgb{0, 255, 0}));
    EXPECT_EQ(Pixel(270 - 48, 480 - 48), render_testing::kBackground);

    // A bare PNG is a sprite too (100 pixels a unit, centred).
    auto bare = Sprite::Load("sprites/pair.png");
    ASSERT_TRUE(bare);
    // 4 pixels / 100 = 0.04 units.
    EXPECT_NEAR(bare->Size().x, 0.04f, 1e-6);
}

TEST_F(RenderAssetsTest, BadContentLogsAndDrawsNothingInsteadOfFailing) {
    struct Case {
        const char* what;
        const char* json;
        // A fragment to find in the log, not the whole message.
        const char* logged;
    };
    const Case cases[] = {
        {"not JSON", "{ shape: ", "malformed JSON"},
        {"polygon without points", R"({"shape": "polygon", "points": [[0, 0]]})", "3 points"},
        {"missing image", R"({"image": "nowhere.png"})", "no image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's index in the array gives each one its own file, so no case loads another's
        // content.
        std::string name = std::string("sprites/bad_") + std::to_string(&c - cases);
        Write(name + ".json", c.json);
        Log::BeginCapture();
        EXPECT_FALSE(Sprite::Load(name));
        EXPECT_NE(Log::EndCapture().find(c.logged), std::string::npos);
    }
    // Mistyped fields fall back to their defaults with a log line.
    Write("sprites/odd.json", R"({"shape": "circle", "radius": "big", "fill": 7})");
    Log::BeginCapture();
    auto odd = Sprite::Load("sprites/odd");
    std::string log = Log::EndCapture();
    ASSERT_TRUE(odd);
    EXPECT_NE(log.find("odd.json\": fill: should be a colour"), std::string::npos) << log;

    // A renderer naming a missing sprite draws nothing and the frame goes on.
    auto* sr = GameObject::Create("Nothing")->AddComponent<SpriteRenderer>();
    Log::BeginCapture();
    // Setting the field succeeds even though the sprite can't be found; the failure shows as a log
    // line and a null sprite.
    EXPECT_TRUE(sr->Type().FindField("sprite")->set(*sr, Value("sprites/missing")));
    EXPECT_NE(Log::EndCapture(), "");
    EXPECT_FALSE(sr->sprite);
    Frame();
    EXPECT_EQ(Pixel(270, 480), render_testing::kBackground);
}

TEST_F(RenderAssetsTest, MaterialsAndProfilesAreSharedByPath) {
    Write("sprites/water.json",
          R"({"color": "#8080FF", "blend": "additive", "offset": [0.25, 0]})");
    // With or without the extension, the path must lead to the same object.
    auto a = Material::Load("sprites/water");
    auto b = Material::Load("sprites/water.json");
    ASSERT_TRUE(a);
    EXPECT_EQ(a.get(), b.get()) << "one instance: a scroll set on one shows on every user";
    EXPECT_EQ(a->blend, BlendMode::Additive);
    EXPECT_NEAR(a->TextureOffset().x, 0.25f, 1e-6);
    // Whole turns are dropped downwards: 3.75 leaves 0.75, and -0.5 becomes 0.5, where plain
    // truncation would keep it negative.
    a->SetTextureOffset({3.75f, -0.5f});
    EXPECT_NEAR(a->TextureOffset().x, 0.75f, 1e-6) << "kept as a fraction";
    EXPECT_NEAR(a->TextureOffset().y, 0.5f, 1e-6);
}

} // namespace
