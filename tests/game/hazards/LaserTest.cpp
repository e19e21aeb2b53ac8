#include "game/hazards/Laser.h"

#include "../mechanisms/MechanismFixture.h"
#include "engine/core/EventChannel.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "game/base/GameEvents.h"
#include "game/player/PlayerController.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::Laser;
using game::PlayerController;

// A laser at the origin aimed right along y = 0 (its beam leaves at x 0.61), a wall at x 5, and
// two heroes without gravity: one in the beam's path at x 2 when `inBeam`, the other at x 3.
class LaserTest : public mechanisms_test::MechanismFixture {
protected:
    void Load(const std::string& laserFields, bool wall = true) {
        std::string objects = R"(
            {"prefab": "prefabs/hazards/Laser", "name": "Laser", "transform": {"rotation": -90},
             "fields": {"Laser": {)" +
                              laserFields +
                              R"(}}},
            )" + FloatingHero(0, "[-3, -0.5]") +
                              R"(,
            )" + FloatingHero(1, "[-4, -0.5]");
        if (wall)
            objects += R"(, {"name": "Wall", "layer": "Ground", "tag": "Ground",
                "transform": {"position": [5.15, 0]},
                "components": [{"type": "BoxCollider2D", "fields": {"size": [0.3, 4]}}]})";
        ASSERT_TRUE(LoadLevel(objects));
        listener = engine::GameObject::Create("Analytics");
        engine::EventChannel<game::HeroKilledBy>::Subscribe(
            [this](const game::HeroKilledBy& e) { killedBy.emplace_back(e.hazard); }, listener);
        laser = FindComponent<Laser>("Level/map/Laser");
        heroes[0] = FindComponent<PlayerController>("Level/map/Hero 0");
        heroes[1] = FindComponent<PlayerController>("Level/map/Hero 1");
        ASSERT_TRUE(laser && heroes[0] && heroes[1]);
        Frame();
    }
    void Place(int hero, float x) {
        heroes[hero]->GetComponent<engine::Rigidbody2D>()->SetPosition({x, -0.5f});
    }
    float BeamEndX() const { return laser->line->GetPosition(1).x; }
    // Frames until the beam is lethal again (at most `limit`).
    int FramesUntilActive(bool active, int limit = 2000) {
        int n = 0;
        while (laser->isActive != active && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }

    Laser* laser = nullptr;
    PlayerController* heroes[2] = {};
    engine::GameObject* listener = nullptr;
    std::vector<std::string> killedBy;
};

TEST_F(LaserTest, ItWaitsItsDelayThenFlickersOnHoldsAndFadesOffInRhythm) {
    Load(R"("timeDelay": 0.5, "timeON": 1, "timeOFF": 1)");
    EXPECT_FALSE(laser->line->gameObject->ActiveSelf());
    Seconds(0.4);
    EXPECT_FALSE(laser->isActive);
    int waited = FramesUntilActive(true);
    EXPECT_LE(waited, 8);
    EXPECT_TRUE(laser->line->gameObject->ActiveSelf());
    EXPECT_FALSE(laser->laserON->ActiveSelf());
    // The flicker: 0.5 + 0.5 sin(phase), a quarter of pi a frame.
    std::vector<float> alphas;
    for (int i = 0; i < Laser::kFlickerFrames; ++i) {
        alphas.push_back(laser->Alpha());
        Frame();
    }
    EXPECT_NEAR(alphas[0], 0.5f, 1e-4);
    EXPECT_NEAR(alphas[2], 1.0f, 1e-4);
    EXPECT_NEAR(alphas[6], 0.0f, 1e-4);
    // Then it fades in and stays on (the glow shown) for timeON.
    int fullOn = 0;
    while (!laser->laserON->ActiveSelf() && fullOn < 200) {
        Frame();
        ++fullOn;
    }
    EXPECT_NEAR(laser->Alpha(), 1.0f, 1e-4);
    EXPECT_GT(fullOn, 40); // from about 0.15 up to 1 by the frame time
    Seconds(0.9);
    EXPECT_TRUE(laser->isActive);
    // Off after the turn-off flicker and fade; on again timeOFF later.
    int off = FramesUntilActive(false);
    EXPECT_GE(off, Laser::kFlickerFrames);
    EXPECT_LT(off, Laser::kFlickerFrames + 30);
    EXPECT_FALSE(laser->laserON->ActiveSelf());
    EXPECT_NEAR(laser->Alpha(), 0.0f, 1e-4);
    int again = FramesUntilActive(true);
    EXPECT_NEAR(again, 60, 2);
}

