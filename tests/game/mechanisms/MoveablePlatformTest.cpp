/*
 * Sends platforms between two waypoints and checks that they travel while a switch holds them and
 * go back after the last release. LoadPlatforms has to come first in each test, as it builds both
 * platforms and the two switch objects. Slide is moved by velocity along x, Lift is placed along y
 * at its own speed. The switches are bare objects: OnActivated and OnReleased only need them to
 * tell one holder from another.
 */
#include "game/mechanisms/MoveablePlatform.h"
#include "../player/HeroFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::MoveablePlatform;
using hero_test::HeroAt;

// A side-way platform whose top rests at (0, 0) and is sent 3 units right, with a stop that the
// first move switches off; a placed one (not side-way) that rises 2 units.
class MoveablePlatformTest : public hero_test::HeroFixture {
protected:
    // `extra` is pasted straight after Lift's object, so it must begin with a comma and hold whole
    // JSON objects.
    void LoadPlatforms(const std::string& extra = "") {
        Load({R"({"prefab": "prefabs/mechanisms/MoveablePlatform", "name": "Slide",
                  "transform": {"position": [0, 0]},
                  "components": [{"type": "BoxCollider2D", "fields": {"size": [0.1, 0.1]}}],
                  "fields": {"MoveablePlatform": {"col2D": {"ref": "Level/Slide"}}}})",
              R"({"prefab": "prefabs/mechanisms/MoveablePlatform", "name": "Lift",
                  "transform": {"position": [10, 0]},
                  "fields": {"MoveablePlatform": {"isSideWay": false, "speed": 2,
                             "points": [[0, 0], [0, 2]]}}})" +
                  extra},
             {}, false);
        slide = FindComponent<MoveablePlatform>("Level/Slide");
        lift = FindComponent<MoveablePlatform>("Level/Lift");
        ASSERT_TRUE(slide && lift);
        reader = engine::GameObject::Create("Reader");
        lever = engine::GameObject::Create("Lever");
    }
    engine::Vector2 At(MoveablePlatform* p) { return p->platformRB->Position(); }

    MoveablePlatform* slide = nullptr;
    MoveablePlatform* lift = nullptr;
    // Two switches holding it.
    engine::GameObject* reader = nullptr;
    engine::GameObject* lever = nullptr;
};

TEST_F(MoveablePlatformTest, ASwitchSendsItToTheSecondWaypointAndTheLastReleaseBringsItBack) {
    LoadPlatforms();
    // Slide's fields name no speed; being side-way, it ends up with the constant.
    EXPECT_FLOAT_EQ(slide->speed, MoveablePlatform::kSideWaySpeed);
    EXPECT_TRUE(slide->platformRB->FreezePositionY());

    slide->OnActivated(reader);
    slide->OnActivated(lever);
    Frame();
    EXPECT_FALSE(FindComponent<engine::BoxCollider2D>("Level/Slide")->Enabled())
        << "the first move switches the stop off";
    // 130 x 0.02 = 2.6 units a second by velocity: 3 units in about 1.2 s.
    Seconds(0.5);
    // Half a second in, it has covered about 1.3 of the 3 units, so it is still at full speed.
    EXPECT_NEAR(slide->platformRB->Velocity().x, 2.6f, 0.01f);
    Seconds(1);
    // Exactly 3, not merely near it: the platform must end on the waypoint itself, whatever the
    // length of its last step.
    EXPECT_FLOAT_EQ(At(slide).x, 3);
    EXPECT_FLOAT_EQ(slide->platformRB->Velocity().x, 0);
    EXPECT_FALSE(slide->IsMoving());

    slide->OnReleased(reader);
    // Long enough for the whole way back (3 / 2.6 is about 1.2 s), so standing at 3 means held and
    // not just slow.
    Seconds(1.5);
    EXPECT_FLOAT_EQ(At(slide).x, 3) << "another switch still holds it";
    slide->OnReleased(lever);
    Seconds(1.5);
    EXPECT_FLOAT_EQ(At(slide).x, 0);
    EXPECT_FLOAT_EQ(At(slide).y, 0);
}

TEST_F(MoveablePlatformTest, SwitchedOffHalfwayItTurnsBackFromWhereItIs) {
    LoadPlatforms();
    lift->OnActivated(reader);
    Seconds(0.5);
    // 2 units a second for 0.5 s gives about 1, the middle of the range below.
    float reached = At(lift).y;
    EXPECT_GT(reached, 0.5f);
    EXPECT_LT(reached, 1.5f) << "placed at `speed` units a second";
    lift->OnReleased(reader);
    Frames(2);
    // The margin allows a last bit of rise before the release takes effect.
    EXPECT_LE(At(lift).y, reached + 0.05f);
    Seconds(1);
    EXPECT_FLOAT_EQ(At(lift).y, 0);
    // The waypoints count from the platform's own position: [0, 2] on a platform at x 10 leaves x
    // at 10.
    EXPECT_FLOAT_EQ(At(lift).x, 10);
}

TEST_F(MoveablePlatformTest, ItCarriesAHeroStandingOnIt) {
    LoadPlatforms(R"(, )" + HeroAt("Hero", 0, 0, 0.05f));
    Seconds(0.3);
    slide->OnActivated(reader);
    Seconds(1.6);
    EXPECT_NEAR(Hero()->GetPos().x, 3, 0.4f);
    EXPECT_NEAR(Hero()->GetPos().y, 0, 0.1f) << "still standing on it";

    lift->OnActivated(reader);
    Seconds(1.5);
    EXPECT_FLOAT_EQ(At(lift).y, 2);
}

TEST_F(MoveablePlatformTest, FewerThanTwoWaypointsOrNoSpeedLogsAndStaysStill) {
    struct Case {
        const char* fields;
        const char* logged;
    };
    // Speed 0 is tried on a platform that is not side-way, because a side-way one gets its speed
    // from the constant.
    for (const Case& c :
         {Case{R"({"points": [[0, 0]]})", "Stuck: 1 waypoint(s)"},
          Case{R"({"isSideWay": false, "speed": 0})", "Stuck: speed 0 is not above 0"}}) {
        SCOPED_TRACE(c.fields);
        // The capture has to start before the load, since the message is logged while the
        // platforms are being loaded.
        engine::Log::BeginCapture();
        LoadPlatforms(R"(, {"prefab": "prefabs/mechanisms/MoveablePlatform", "name": "Stuck",
                            "transform": {"position": [20, 0]},
                            "fields": {"MoveablePlatform": )" +
                      std::string(c.fields) + "}}");
        std::string log = engine::Log::EndCapture();
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        auto* stuck = FindComponent<MoveablePlatform>("Level/Stuck");
        stuck->OnActivated(reader);
        Seconds(1);
        EXPECT_FALSE(stuck->IsMoving());
        EXPECT_FLOAT_EQ(At(stuck).x, 20);
        // The release is run as well, so that the way back is also tried on a platform that cannot
        // move.
        stuck->OnReleased(reader);
        Frame();
    }
}

} // namespace
