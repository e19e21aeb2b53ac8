/*
 * Tests a hidden layer that fades out when a hero enters, fades back in when one leaves, and takes
 * its look from the level's chapter. Load sets the level number, builds the layer with a wall
 * shape as its child, finds both renderers and creates two hero bodies. The tests call the trigger
 * handlers by hand with those bodies, let frames pass and read Alpha. The layer keeps no count of
 * heroes: the latest enter or exit sets the direction of the fade.
 */
#include "game/mechanisms/HiddenLayer.h"

#include "MechanismFixture.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "game/base/LevelInPlay.h"

#include <gmock/gmock.h>

#include <string>

namespace {

using game::HiddenLayer;

// A 2 x 2 hidden layer at the origin with a wall shape below it, in the level `level`.
class HiddenLayerTest : public mechanisms_test::MechanismFixture {
protected:
    HiddenLayer* layer = nullptr;
    engine::SpriteShapeRenderer* cover = nullptr;
    engine::SpriteShapeRenderer* wall = nullptr;

    void Load(int level, const std::string& textures = "") {
        game::LevelInPlay::level = level;
        // An empty string leaves the field out, so the prefab's own texture list applies, while
        // "[]" replaces that list with an empty one. The trailing comma joins the field to the
        // ones after it.
        std::string fields =
            textures.empty() ? "" : R"("HiddenLayer": {"fillTextures": )" + textures + "}, ";
        ASSERT_TRUE(LoadLevel(R"({"prefab": "prefabs/mechanisms/HiddenLayer", "name": "Secret",
            "fields": {)" + fields +
                              R"("SpriteShapeRenderer": {"color": "#FFFFFF40",
                "points": [[-1, -1], [1, -1], [1, 1], [-1, 1]]},
              "PolygonCollider2D": {"points": [[-1, -1], [1, -1], [1, 1], [-1, 1]]}},
            "children": [{"name": "Wall", "components": [{"type": "SpriteShapeRenderer",
              "fields": {"points": [[0, 0], [1, 0], [1, 1]]}}]}]})"));
        layer = FindComponent<HiddenLayer>("Level/map/Secret");
        cover = FindComponent<engine::SpriteShapeRenderer>("Level/map/Secret");
        wall = FindComponent<engine::SpriteShapeRenderer>("Level/map/Secret/Wall");
        ASSERT_TRUE(layer && cover && wall);
        Frame();
        hero = Body("Hero", "Hero", "Player");
        other = Body("Hero 2", "Hero", "Player");
    }
    engine::BoxCollider2D* hero = nullptr;
    engine::BoxCollider2D* other = nullptr;
};

// The look sits at (level - 1) / 10 modulo the length of the list: level 23 gives 2, which is the
// third of three textures, but 2 % 2 = 0, the first of two.
TEST_F(HiddenLayerTest, StartsOpaqueAndWearsTheChaptersLook) {
    struct Case {
        int level;
        const char* textures;
        const char* look; // null: the shape keeps its own
    } cases[] = {
        {23, R"(["sprites/level/ground_1", "sprites/level/ground_2", "sprites/level/ground_3"])",
         "sprites/level/ground_3"},
        {23, R"(["sprites/level/ground_1", "sprites/level/ground_2"])", "sprites/level/ground_1"},
        {10, R"(["sprites/level/ground_1", "sprites/level/ground_2"])", "sprites/level/ground_1"},
        {11, R"(["sprites/level/ground_1", "sprites/level/ground_2"])", "sprites/level/ground_2"},
        {24, "[]", nullptr},
        // The shipped list: the ground's own looks, the fourth chapter's too.
        {33, "", "sprites/level/ground_4"},
    };
    for (const Case& c : cases) {
        // The capture has to surround Load, because an empty texture list is reported while the
        // layer is being set up.
        engine::Log::BeginCapture();
        Load(c.level, c.textures);
        std::string log = engine::Log::EndCapture();
        EXPECT_FLOAT_EQ(layer->Alpha(), 1.0f) << c.level;
        if (c.look) {
            ASSERT_TRUE(cover->profile && wall->profile) << c.level;
            EXPECT_THAT(cover->profile->name, testing::HasSubstr(c.look)) << c.level << c.textures;
            EXPECT_THAT(wall->profile->name, testing::HasSubstr(c.look)) << c.level << c.textures;
        } else {
            EXPECT_THAT(log, testing::HasSubstr("no fill textures")) << c.level;
        }
    }
}

TEST_F(HiddenLayerTest, FadesOutWhileAHeroIsInsideAndBackWhenOneLeaves) {
    Load(24);
    layer->OnTriggerEnter2D(*hero);
    // At 60 frames a second these ten frames are 0.17 s, short of the whole fade; the fifteen
    // below bring it to 0.42 s, past its end.
    Frames(10);
    EXPECT_GT(layer->Alpha(), 0.0f);
    EXPECT_LT(layer->Alpha(), 1.0f);
    Frames(15); // about a third of a second in all
    EXPECT_FLOAT_EQ(layer->Alpha(), 0.0f);

    // A second hero in and the first out: the layer closes over the one still inside.
    layer->OnTriggerEnter2D(*other);
    Frame();
    EXPECT_FLOAT_EQ(layer->Alpha(), 0.0f);
    layer->OnTriggerExit2D(*hero);
    Frames(5);
    float midway = layer->Alpha();
    EXPECT_GT(midway, 0.0f);

    // Back in halfway: the fade turns from where it is, with no jump.
    layer->OnTriggerEnter2D(*hero);
    Frame();
    // One frame after the return the alpha must not have risen any further; the small allowance is
    // for rounding.
    EXPECT_LE(layer->Alpha(), midway + 1e-4f);
    EXPECT_GT(layer->Alpha(), 0.0f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(layer->Alpha(), 0.0f);
    layer->OnTriggerExit2D(*other);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(layer->Alpha(), 1.0f);
}

TEST_F(HiddenLayerTest, OnlyHeroesOpenIt) {
    Load(24);
    engine::BoxCollider2D* box = Body("Crate", "Box", "Box");
    layer->OnTriggerEnter2D(*box);
    // Half a second is longer than a full fade, so an opening caused by the crate would show here.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(layer->Alpha(), 1.0f);
}

} // namespace
