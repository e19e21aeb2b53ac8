#include "game/hazards/CamWarning.h"

#include "../mechanisms/MechanismFixture.h"
#include "engine/core/EventChannel.h"
#include "engine/render/Light2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/base/GameEvents.h"
#include "game/base/PrefInfo.h"
#include "game/hazards/Bullet.h"
#include "game/mechanisms/Lever.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    // The head holds still unless `camera` fields (JSON members) say otherwise.
    void Load(const std::string& heroAt, bool onAtRest = true, bool wall = false,
              const std::string& cameraFields = R"("speed": 0)") {
        std::string objects = R"(
            {"prefab": "prefabs/hazards/CamWarning", "name": "Camera", "transform": {"position": [0, 2]},
             "fields": {"CamWarning": {"isActive": )" +
                              std::string(onAtRest ? "true" : "false") + ", " + cameraFields +
                              R"(}}},
            {"prefab": "prefabs/mechanisms/Lever", "name": "Lever", "transform": {"position": [-6, 0]}},
            )" + FloatingHero(1, heroAt);
        if (wall)
            objects += R"(, {"name": "Wall", "layer": "Ground", "tag": "Ground",
                "transform": {"position": [1, 0.8]},
                "components": [{"type": "BoxCollider2D", "fields": {"size": [0.3, 3]}}]})";
        ASSERT_TRUE(LoadLevel(objects));
        keys = engine::GameObject::Create("Controls")->AddComponent<game::OnScreenKeyHandler>();
        listener = engine::GameObject::Create("Analytics");
        engine::EventChannel<game::HeroKilledBy>::Subscribe(
            [this](const game::HeroKilledBy& e) { killedBy.emplace_back(e.hazard); }, listener);
        engine::EventChannel<game::CameraAlarmRaised>::Subscribe(
            [this](const game::CameraAlarmRaised&) { alarms += "+"; }, listener);
        engine::EventChannel<game::CameraAlarmEnded>::Subscribe(
            [this](const game::CameraAlarmEnded&) { alarms += "-"; }, listener);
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
    std::string alarms;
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
    EXPECT_EQ(alarms, "+");
    Seconds(1);
    EXPECT_EQ(alarms, "+-");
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
    // The alarm rang through the (empty) volley.
    EXPECT_EQ(alarms, "+-");
    Seconds(0.1);
    EXPECT_FALSE(hero->isDead);
    EXPECT_TRUE(hero->isActive);
    EXPECT_TRUE(keys->isActive);
    EXPECT_FALSE(camera->target);
}

TEST_F(CamWarningTest, AVolleyThatDoesNotKillLetsTheHeroGo) {
    struct Case {
        const char* name;
        bool noBullets;    // an empty list: the alarm rings and stops at once
        double releasedBy; // seconds after the detection
    } cases[] = {{"empty bullets", true, 0.1}, {"an invincible hero", false, 0.45 + 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alarms.clear();
        Load(kOutside);
        if (c.noBullets) camera->bullets.clear();
        Frame();
        hero->GetComponent<engine::Rigidbody2D>()->SetPosition({1.8f, -0.4f});
        Frames(2);
        ASSERT_EQ(camera->target.Get(), hero);
        if (c.noBullets) {
            EXPECT_EQ(alarms, "+-");
        }
        // Made invincible once seen (a power-up taken at that moment): the shots land harmlessly.
        hero->isInvincible = true;
        Seconds(c.releasedBy);
        EXPECT_FALSE(hero->isDead);
        EXPECT_TRUE(hero->isActive);
        EXPECT_TRUE(keys->isActive);
        EXPECT_FALSE(camera->target);
        for (auto& bullet : camera->bullets)
            EXPECT_FALSE(bullet->IsFlying());
    }
}

TEST_F(CamWarningTest, SweepLimitsAreReadAsAnglesInAFullTurn) {
    struct Case {
        float min, max, z;
        bool atLimit;
    } cases[] = {
        {-20, 40, 10, false},   {-20, 40, 40, true},    {-20, 40, 339, true},
        {-20, 40, 341, false},  {340, 400, 30, false},  {340, 400, 45, true},
        {20, 80, 50, false},    {20, 80, 10, true},     {20, 80, 80, true},
        {-380, -300, 0, false}, {-380, -300, 70, true}, {20, 80, -310, false},
    };
    Load(kOutside);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " at " << c.z);
        camera->min = c.min;
        camera->max = c.max;
        EXPECT_EQ(camera->AtLimit(c.z), c.atLimit);
    }
}

