/*
 * Tests how a Ground component sets the camera's bounds from its outline and dresses the shapes
 * below it in a look picked by the level number. Load builds a camera rig and an empty Level
 * object, sets the shared level number, instantiates the ground under Level, runs a frame and
 * returns the rig's CameraShake. The tests then read the bounds from that camera, or the profiles
 * from shapes found by path. The last test calls Ground::LookIndex directly and loads nothing.
 */
#include "game/mechanisms/Ground.h"
#include "engine/content/PrefabInstantiate.h"
#include "engine/content/detail/PrefabLoader.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "game/flow/FlowComponents.h"
#include "game/flow/GameController.h"
#include "game/level/LevelComponents.h"
#include "game/mechanisms/MechanismComponents.h"
#include "game/player/CameraShake.h"
#include "game/player/PlayerComponents.h"
#include "support/SceneHarness.h"

#include "game/base/LevelInPlay.h"
#include <gtest/gtest.h>

#include <string>

namespace {

using game::CameraShake;
using game::GameController;
using game::Ground;

class GroundTest : public testing_support::SceneHarness {
protected:
    // Component types named in the scene and prefab texts are registered here, before a test loads
    // either text.
    void SetUp() override {
        engine::RegisterPhysicsComponents();
        engine::RegisterRenderComponents();
        game::RegisterFlowComponents();
        game::RegisterLevelComponents();
        game::RegisterPlayerComponents();
        game::RegisterMechanismComponents();
    }

    // A camera rig, a director at `level`, and `ground` (one object) under a level moved by
    // `offset`, built once the level number is known, as a level is.
    CameraShake* Load(const std::string& ground, int level = 1, const char* offset = "[0, 0]") {
        // The checks in this helper are EXPECT, since ASSERT needs a function that returns void. A
        // failed load therefore does not stop it, and the returned camera may be null.
        EXPECT_TRUE(LoadSceneText(R"({"roots": [
          {"name": "Rig", "components": [{"type": "CameraShake"}]},
          {"name": "GameController", "components": [{"type": "GameController"}]},
          {"name": "Level", "transform": {"position": )" +
                                  std::string(offset) + "}}]}"));
        // The level number is static and outlives the scene, so a value left by an earlier test
        // would choose the wrong look if it were not set on each Load.
        game::LevelInPlay::level = level;
        auto data = engine::PrefabLoader::FromText(ground, "ground");
        EXPECT_TRUE(data);
        if (data) engine::Instantiate(data, Find("Level")->transform);
        Frame();
        return FindComponent<CameraShake>("Rig");
    }
};

// The level's outline: a floor from x 1 to 9 with a wall up to y 6, and a platform above it
// that lies outside the outline and does not count.
const char* kGround = R"({"name": "Ground", "components": [{"type": "Ground", "fields": {
    "fillTextures": ["sprites/level/ground_1", "sprites/level/ground_2"]}}],
  "children": [
    {"name": "Outline", "transform": {"position": [1, 0]}, "components": [
      {"type": "SpriteShapeRenderer", "fields": {
        "points": [[0, 0], [8, 0], [8, 6], [7, 6], [7, -2], [0, -2]]}}]},
    {"name": "Platform", "components": [
      {"type": "SpriteShapeRenderer", "fields": {
        "points": [[-20, 20], [-18, 20], [-18, 19]]}}]}]})";

// Bounds are the outline's extremes moved by the child's and the level's positions: left 0 + 1 + 2
// = 3, right 8 + 1 + 2 = 11, top 6 - 3 = 3, bottom -2 - 3 = -5. If the platform counted, left
// would be -20 + 2 = -18 and top 20 - 3 = 17.
TEST_F(GroundTest, TheFirstOutlineBelowTheGroundBoundsTheCameraInTheWorld) {
    CameraShake* camera = Load(kGround, 1, "[2, -3]");
    ASSERT_TRUE(camera);
    EXPECT_FLOAT_EQ(camera->left, 3);
    EXPECT_FLOAT_EQ(camera->right, 11);
    EXPECT_FLOAT_EQ(camera->top, 3);
    // -5 at least: the camera's own floor for shallow levels.
    EXPECT_FLOAT_EQ(camera->bottom, -5);

    // Here the outline runs from 6 - 8 = -2 down to -2 - 8 = -10, deeper than -5, so the bottom
    // follows the outline.
    CameraShake* deep = Load(kGround, 1, "[0, -8]");
    EXPECT_FLOAT_EQ(deep->top, -2);
    EXPECT_FLOAT_EQ(deep->bottom, -10);
}

