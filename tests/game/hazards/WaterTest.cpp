/*
 * Checks which death animation a water kind gives each hero, and that each water prefab carries
 * the right number, tag and trigger collider. The rule is tested on a bare Water object, the
 * prefabs in a loaded level.
 */
#include "game/hazards/Water.h"

#include "../mechanisms/MechanismFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::Water;

TEST(Water, EachWaterSparesOnlyTheHeroOfItsNumberAndBlackWaterSparesNone) {
    struct Case {
        int type, hero;
        // An empty name means that the hero survives. Numbers without an animation of their own,
        // such as 42 and -7, fall back to plain "die".
        std::string animation;
    } cases[] = {
        {0, 0, ""},           {0, 1, "die0"}, {1, 1, ""},     {1, 0, "die1"}, {-1, 0, "die_black"},
        {-1, 1, "die_black"}, {3, 0, "die3"}, {42, 1, "die"}, {-7, 0, "die"},
    };
    Water water;
    for (const Case& c : cases) {
        water.type = c.type;
        EXPECT_EQ(water.DeathAnimation(c.hero), c.animation) << c.type << " " << c.hero;
    }
}

class WaterPrefabTest : public mechanisms_test::MechanismFixture {};

TEST_F(WaterPrefabTest, OnePrefabPerKindTaggedAsWaterWithATriggerArea) {
    const std::pair<const char*, int> kinds[] = {{"Water0", 0}, {"Water1", 1}, {"WaterBlack", -1}};
    // Builds a comma-separated list of prefab entries, so one level holds all three kinds.
    std::string objects;
    for (const auto& [name, type] : kinds) {
        if (!objects.empty()) objects += ",";
        objects += R"({"prefab": "prefabs/hazards/)" + std::string(name) + "\"}";
    }
    ASSERT_TRUE(LoadLevel(objects));
    Frame();
    for (const auto& [name, type] : kinds) {
        engine::GameObject* go = Find("Level/map/" + std::string(name));
        ASSERT_TRUE(go) << name;
        EXPECT_EQ(go->tag, "Water");
        ASSERT_TRUE(go->GetComponent<Water>());
        EXPECT_EQ(go->GetComponent<Water>()->type, type) << name;
        auto* area = go->GetComponent<engine::BoxCollider2D>();
        ASSERT_TRUE(area);
        EXPECT_TRUE(area->IsTrigger());
    }
}

} // namespace