TEST_F(CamWarningTest, TheHeadSweepsBetweenItsLimitsAndPausesAtEach) {
    // Limits either side of 0: the head must swing through it, not bounce off it.
    Load(kOutside, true, false, R"("speed": 60, "min": -20, "max": 30, "idleTime": 0.25)");
    Frame();
    EXPECT_NEAR(camera->HeadAngle(), 10, 1.5f);
    float lowest = 10, highest = 10;
    int pausedFrames = 0, flips = 0;
    float lastSpeed = camera->speed;
    for (int i = 0; i < 5 * 60; ++i) {
        float z = camera->HeadAngle();
        float signedZ = z > 180 ? z - 360 : z;
        lowest = std::min(lowest, signedZ);
        highest = std::max(highest, signedZ);
        if (camera->isIdle) ++pausedFrames;
        if (camera->speed != lastSpeed) ++flips;
        lastSpeed = camera->speed;
        Frame();
    }
    EXPECT_GT(lowest, -20.5f);
    EXPECT_LT(highest, 30.5f);
    EXPECT_LT(lowest, -17);
    EXPECT_GT(highest, 27);
    // 5 s of 50 degrees at 60 a second with a quarter-second pause at each end.
    EXPECT_GE(flips, 4);
    EXPECT_NEAR(pausedFrames, flips * 15, flips * 2);
}

TEST_F(CamWarningTest, ASwitchDuringAPauseLetsTheHeadSweepAgain) {
    Load(kOutside, true, false, R"("speed": 120, "min": 0, "max": 20, "idleTime": 10)");
    Seconds(0.5);
    ASSERT_TRUE(camera->isIdle);
    lever->CallTriggerEvent();
    EXPECT_FALSE(camera->isIdle);
    Seconds(1.5);
    lever->CallTriggerEvent();
    float z = camera->HeadAngle();
    Frames(3);
    EXPECT_NE(camera->HeadAngle(), z);
}

TEST_F(CamWarningTest, SwitchingFlickersTheBeamThenFadesIt) {
    Load(kOutside);
    Frame();
    auto* light = camera->lightCam.Get();
    ASSERT_TRUE(light);
    float full = camera->maxIntensity;
    ASSERT_GT(full, 0);
    ASSERT_LT(full, 1);
    lever->CallTriggerEvent();
    EXPECT_FALSE(camera->IsPowered());
    // 0.5, 1, 0.5, 0, ... for 12 frames, then down to nothing, then the beam goes.
    std::vector<float> flicker{light->intensity};
    for (int i = 1; i < CamWarning::kFlickerFrames; ++i) {
        Frame();
        flicker.push_back(light->intensity);
    }
    const float expected[] = {0.5f, 1, 0.5f, 0};
    for (size_t i = 0; i < flicker.size(); ++i)
        EXPECT_NEAR(flicker[i], expected[i % 4], 1e-4f) << "frame " << i;
    EXPECT_TRUE(camera->beam->ActiveSelf());
    Seconds(1.2);
    EXPECT_FLOAT_EQ(light->intensity, 0);
    EXPECT_FALSE(camera->beam->ActiveSelf());
    // On again: shown and watching at once, bright again once the flicker is over.
    lever->CallTriggerEvent();
    EXPECT_TRUE(camera->IsPowered());
    EXPECT_TRUE(camera->beam->ActiveSelf());
    Seconds(0.2 + full + 0.1);
    EXPECT_FLOAT_EQ(light->intensity, full);
    // The flicker shows on the beam's sprite too.
    EXPECT_FLOAT_EQ(camera->beamSprite->color.a, 1);
}

TEST_F(CamWarningTest, OnlyTheFirstSwitchOffWaitsForThePan) {
    game::PrefInfo::Set_MoveCam(1);
    Load(kOutside);
    Frame();
    auto* light = camera->lightCam.Get();
    float full = light->intensity;
    lever->CallTriggerEvent();
    EXPECT_TRUE(camera->isCalled);
    Seconds(0.4);
    EXPECT_FLOAT_EQ(light->intensity, full);
    Seconds(0.2);
    EXPECT_NE(light->intensity, full);
    Seconds(1.5);
    lever->CallTriggerEvent();
    Seconds(1.5);
    lever->CallTriggerEvent();
    Frame();
    EXPECT_NE(light->intensity, full);
    game::PrefInfo::Set_MoveCam(0);
}

TEST_F(CamWarningTest, IsActiveTogglesTheRestingStateOnlyWhenAsked) {
    Load(kOutside);
    EXPECT_TRUE(camera->IsActive(false));
    EXPECT_FALSE(camera->IsActive(true));
    EXPECT_FALSE(camera->IsActive());
    EXPECT_TRUE(camera->IsActive(true));
}

TEST_F(CamWarningTest, ASweepingConeSpotsAHeroStandingStill) {
    // The hero stands where the head points only after it has turned a little way down.
    Load(kOutside, true, false, R"("speed": -30, "min": -60, "max": 30, "idleTime": 0.1)");
    hero->GetComponent<engine::Rigidbody2D>()->SetPosition({2.6f, -0.6f});
    Frame();
    EXPECT_FALSE(camera->target);
    Seconds(2);
    EXPECT_EQ(camera->target.Get(), hero);
}

// A hero on a zipline or a rope is a kinematic body, as the camera's head is: the cone still
// sees him ride in.
TEST_F(CamWarningTest, AHeroCarriedIntoTheConeIsSeen) {
    Load(kOutside);
    Frame();
    auto* body = hero->GetComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetVelocity({4, 0}); // into the cone within the second
    Seconds(1.5);
    EXPECT_EQ(camera->target.Get(), hero);
    EXPECT_EQ(alarms.substr(0, 1), "+");
}

} // namespace