TEST_F(GroundTest, OnlyTheObjectNamedGroundSetsBoundsAndLooks) {
    std::string other = kGround;
    // Just the first quoted match is replaced, which is the object's name; the component type
    // comes later in the text and stays Ground. Both strings are 8 characters long with their
    // quotes.
    other.replace(other.find("\"Ground\""), 8, "\"Rocks\"");
    CameraShake* camera = Load(other);
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->left, -CameraShake::kOpenBound);
    EXPECT_EQ(camera->right, CameraShake::kOpenBound);
    auto* shape = FindComponent<engine::SpriteShapeRenderer>("Level/Rocks/Outline");
    ASSERT_TRUE(shape);
    EXPECT_FALSE(shape->profile);
}

TEST_F(GroundTest, AGroundWithoutOutlineLeavesTheCameraOpen) {
    // The child has a shape renderer but no points, so there is nothing to measure and the bounds
    // keep their open values.
    CameraShake* camera =
        Load(R"({"name": "Ground", "components": [{"type": "Ground"}], "children": [
                {"name": "Empty", "components": [{"type": "SpriteShapeRenderer"}]}]})");
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->left, -CameraShake::kOpenBound);
    EXPECT_EQ(camera->top, CameraShake::kOpenBound);
}

// The shipped ground and its outline and platform: one look per chapter of ten levels, each
// new for the first four chapters.
const char* kShippedGround = R"({"prefab": "prefabs/level/Ground", "name": "Ground",
  "children": [
    {"name": "Outline", "components": [
      {"type": "SpriteShapeRenderer", "fields": {"points": [[0, 0], [8, 0], [8, -2]]}}]},
    {"name": "Platform", "components": [
      {"type": "SpriteShapeRenderer", "fields": {"points": [[1, 1], [2, 1], [2, 2]]}}]}]})";

TEST_F(GroundTest, EveryShapeBelowWearsTheLookOfTheLevelsChapter) {
    // Levels 10 and 11, and 40 and 41, sit on either side of a chapter's end. With four looks,
    // level 41 gives (41 - 1) / 10 = 4, and 4 % 4 = 0 brings back the first.
    struct Case {
        int level;
        const char* profile;
    } cases[] = {{1, "ground_1"},  {10, "ground_1"}, {11, "ground_2"}, {21, "ground_3"},
                 {31, "ground_4"}, {40, "ground_4"}, {41, "ground_1"}};
    for (const Case& c : cases) {
        Load(kShippedGround, c.level);
        for (const char* path : {"Level/Ground/Outline", "Level/Ground/Platform"}) {
            auto* shape = FindComponent<engine::SpriteShapeRenderer>(path);
            ASSERT_TRUE(shape && shape->profile) << c.level << " " << path;
            EXPECT_NE(shape->profile->name.find(c.profile), std::string::npos)
                << c.level << " " << path << ": " << shape->profile->name;
        }
    }
}

// The expected values follow (level - 1) / 10 modulo the number of looks: level 35 gives 3 % 3 = 0
// with three looks and 3 % 4 = 3 with four. With no looks there is nothing to index, and the
// answer is -1.
TEST_F(GroundTest, LookIndexCyclesByTensAndIsNoneWithoutLooks) {
    EXPECT_EQ(Ground::LookIndex(1, 0), -1);
    EXPECT_EQ(Ground::LookIndex(35, 3), 0);
    EXPECT_EQ(Ground::LookIndex(29, 3), 2);
    EXPECT_EQ(Ground::LookIndex(35, 4), 3);
    EXPECT_EQ(Ground::LookIndex(41, 4), 0);
    // A level number below 1 reads as the first chapter.
    EXPECT_EQ(Ground::LookIndex(0, 3), 0);
}

} // namespace
