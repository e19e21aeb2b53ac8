/*
 * Checks which hero a pool of water kills and which death animation it asks for, first on a bare
 * component and then on prefabs loaded into a level. The plain test sets the type by hand and
 * compares animation names. The fixture tests load levels, and the last one follows a contact
 * through physics frames to the player's dead flag, its current animation and the HeroKilledBy
 * event.
 */
#include "game/hazards/Water.h"

#include "../mechanisms/MechanismFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/EventChannel.h"
#include "game/base/GameEvents.h"
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::Water;

TEST(Water, EachWaterSparesOnlyTheHeroOfItsNumberAndBlackWaterSparesNone) {
    // An empty name means the hero is spared, which needs a type equal to the hero's number: type
    // 1 spares hero 1 but gives "die1" for hero 0. Type -1 is the one negative number with a word
    // of its own; -7 goes into the name as it is.
    struct Case {
        int type, hero;
        std::string animation;
    } cases[] = {
        {0, 0, ""},     {0, 1, "die0"},       {1, 1, ""},
        {1, 0, "die1"}, {-1, 0, "die_black"}, {-1, 1, "die_black"},
        {3, 0, "die3"}, {42, 1, "die42"},     {-7, 0, "die-7"},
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

// Both heroes float into a pool that spares hero 0: only hero 1 drowns, with the pool's death.
TEST_F(WaterPrefabTest, TheSparedHeroWadesThroughAndTheOtherDrownsWithThePoolsDeath) {
    ASSERT_TRUE(LoadLevel(R"(
        {"prefab": "prefabs/hazards/Water0", "name": "Pool", "transform": {"position": [0, 0]}},
        )" + FloatingHero(0, "[-4, 0]") +
                          R"(,
        )" + FloatingHero(1, "[4, 0]")));
    std::vector<std::string> killedBy;
    engine::EventChannel<game::HeroKilledBy>::Subscribe(
        [&](const game::HeroKilledBy& e) { killedBy.emplace_back(e.hazard); },
        engine::GameObject::Create("Analytics"));
    auto* hero0 = FindComponent<game::PlayerController>("Level/map/Hero 0");
    auto* hero1 = FindComponent<game::PlayerController>("Level/map/Hero 1");
    ASSERT_TRUE(hero0 && hero1);
    Frame();
    // The heroes load 4 units to either side of the pool and are moved in after a first frame, so
    // the contact comes from the physics step and not from a call made by the test.
    hero0->GetComponent<engine::Rigidbody2D>()->SetPosition({0.5f, 0});
    hero1->GetComponent<engine::Rigidbody2D>()->SetPosition({-0.5f, 0});
    Frames(3);
    EXPECT_FALSE(hero0->isDead);
    ASSERT_TRUE(hero1->isDead);
    EXPECT_EQ(hero1->anim->CurrentAnimationName(), "die0");
    // Entering is reported for both, spared or not.
    EXPECT_EQ(killedBy, (std::vector<std::string>{"Pool", "Pool"}));
}

} // namespace
