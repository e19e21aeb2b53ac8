/*
 * Runs a saw from its prefab along short paths and checks its pauses, its speed, the spin of its
 * blade, the drawn track and what it kills. Load puts the saw at (0, 2), so points in its fields
 * are offsets from there while waypoint objects have world positions. Tests then step frames,
 * either for a fixed time or with Until when the exact moment is not what matters. Distances are
 * worked out from physics steps, 50 a second, and not from the frames that the tests count.
 */
#include "game/hazards/Saw.h"

#include "../mechanisms/MechanismFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/hazards/Scorpion.h"
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::Vector2;
using game::PlayerController;
using game::Saw;

// A saw at (0, 2) on the path `path` (the prefab's `points`, or waypoint objects), plus `extra`.
class SawTest : public mechanisms_test::MechanismFixture {
protected:
    // The text in extra follows the saw's object directly, so it must begin with a comma when it
    // is not empty. Because this returns a value, its checks are EXPECT, which lets it go on after
    // a failure; callers assert on the pointer themselves. The single frame at the end lets the
    // saw start up before it is inspected.
    Saw* Load(const std::string& sawFields, const std::string& extra = "") {
        EXPECT_TRUE(LoadLevel(R"(
            {"prefab": "prefabs/hazards/Saw", "name": "Saw", "transform": {"position": [0, 2]},
             "fields": {"Saw": )" +
                              sawFields + "}}" + extra));
        saw = FindComponent<Saw>("Level/map/Saw");
        EXPECT_TRUE(saw);
        Frame();
        return saw;
    }
    float BladeAngle() const { return saw->blade->LocalEulerAngles().z; }
    // Physics steps until `done` holds (at most `seconds`); false if it never did.
    template <typename F> bool Until(F done, double seconds) {
        // Half a second allows 30 frames. The condition is tested before each frame and once more
        // after the last, so something that comes true on the final frame still counts.
        for (int i = 0; i < int(seconds * 60) && !done(); ++i)
            Frame();
        return done();
    }

    Saw* saw = nullptr;
};

TEST_F(SawTest, ItWaitsASecondThenLoopsItsWaypointsPausingAtEach) {
    // Both cases describe the same path. With the saw at (0, 2), the offset [2, 1] becomes (2, 3),
    // which is where object C stands.
    struct Case {
        const char* name;
        std::string fields;
    } cases[] = {
        {"a polyline", R"({"points": [[0, 0], [2, 0], [2, 1]], "speed": 0.5})"},
        {"waypoint objects",
         R"({"wps": [{"ref": "Level/map/A"}, {"ref": "Level/map/B"}, {"ref": "Level/map/C"}],
             "points": [], "speed": 0.5})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A, B and C are loaded in both cases, but only the second one refers to them.
        Load(c.fields, R"(,
            {"name": "A", "transform": {"position": [0, 2]}},
            {"name": "B", "transform": {"position": [2, 2]}},
            {"name": "C", "transform": {"position": [2, 3]}})");
        ASSERT_TRUE(saw);
        ASSERT_EQ(saw->waypoints.size(), 3u);
        EXPECT_NEAR(saw->waypoints[2].y, 3, 1e-4);
        // The track is the first leg, even on a longer path.
        auto* track = saw->trailLine.Get();
        ASSERT_TRUE(track);
        ASSERT_EQ(track->PositionCount(), 2);
        EXPECT_NEAR(track->GetPosition(0).x, 0, 1e-4);
        EXPECT_NEAR(track->GetPosition(1).x, 2, 1e-4);
        EXPECT_NEAR(track->GetPosition(1).y, 2, 1e-4);

        // Standing on waypoint 0, it first moves on to 1 after the start pause and one 0.2 s stop.
        Seconds(1.1);
        EXPECT_NEAR(saw->GetPos().x, 0, 1e-4) << "still waiting";
        // The start pause and the stop add up to 1.2 s, so the saw is still at 1.1 s and must be
        // moving within the next half second.
        ASSERT_TRUE(Until([&] { return saw->GetPos().x > 0.01f; }, 0.5));
        // 0.05 units a physics step: 2.5 units a second, whatever the frame rate.
        Seconds(0.4);
        // 0.4 s is 20 physics steps of 0.05, or 1 unit. The tolerance is a little over one step,
        // since frames and physics steps do not line up.
        EXPECT_NEAR(saw->GetPos().x, 1.0f, 0.06f);
        ASSERT_TRUE(Until([&] { return saw->index == 2; }, 2));
        // The index moves on when a waypoint is reached, so it reads 2 while the saw is still at
        // waypoint 1, which is (2, 2). In the same way it reads 1 at waypoint 0 below. The margin
        // is about two steps.
        EXPECT_NEAR((saw->GetPos() - Vector2{2, 2}).Length(), 0, 0.11f);
        ASSERT_TRUE(Until([&] { return saw->index == 0; }, 2));
        // The way back from (2, 3) to (0, 2) is about 2.24 units, or 0.9 s at 2.5 units a second,
        // so 3 s leaves ample room for the stop as well.
        ASSERT_TRUE(Until([&] { return saw->index == 1; }, 3)) << "round the loop again";
        EXPECT_NEAR((saw->GetPos() - Vector2{0, 2}).Length(), 0, 0.11f);
    }
}

