#include "game/hazards/CamWarning.h"

#include "../mechanisms/MechanismFixture.h"
#include "engine/core/EventChannel.h"
#include "game/base/GameEvents.h"
#include "game/base/LevelInPlay.h"
#include "game/hazards/Bullet.h"
#include "game/mechanisms/Lever.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::CamWarning;
using game::PlayerController;

// A red camera 2 units up at the origin, looking down and to the right, its lever, and a hero
// standing where `heroAt` puts him (in the cone at (1.8, -0.4)), with or without a wall in the
// line of sight.
class CamWarningTest : public mechanisms_test::MechanismFixture {
protected:
    void SetUp() override {
        MechanismFixture::SetUp();
        game::LevelInPlay::Reset();
    }
    void TearDown() override {
        game::LevelInPlay::Reset();
        MechanismFixture::TearDown();
    }
    void Load(const std::string& heroAt, bool onAtRest = true, bool wall = false) {
        std::string objects = R"(
            {"prefab": "prefabs/hazards/CamWarning", "name": "Camera", "transform": {"position": [0, 2]},
             "fields": {"CamWarning": {"isActive": )" +
                              std::string(onAtRest ? "true" : "false") + R"(}}},
            {"prefab": "prefabs/mechanisms/Lever", "name": "Lever", "transform": {"position": [-6, 0]}},
            {"prefab": "prefabs/player/Hero", "name": "Hero 1", "transform": {"position": )" +
                              heroAt + R"(},
             "fields": {"PlayerController": {"id": 1}, "Rigidbody2D": {"gravityScale": 0}}})";
        if (wall)
            objects += R"(, {"name": "Wall", "layer": "Ground", "tag": "Ground",
                "transform": {"position": [1, 0.8]},
                "components": [{"type": "BoxCollider2D", "fields": {"size": [0.3, 3]}}]})";
        ASSERT_TRUE(LoadLevel(objects));
        keys = engine::GameObject::Create("Controls")->AddComponent<game::OnScreenKeyHandler>();
        listener = engine::GameObject::Create("Analytics");
        engine::EventChannel<game::HeroKilledBy>::Subscribe(
            [this](const game::HeroKilledBy& e) { killedBy.emplace_back(e.hazard); }, listener);
        camera = FindComponent<CamWarning>("Level/map/Camera");
        lever = FindComponent<game::Lever>("Level/map/Lever");
        hero = FindComponent<PlayerController>("Level/map/Hero 1");
        ASSERT_TRUE(camera && lever && hero);
    }
    static constexpr const char* kInCone = "[1.8, -0.4]";
    static constexpr const char* kOutside = "[-3, -0.4]";

    game::OnScreenKeyHandler* keys = nullptr;
    CamWarning* camera = nullptr;
    game::Lever* lever = nullptr;
    PlayerController* hero = nullptr;
    engine::GameObject* listener = nullptr;
    std::vector<std::string> killedBy;
};

TEST_F(CamWarningTest, AHeroWalkingIntoThePoweredConeIsFrozenAndShot) {
    Load(kOutside);
    Frame();
    ASSERT_EQ(camera->bullets.size(), 3u);
    EXPECT_FALSE(camera->target);
    hero->GetComponent<engine::Rigidbody2D>()->SetPosition({1.8f, -0.4f});
    Frames(2);
    EXPECT_EQ(camera->target.Get(), hero);
    EXPECT_TRUE(camera->isShooting);
    EXPECT_FALSE(hero->isActive);
    EXPECT_FALSE(keys->isActive);
    Seconds(1);
    EXPECT_TRUE(hero->isDead);
    EXPECT_EQ(killedBy, std::vector<std::string>{"Camera"});
    // Every bullet is back at rest, to be fired at the next detection.
    Seconds(1);
    EXPECT_FALSE(camera->isShooting);
    for (auto& bullet : camera->bullets)
        EXPECT_FALSE(bullet->IsFlying());
    // Watching again once the hero is up.
    EXPECT_EQ(camera->target.Get(), hero);
    hero->isDead = false;
    Frames(2);
    EXPECT_FALSE(camera->target);
}

TEST_F(CamWarningTest, SwitchedOffHiddenOrOffAtRestItSeesNobody) {
    struct Case {
        const char* name;
        bool onAtRest, wall, pullLever;
    } cases[] = {{"lever pulled", true, false, true},
                 {"behind a wall", true, true, false},
                 {"off at rest", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(kOutside, c.onAtRest, c.wall);
        Frame();
        if (c.pullLever) lever->CallTriggerEvent();
        EXPECT_FALSE(camera->IsPowered() && !c.wall);
        hero->GetComponent<engine::Rigidbody2D>()->SetPosition({1.8f, -0.4f});
        Frames(2);
        EXPECT_FALSE(camera->target);
        EXPECT_TRUE(hero->isActive);
        Seconds(1.5);
        EXPECT_FALSE(hero->isDead);
    }
}

TEST_F(CamWarningTest, OnlyTheMomentOfEntryCounts) {
    // Inside the cone while the camera is off: switching it on spots nobody.
    Load(kOutside);
    Frame();
    lever->CallTriggerEvent();
    hero->GetComponent<engine::Rigidbody2D>()->SetPosition({1.8f, -0.4f});
    Frames(3);
    lever->CallTriggerEvent();
    ASSERT_TRUE(camera->IsPowered());
    Seconds(1);
    EXPECT_FALSE(camera->target);
    EXPECT_FALSE(hero->isDead);
}

TEST_F(CamWarningTest, LeverCallsWhileShootingAreDroppedAndAMissedHeroIsLetGo) {
    Load(kInCone);
    for (auto& bullet : camera->bullets)
        bullet.Reset(); // nothing to fire: the volley misses
    Frames(2);
    ASSERT_TRUE(camera->isShooting);
    lever->CallTriggerEvent();
    EXPECT_TRUE(camera->IsPowered());
    EXPECT_TRUE(camera->triggerObjs.empty());
    Seconds(0.6);
    EXPECT_FALSE(camera->isShooting);
    EXPECT_FALSE(hero->isActive);
    Seconds(1);
    EXPECT_FALSE(hero->isDead);
    EXPECT_TRUE(hero->isActive);
    EXPECT_TRUE(keys->isActive);
    EXPECT_FALSE(camera->target);
}

} // namespace
