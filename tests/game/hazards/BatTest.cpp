#include "game/hazards/Bat.h"

#include "../mechanisms/MechanismFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::Bat;
using game::PlayerController;

// A bat roosting at (0, 3) that wakes for a hero within 2.5 units, with a patrol loop of
// waypoints (-2, 2), (2, 2), (2, 3.5) or none, and a floating hero placed at `heroAt`.
class BatTest : public mechanisms_test::MechanismFixture {
protected:
    void SetUp() override {
        MechanismFixture::SetUp();
        engine::Random::Seed(7);
    }
    enum Waypoints { kTransforms, kPolyline, kNone };
    void Load(const char* heroAt, Waypoints waypoints = kTransforms) {
        std::string wps = waypoints == kTransforms
                              ? R"("wps": [{"ref": "Level/map/WP1"}, {"ref": "Level/map/WP2"},
                {"ref": "Level/map/WP3"}], "speed": 2,)"
                          : waypoints == kPolyline
                              ? R"("points": [[-2, -1], [2, -1], [2, 0.5]], "speed": 2,)"
                              : "";
        ASSERT_TRUE(LoadLevel(R"(
            {"prefab": "prefabs/hazards/Bat", "name": "Bat", "transform": {"position": [0, 3]},
             "fields": {"Bat": {)" +
                              wps + R"( "radius": 2.5}}},
            {"name": "WP1", "transform": {"position": [-2, 2]}},
            {"name": "WP2", "transform": {"position": [2, 2]}},
            {"name": "WP3", "transform": {"position": [2, 3.5]}},
            )" + FloatingHero(1, heroAt)));
        bat = FindComponent<Bat>("Level/map/Bat");
        hero = FindComponent<PlayerController>("Level/map/Hero 1");
        ASSERT_TRUE(bat && hero);
    }
    void MoveHero(engine::Vector2 to) {
        hero->GetComponent<engine::Rigidbody2D>()->SetPosition(to);
    }
    std::string Playing() const { return bat->anim->CurrentAnimationName(); }
    // Frames until `done` holds (at most `seconds`); false if it never did.
    template <typename F> bool Until(F done, double seconds) {
        for (int i = 0; i < int(seconds * 60) && !done(); ++i)
            Frame();
        return done();
    }

    Bat* bat = nullptr;
    PlayerController* hero = nullptr;
    static constexpr engine::Vector2 kNear{1, 1.5f};
    static constexpr engine::Vector2 kFar{9, 1.5f};
};

TEST_F(BatTest, ItSleepsUntilAHeroComesNearThenFluttersAndPatrolsItsLoop) {
    for (Waypoints from : {kTransforms, kPolyline}) {
        SCOPED_TRACE(from == kTransforms ? "waypoint objects" : "a polyline");
        Load("[9, 1.5]", from);
        Seconds(2);
        EXPECT_TRUE(bat->isIdle);
        EXPECT_EQ(Playing(), Bat::kIdle);
        EXPECT_NEAR(bat->GetPos().y, 3, 1e-4);
        // The waypoints stay put while the bat flies, with the offset applied.
        ASSERT_EQ(bat->waypoints.size(), 3u);
        EXPECT_NEAR(bat->waypoints[0].x, -2, 1e-4);
        MoveHero(kNear);
        ASSERT_TRUE(Until([&] { return bat->isWander; }, 0.6)) << "checked every half second";
        EXPECT_FALSE(bat->isIdle);
        EXPECT_EQ(Playing(), Bat::kFly);
        EXPECT_FALSE(bat->isMove) << "it flutters before it patrols";
        ASSERT_TRUE(Until([&] { return bat->isMove; }, 15));
        EXPECT_NEAR((bat->GetPos() - bat->waypoints[0]).Length(), 0, 0.15f);
        // Round the loop: through every waypoint and back to the first.
        int visited = 0;
        for (int target : {1, 2, 0}) {
            if (Until([&] { return bat->index == target; }, 10)) ++visited;
            EXPECT_NEAR((bat->GetPos() - bat->waypoints[size_t((target + 2) % 3)]).Length(), 0,
                        0.15f);
        }
        EXPECT_EQ(visited, 3);
        EXPECT_TRUE(bat->isWander);
    }
}

TEST_F(BatTest, AHeroWhoLeavesSendsItHomeAndOneWhoReturnsWakesItAgain) {
    Load("[1, 1.5]");
    ASSERT_TRUE(Until([&] { return bat->isWander; }, 0.6));
    Seconds(1);
    MoveHero(kFar);
    ASSERT_TRUE(Until([&] { return bat->isIdle; }, 0.6));
    EXPECT_FALSE(bat->isWander);
    EXPECT_FALSE(bat->isMove);
    // Back before it is home: a new flutter.
    Frames(3);
    MoveHero(kNear);
    ASSERT_TRUE(Until([&] { return bat->isWander; }, 0.6));
    EXPECT_EQ(Playing(), Bat::kFly);
    // Away for good: it flies home and goes back to sleep there.
    MoveHero(kFar);
    ASSERT_TRUE(Until([&] { return bat->isIdle; }, 0.6));
    ASSERT_TRUE(Until([&] { return Playing() == Bat::kIdle; }, 10));
    EXPECT_NEAR((bat->GetPos() - engine::Vector2{0, 3}).Length(), 0, 0.11f);
}

TEST_F(BatTest, WithoutWaypointsItWakesAndHoversInsteadOfFailing) {
    engine::Log::BeginCapture();
    Load("[1, 1.5]", kNone);
    ASSERT_TRUE(Until([&] { return bat->isMove; }, 3));
    Seconds(2);
    std::string log = engine::Log::EndCapture();
    EXPECT_NE(log.find("no waypoints"), std::string::npos) << log;
    EXPECT_EQ(bat->index, 0);
}

TEST_F(BatTest, ABatThatKillsBitesThenFliesOn) {
    Load("[9, 1.5]");
    ASSERT_TRUE(Until([&] { return Playing() == Bat::kIdle; }, 0.2));
    // Into the bat's bite: the hero dies on its "Saw" trigger and the bat bites.
    MoveHero({0, 2.6f});
    ASSERT_TRUE(Until([&] { return hero->isDead; }, 0.5));
    EXPECT_EQ(Playing(), Bat::kAttack);
    Seconds(0.55);
    EXPECT_EQ(Playing(), Bat::kFly);
}

} // namespace
