/*
 * Checks a trolley that takes a hero along a wire, drops it at the far end and returns empty after
 * a pause. SetUp loads a standard line, and tests needing another setup call LoadZipline again,
 * which replaces the level and the shared pointers. WalkIn brings the hero aboard, after which the
 * tests follow `isMove` and `playerController`: the first tells whether the trolley travels, the
 * second who is on it. A ride can end by arrival or by the rider's death, and in both cases the
 * hero must get its dynamic body and the controls back.
 */
#include "game/mechanisms/Zipline.h"
#include "../player/HeroFixture.h"
#include "engine/core/Log.h"
#include "game/hazards/Coin.h"
#include "game/player/OnScreenKeyHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::PlayerController;
using game::Zipline;
using hero_test::HeroAt;

// A zipline from (0, 1.6) to (6, 1.7) over the floor: a rider's feet hang 1.6 under the
// trolley. One hero walks in at the left end; the other waits right of the far end.
class ZiplineTest : public hero_test::HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        // The points are relative to the object at (0, 1.6), so the second end is at (6, 1.7).
        LoadZipline(R"({"points": [[0, 0], [6, 0.1]], "timeIdle": 1})");
    }
    // `fields` is a complete JSON object for the Zipline component; `extra`, when not empty, is
    // one more object for the level. Pointers taken before the call belong to the previous level
    // and must be fetched again.
    void LoadZipline(const std::string& fields, const std::string& extra = "") {
        std::vector<std::string> objects = {
            HeroAt("Hero", 0, -1.2f), HeroAt("Other", 1, 8),
            R"({"prefab": "prefabs/mechanisms/Zipline", "name": "Zip",
                "transform": {"position": [0, 1.6]}, "fields": {"Zipline": )" +
                fields + "}}"};
        if (!extra.empty()) objects.push_back(extra);
        Load(objects, {R"({"name": "Controls", "components": [{"type": "OnScreenKeyHandler"}]})"});
        zip = FindComponent<Zipline>("Level/Zip");
        hero = Hero();
        ASSERT_TRUE(zip && hero);
        Seconds(0.2);
    }
    engine::Vector3 Trolley() const { return zip->transform->Position(); }
    // Walks right until the trolley takes the hero (the controls are hidden then).
    void WalkIn() {
        FramesUntil(
            [&] {
                // Boarding is tested before input is sent, so the rider gets no further move. The
                // result of FramesUntil is dropped, so a test must check `playerController`
                // itself.
                if (zip->playerController) return true;
                hero->OnMoveRight();
                return false;
            },
            1);
    }
    bool ControlsShown() { return Find("Controls")->ActiveSelf(); }

    Zipline* zip = nullptr;
    PlayerController* hero = nullptr;
};

TEST_F(ZiplineTest, AHeroWalkingInRidesToTheOtherEndAndTheEmptyTrolleyComesBack) {
    WalkIn();
    ASSERT_EQ(zip->playerController.Get(), hero);
    EXPECT_TRUE(zip->isMove);
    EXPECT_TRUE(hero->rb2d->IsKinematic());
    EXPECT_EQ(hero->transform->Parent(), zip->transform);
    EXPECT_FLOAT_EQ(hero->transform->LocalScale().x, 1) << "faces where it goes";
    EXPECT_FALSE(ControlsShown());

    Seconds(0.4);
    EXPECT_NEAR(hero->transform->Position().y - Trolley().y, -1.6f, 0.01f);
    // 0.1 a physics step, about 6.1 units: 61 steps.
    ASSERT_TRUE(FramesUntil([&] { return !zip->isMove; }, 2));
    // The trolley may stop up to one 0.1 step away from the exact end, hence the tolerance.
    EXPECT_LE(engine::Vector2::Distance(Trolley().XY(), zip->End(1)), 0.1f);
    EXPECT_FALSE(zip->playerController);
    EXPECT_TRUE(hero->rb2d->IsDynamic());
    EXPECT_EQ(hero->transform->Parent(), Find("Level")->transform);
    EXPECT_TRUE(ControlsShown());
    EXPECT_NEAR(hero->GetPos().x, 6, 0.15f);

    // The two waits lie on either side of the 1 s timeIdle: 0.8 s is too early, 0.8 + 0.4 = 1.2 s
    // is past it.
    Seconds(0.8);
    EXPECT_FALSE(zip->isMove) << "waits timeIdle at the end";
    Seconds(0.4);
    EXPECT_TRUE(zip->isMove) << "then goes back empty";
    ASSERT_TRUE(FramesUntil([&] { return !zip->isMove; }, 2));
    EXPECT_LE(engine::Vector2::Distance(Trolley().XY(), zip->End(0)), 0.1f);
    EXPECT_NEAR(hero->GetPos().x, 6, 0.2f) << "the hero stayed where it let go";
}