TEST_F(LaserTest, AHeroInTheBeamDiesAndTheBeamThenPassesThroughToTheWall) {
    Load(R"("timeON": 1, "timeOFF": 1)");
    Place(0, 2);
    Frames(2);
    ASSERT_TRUE(laser->isActive);
    EXPECT_LT(BeamEndX(), 2.0f);
    EXPECT_EQ(laser->target.Get(), heroes[0]);
    Frames(2);
    EXPECT_TRUE(heroes[0]->isDead);
    EXPECT_EQ(killedBy, std::vector<std::string>{"Laser"});
    Seconds(0.25);
    EXPECT_TRUE(laser->isIgnore);
    Frame();
    EXPECT_NEAR(BeamEndX(), 5.0f, 0.01f);
    // A second hero walking in while the first is dead is not taken.
    Place(1, 3);
    Seconds(0.5);
    EXPECT_FALSE(heroes[1]->isDead);
    EXPECT_EQ(laser->target.Get(), heroes[0]);
    // Holding: it stays on past timeON while its victim is dead, and lets go once he is up.
    Place(1, -4);
    Seconds(1.5);
    ASSERT_TRUE(heroes[0]->isDead);
    EXPECT_TRUE(laser->isActive);
    EXPECT_EQ(laser->target.Get(), heroes[0]);
    heroes[0]->isDead = false;
    Place(0, -3);
    Frames(2);
    EXPECT_FALSE(laser->target);
    Place(1, 3);
    // On its next turn-on the beam takes the hero still standing in it.
    FramesUntilActive(false);
    FramesUntilActive(true);
    Frames(3);
    EXPECT_TRUE(heroes[1]->isDead);
    EXPECT_EQ(killedBy, (std::vector<std::string>{"Laser", "Laser"}));
}

TEST_F(LaserTest, ItIsLethalThroughTheTurnOnFlickerAndTheTurnOffFade) {
    struct Case {
        const char* name;
        bool turningOff;
        int framesIn; // after the phase begins
    } cases[] = {{"first flicker frame", false, 0},
                 {"late in the turn-on flicker", false, 20},
                 {"early in the turn-off flicker", true, 2},
                 {"in the turn-off fade", true, Laser::kFlickerFrames + 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        killedBy.clear();
        Load(R"("timeDelay": 0.5, "timeON": 0.5, "timeOFF": 1)");
        if (c.turningOff) {
            FramesUntilActive(true);
            while (!laser->laserON->ActiveSelf())
                Frame();
            Seconds(0.5);
        } else {
            Seconds(0.4);
            FramesUntilActive(true);
        }
        Frames(c.framesIn);
        ASSERT_TRUE(laser->isActive);
        Place(0, 2);
        Frames(4);
        EXPECT_TRUE(heroes[0]->isDead);
    }
}

TEST_F(LaserTest, DeadOrInvincibleHeroesAreNotKilledAgain) {
    struct Case {
        const char* name;
        bool dead, invincible;
    } cases[] = {{"already dead", true, false}, {"invincible", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        killedBy.clear();
        Load(R"("timeON": 1, "timeOFF": 1)");
        heroes[0]->isDead = c.dead;
        heroes[0]->isInvincible = c.invincible;
        Place(0, 2);
        Seconds(0.5);
        EXPECT_TRUE(killedBy.empty());
        EXPECT_EQ(heroes[0]->isDead, c.dead);
        // Either way the beam passes through him to the wall.
        EXPECT_TRUE(laser->isIgnore);
        EXPECT_NEAR(BeamEndX(), 5.0f, 0.01f);
    }
}

TEST_F(LaserTest, ABeamThatHitsNothingEndsAtItsFullReach) {
    Load(R"("timeON": 1)", false);
    Frames(2);
    ASSERT_TRUE(laser->isActive);
    EXPECT_FALSE(laser->hit);
    engine::Vector3 from = laser->direction->Position();
    EXPECT_NEAR(BeamEndX(), from.x + Laser::kRayLength, 1e-3);
    EXPECT_NEAR(laser->line->GetPosition(1).y, from.y, 1e-3);
    EXPECT_NEAR(laser->laserPoint->Position().x, from.x + Laser::kRayLength, 1e-3);
}

TEST_F(LaserTest, TracingTheBeamWhileItIsOnAllocatesNothing) {
    Load(R"("timeON": 5)");
    while (!laser->laserON->ActiveSelf())
        Frame();
    // Only the beam: the idle heroes' own frames are not this test's.
    for (PlayerController* hero : heroes)
        engine::Destroy(hero->gameObject);
    Frame();
    testing_support::StartCountingAllocations();
    Frames(60);
    EXPECT_EQ(testing_support::StopCountingAllocations(), 0);
    EXPECT_TRUE(laser->isActive);
}

} // namespace
