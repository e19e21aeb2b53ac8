/*
 * Checks the arrow trap from the shipped prefab: when a volley leaves, what a landed arrow does,
 * when the next volley may start and whom an arrow kills. Load builds a level with the trap, two
 * walls and optional extra objects, then subscribes to kill events. Tests step frames until an
 * arrow's flight state changes and compare positions and timing. Load must run first, since `trap`
 * stays null until then.
 */
#include "game/hazards/ArrowTrap.h"

#include "../mechanisms/MechanismFixture.h"
#include "engine/content/PrefabInstantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/EventChannel.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TrailRenderer.h"
#include "game/base/GameEvents.h"
#include "game/fx/EffectManager.h"
#include "game/hazards/Arrow.h"
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vector2;
using game::Arrow;
using game::ArrowTrap;
using game::PlayerController;

// The shipped trap at (0, 1), firing right along its three lanes (y 1.4, 1, 0.6), a wall at
// x 4 (centred at `wallY`, `wallHeight` tall), a far wall at x 30, and whatever `extra` adds.
class ArrowTrapTest : public mechanisms_test::MechanismFixture {
protected:
    // `extra` lands inside the object list straight after the far wall, so it must be empty or
    // start with a comma.
    void Load(float wallY = 1, float wallHeight = 3, const std::string& extra = "") {
        ASSERT_TRUE(LoadLevel(R"(
            {"prefab": "prefabs/hazards/ArrowTrap", "name": "Arrow Trap",
             "transform": {"position": [0, 1]}},
            {"name": "Wall", "layer": "Ground", "tag": "Ground",
             "transform": {"position": [4, )" +
                              std::to_string(wallY) + R"(]},
             "components": [{"type": "BoxCollider2D", "fields": {"size": [1, )" +
                              std::to_string(wallHeight) + R"(]}}]},
            {"name": "FarWall", "layer": "Ground", "tag": "Ground", "transform": {"position": [30, 1]},
             "components": [{"type": "BoxCollider2D", "fields": {"size": [1, 3]}}]})" +
                              extra));
        trap = FindComponent<ArrowTrap>("Level/map/Arrow Trap");
        ASSERT_TRUE(trap);
        ASSERT_EQ(trap->arrows.size(), 3u);
        Frame();
        listener = engine::GameObject::Create("Analytics");
        // The subscription is tied to `listener` and writes into this fixture; it starts after the
        // level's first frame.
        engine::EventChannel<game::HeroKilledBy>::Subscribe(
            [this](const game::HeroKilledBy& e) { killedBy.emplace_back(e.hazard); }, listener);
    }
    Arrow& ArrowAt(int i) const { return *trap->arrows[size_t(i)]; }
    std::vector<bool> InFlight() const {
        std::vector<bool> out;
        for (int i = 0; i < 3; ++i)
            out.push_back(ArrowAt(i).IsActive());
        return out;
    }
    // Steps at most `seconds` x 60 whole frames, so 0.45 allows 27, and stops early once `done`
    // holds. The result comes from one more call to `done`, so it has to be free of side effects.
    template <typename F> bool Until(F done, double seconds) {
        for (int i = 0; i < int(seconds * 60) && !done(); ++i)
            Frame();
        return done();
    }

    ArrowTrap* trap = nullptr;
    engine::GameObject* listener = nullptr;
    std::vector<std::string> killedBy;
};

TEST_F(ArrowTrapTest, AVolleyLeavesOneArrowATenthApartAfterTheFirstSecond) {
    Load();
    Seconds(0.95);
    EXPECT_EQ(InFlight(), (std::vector<bool>{false, false, false}));
    ASSERT_TRUE(Until([&] { return ArrowAt(0).IsActive(); }, 0.1));
    EXPECT_EQ(InFlight(), (std::vector<bool>{true, false, false}));
    Seconds(0.1);
    EXPECT_EQ(InFlight(), (std::vector<bool>{true, true, false}));
    Seconds(0.1);
    EXPECT_EQ(InFlight(), (std::vector<bool>{true, true, true}));
    // Along their up axis: to the right, straight.
    EXPECT_GT(ArrowAt(0).rb2d->Velocity().x, 1);
    EXPECT_NEAR(ArrowAt(0).rb2d->Velocity().y, 0, 1e-3);
    EXPECT_TRUE(ArrowAt(0).trail->emitting);
}

TEST_F(ArrowTrapTest, AnArrowThatLandsSlidesBackOutOfTheTrapFacingTheWayItWasPlaced) {
    Load();
    Arrow& arrow = ArrowAt(1);
    engine::Vector3 ready = arrow.readyPos;
    float angle = arrow.transform->EulerAngles().z;
    EXPECT_NEAR((arrow.defaultPos - (ready - engine::Vector3{0.5f, 0, 0})).Length(), 0, 1e-4)
        << "loaded half a unit behind, against its up axis";
    ASSERT_TRUE(Until([&] { return arrow.IsActive(); }, 1.2));
    ASSERT_TRUE(Until([&] { return !arrow.IsActive(); }, 2)) << "it hits the wall";
    // Back in the trap, still, sliding out 0.1 a frame.
    EXPECT_TRUE(arrow.rb2d->IsKinematic());
    EXPECT_EQ(arrow.rb2d->Velocity().Length(), 0);
    // The arrow restarts 0.5 behind its ready place and may already have moved one step of 0.1,
    // hence 0.4 behind and a bound of 0.35.
    EXPECT_LT(arrow.transform->Position().x, ready.x - 0.35f);
    EXPECT_FALSE(arrow.trail->emitting);
    EXPECT_EQ(arrow.trail->PointCount(), 0);
    // IsActive means in flight; the object itself stays active while it waits.
    EXPECT_TRUE(arrow.gameObject->ActiveSelf());
    // Five steps of 0.1 cover the 0.5; the sixth frame shows that it stops there.
    Frames(6);
    EXPECT_NEAR((arrow.transform->Position() - ready).Length(), 0, 1e-4);
    EXPECT_NEAR(arrow.transform->EulerAngles().z, angle, 1e-3);
}

TEST_F(ArrowTrapTest, TheNextVolleyWaitsForTheArrowStillInFlight) {
    // The wall covers the upper two lanes only: the third arrow flies on to x 30.
    Load(1.3f, 0.8f);
    // The wall spans y 0.9 to 1.7, which takes in the lanes at 1.4 and 1 but not the one at 0.6.
    ASSERT_TRUE(Until([&] { return ArrowAt(2).IsActive(); }, 1.3));
    ASSERT_TRUE(Until([&] { return !ArrowAt(0).IsActive() && !ArrowAt(1).IsActive(); }, 1));
    EXPECT_TRUE(ArrowAt(2).IsActive());
    // Far longer than the rest: the trap fires nothing while one arrow is out.
    double t = 0;
    while (ArrowAt(2).IsActive() && t < 10) {
        Frame();
        t += 1.0 / 60;
        EXPECT_FALSE(ArrowAt(0).IsActive());
    }
    ASSERT_FALSE(ArrowAt(2).IsActive());
    // It rests `delay` (2 s) after a 0.3 to 0.6 s check.
    Seconds(2.25);
    // The earliest next shot is 2 + 0.3 = 2.3 s away and the latest 2.6 s; 2.25 s falls short of
    // the first, and 0.45 s more reaches 2.7 s, past the second.
    EXPECT_FALSE(ArrowAt(0).IsActive());
    EXPECT_TRUE(Until([&] { return ArrowAt(0).IsActive(); }, 0.45));
}

TEST_F(ArrowTrapTest, AnArrowKillsTheHeroItHitsAndPlaysTheImpactThere) {
    Load(1, 3, R"(,
        )" + FloatingHero(0, "[2, 0.2]"));
    auto* hero = FindComponent<PlayerController>("Level/map/Hero 0");
    ASSERT_TRUE(hero);
    // The impact effect in its slot: a pooled effect that shows where it played.
    auto* effects = engine::Instantiate(engine::Resources::LoadPrefab("prefabs/fx/EffectManager"))
                        ->GetComponent<game::EffectManager>();
    ASSERT_TRUE(effects);
    engine::GameObject* impact = Find("EffectManager/Templates/RockShatter");
    ASSERT_TRUE(impact);
    // Makes sure the slot exists before it is filled with a scene template whose pooled copies can
    // be counted.
    effects->templates.resize(size_t(game::EffectManager::Impact) + 1);
    effects->templates[game::EffectManager::Impact] = impact;
    ASSERT_TRUE(Until([&] { return hero->isDead; }, 2));
    // The kill is reported under the trap's name, not the arrow's.
    EXPECT_EQ(killedBy, (std::vector<std::string>{"Arrow Trap"}));
    ASSERT_EQ(effects->PoolSize(game::EffectManager::Impact), 1u);
    // One arrow, one hit: the others fly on to the wall and reset.
    EXPECT_TRUE(Until([&] { return InFlight() == std::vector<bool>{false, false, false}; }, 2));
    EXPECT_EQ(killedBy.size(), 1u);
}

TEST_F(ArrowTrapTest, AHeroTouchingAnArrowThatWaitsInTheTrapIsUnharmed) {
    Load(1, 3, R"(,
        )" + FloatingHero(0, "[0.55, 0.2]"));
    // Holds back the first volley, due about a second after the start, so the hero touches waiting
    // arrows for the whole test.
    trap->idleTimer = 1000;
    auto* hero = FindComponent<PlayerController>("Level/map/Hero 0");
    ASSERT_TRUE(hero);
    Seconds(1);
    EXPECT_FALSE(hero->isDead);
    EXPECT_TRUE(killedBy.empty());
}

} // namespace