TEST_F(ZiplineTest, SomeoneBoardingAtTheFarEndRidesItBackInsteadOfTheEmptyReturn) {
    WalkIn();
    ASSERT_TRUE(FramesUntil([&] { return !zip->isMove; }, 2));
    EXPECT_NEAR(hero->transform->Position().y, 0.1f, 0.15f) << "let go just over the floor";
    PlayerController* other = Hero("Other");
    // The 0.8 s limit is shorter than the 1 s pause, so the second hero boards before the empty
    // return would start.
    ASSERT_TRUE(FramesUntil(
        [&] {
            if (zip->playerController) return true;
            other->OnMoveLeft();
            return false;
        },
        0.8));
    EXPECT_EQ(zip->playerController.Get(), other);
    EXPECT_FLOAT_EQ(other->transform->LocalScale().x, -1) << "faces back the way it goes";
    ASSERT_TRUE(FramesUntil([&] { return !zip->isMove; }, 2));
    EXPECT_NEAR(other->GetPos().x, 0, 0.15f);
    // The trolley is home again. An empty return left over from the first rider would show up as
    // movement here.
    Seconds(0.5);
    EXPECT_FALSE(zip->isMove) << "the first rider's pause was cut short: no second return";
}

// A coin hung on the wire, out of a walker's reach: the rider (a kinematic body) takes it.
TEST_F(ZiplineTest, ARiderTakesACoinOnTheWire) {
    LoadZipline(R"({"points": [[0, 0], [6, 0.1]], "timeIdle": 1})",
                R"({"prefab": "prefabs/hazards/Coin", "name": "Coin",
                    "transform": {"position": [3, 0.6]}})");
    auto* coin = FindComponent<game::Coin>("Level/Coin");
    ASSERT_TRUE(coin);
    WalkIn();
    ASSERT_TRUE(hero->rb2d->IsKinematic());
    bool riding = false;
    ASSERT_TRUE(FramesUntil(
        [&] {
            // Recorded in the same frame as the coin is checked, so when the loop ends it tells
            // whether the hero was still aboard at the moment of collection.
            riding = zip->playerController.Get() == hero;
            return coin->collected;
        },
        2));
    EXPECT_TRUE(riding) << "taken on the wire, not after the ride";
    EXPECT_FALSE(coin->gameObject->ActiveSelf());
}

TEST_F(ZiplineTest, NobodyBoardsWhileSomeoneRidesACarrier) {
    game::OnScreenKeyHandler::Instance->PlayerOnZipLine(); // another carrier hides the controls
    hero->OnMoveRight();
    for (int i = 0; i < 30; ++i) {
        // Writes the velocity itself on each of the 30 frames, so the hero is driven toward the
        // trolley without relying on the controls, which are hidden here.
        hero->velocity.x = hero->moveSpeed;
        Frame();
    }
    EXPECT_FALSE(zip->playerController);
    EXPECT_FALSE(zip->isMove);
}

TEST_F(ZiplineTest, ARiderWhoDiesLetsGoAndTheTrolleyGoesOnEmpty) {
    WalkIn();
    ASSERT_EQ(zip->playerController.Get(), hero);
    // Leaves the hero partway along the wire, so the death happens during the ride.
    Seconds(0.2);
    hero->Die("die");
    EXPECT_FALSE(zip->playerController);
    EXPECT_TRUE(hero->rb2d->IsDynamic());
    EXPECT_TRUE(ControlsShown());
    // Losing the rider does not stop the trolley; it must still reach the far end.
    ASSERT_TRUE(FramesUntil([&] { return !zip->isMove; }, 2));
    EXPECT_LE(engine::Vector2::Distance(Trolley().XY(), zip->End(1)), 0.1f);
}

TEST_F(ZiplineTest, WithoutTwoEndsOrSpeedItLogsAndNobodyBoards) {
    // Two ways to be unrideable: a single point gives no second end, and a speed of 0 would never
    // reach one.
    for (const char* fields :
         {R"({"points": [[0, 0]]})", R"({"points": [[0, 0], [6, 0.1]], "speed": 0})"}) {
        SCOPED_TRACE(fields);
        // The complaint is logged during loading, so the capture has to surround LoadZipline.
        engine::Log::BeginCapture();
        LoadZipline(fields);
        std::string log = engine::Log::EndCapture();
        EXPECT_NE(log.find("nobody can ride it"), std::string::npos) << log;
        // Walks right for 0.6 s toward the trolley, so the hero has the chance to board and the
        // checks below mean something.
        Hold(hero, 1, 0.6);
        EXPECT_FALSE(zip->playerController);
        EXPECT_TRUE(hero->rb2d->IsDynamic());
        EXPECT_TRUE(ControlsShown());
    }
}

} // namespace