TEST_F(SawTest, TheBladeTurnsThreeDegreesEveryPhysicsStep) {
    Load(R"({"points": [[0, 0], [2, 0]]})");
    Frame();
    float before = BladeAngle();
    Seconds(1); // 50 physics steps
    // Adding 360 before the remainder handles a turn past zero: from 300 to 90 gives 150, not
    // -210. The expected value is 50 steps of 3 degrees, give or take one step.
    float turned = std::fmod(BladeAngle() - before + 360.f, 360.f);
    EXPECT_NEAR(turned, 150, 3.5f);
}

TEST_F(SawTest, APathWithoutTwoWaypointsIsLoggedAndNeverDividesByZero) {
    struct Case {
        const char* points;
        Vector2 restsAt;
    } cases[] = {{"[]", {0, 2}}, {"[[1, 0]]", {1, 2}}};
    // With no points the saw stays where it was placed. With one point it rests on it, and [1, 0]
    // from (0, 2) is (1, 2).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        // Capture begins before Load so that a message written while the level starts up is
        // included.
        engine::Log::BeginCapture();
        Load(std::string(R"({"points": )") + c.points + "}");
        ASSERT_TRUE(saw);
        Seconds(3);
        std::string log = engine::Log::EndCapture();
        EXPECT_NE(log.find("Saw Saw: "), std::string::npos) << log;
        EXPECT_EQ(saw->trailLine->PositionCount(), 0);
        EXPECT_NEAR((saw->GetPos() - c.restsAt).Length(), 0, 0.11f);
        EXPECT_EQ(saw->index, 0);
    }
}

TEST_F(SawTest, ItsBladeKillsAHeroAndAScorpionInItsWay) {
    // The level has no floor, so the hero floats and the scorpion's gravity is off to keep both in
    // the blade's way. At 2.5 units a second the hero, 1.5 units along, is reached after about 0.6
    // s of travel and the scorpion after about 1.2 s. The hero is marked dead, whereas the
    // scorpion's object is switched off.
    Load(R"({"points": [[0, 0], [3, 0]], "speed": 0.5, "timer": 0})", R"(,
        )" + FloatingHero(0, "[1.5, 1.6]") + R"(,
        {"prefab": "prefabs/hazards/Scorpion", "name": "Scorpion", "transform": {"position": [3, 1.8]},
         "fields": {"Rigidbody2D": {"gravityScale": 0}}})");
    auto* hero = FindComponent<PlayerController>("Level/map/Hero 0");
    auto* scorpion = Find("Level/map/Scorpion");
    ASSERT_TRUE(hero && scorpion);
    Seconds(0.2);
    EXPECT_FALSE(hero->isDead);
    EXPECT_TRUE(Until([&] { return hero->isDead; }, 1.5));
    EXPECT_TRUE(Until([&] { return !scorpion->ActiveSelf(); }, 1.5));
}

} // namespace
