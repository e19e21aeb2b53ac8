/*
 * Hangs a spike rock over a floor and checks what sets it off, how long it shakes, and when it
 * kills or merely lies there. The rock goes through two observable changes: isActive turns false
 * when a hero is noticed, and HasDropped turns true when the shaking is over and it falls. The
 * tests count the frames between the two and move a floating hero in and out of the line below.
 * Load must come first, as the helpers reach through the rock and hero pointers.
 */
#include "game/hazards/SpikeRock.h"

#include "../mechanisms/MechanismFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using game::PlayerController;
using game::SpikeRock;

// A spike rock hanging from (0, 4) over a floor whose top is y 0, and a floating hero placed at
// `heroAt` (its feet), with or without a ledge between the two.
class SpikeRockTest : public mechanisms_test::MechanismFixture {
protected:
    // rockFields goes to the child named Rig, because that is where the SpikeRock component sits;
    // the lookup path below ends in Rig for the same reason.
    void Load(const std::string& heroAt, const std::string& rockFields = "{}", bool ledge = false) {
        std::string objects = R"(
            {"name": "Floor", "layer": "Ground", "tag": "Ground", "transform": {"position": [0, -0.5]},
             "components": [{"type": "BoxCollider2D", "fields": {"size": [12, 1]}}]},
            {"prefab": "prefabs/hazards/SpikeRock", "name": "Rock", "transform": {"position": [0, 4]},
             "overrides": {"Rig": {"fields": {"SpikeRock": )" +
                              rockFields + R"(}}}},
            )" + FloatingHero(1, heroAt);
        // The ledge reaches from y 1.85 to 2.15, right between the rock at 4 and a hero at 0, and
        // in the Ground layer like the floor.
        if (ledge)
            objects += R"(, {"name": "Ledge", "layer": "Ground", "tag": "Ground",
                "transform": {"position": [0, 2]},
                "components": [{"type": "BoxCollider2D", "fields": {"size": [2, 0.3]}}]})";
        ASSERT_TRUE(LoadLevel(objects));
        rock = FindComponent<SpikeRock>("Level/map/Rock/Rig");
        hero = FindComponent<PlayerController>("Level/map/Hero 1");
        ASSERT_TRUE(rock && hero);
    }
    // The body is on the object that _transform belongs to, so it is fetched through that and not
    // from the component's own object.
    engine::Rigidbody2D* Body() const {
        return rock->_transform->gameObject->GetComponent<engine::Rigidbody2D>();
    }
    // The rock hangs at rest with an angle of 90, so that is taken off first. The remainder then
    // folds the result into -180 to 180: 89.5 becomes -0.5, a small tilt to the other side, and
    // fabs can measure both sides alike.
    float Tilt() const {
        float z = rock->_transform->LocalEulerAngles().z - 90;
        return std::remainder(z, 360.0f);
    }
    void MoveHero(engine::Vector2 to) {
        hero->GetComponent<engine::Rigidbody2D>()->SetPosition(to);
    }
    // A frame runs before each test, so the count starts at 1 even if the condition already held,
    // and -1 means it never came true within the limit.
    template <typename F> int FramesUntil(F done, int most) {
        for (int i = 1; i <= most; ++i) {
            Frame();
            if (done()) return i;
        }
        return -1;
    }

    SpikeRock* rock = nullptr;
    PlayerController* hero = nullptr;
};

TEST_F(SpikeRockTest, ItWobblesUntilAHeroPassesBelowThenShakesLooseFallsAndKills) {
    // Four units to the side the hero is out of the line, so the rock only wobbles. The largest
    // tilt over 90 frames is kept, since a single frame could catch it passing through the middle.
    Load("[4, 0]");
    float most = 0;
    for (int i = 0; i < 90; ++i) {
        Frame();
        most = std::max(most, std::fabs(Tilt()));
    }
    EXPECT_GT(most, 0.5f) << "it wobbles";
    EXPECT_LT(most, 2.0f) << "gently";
    EXPECT_TRUE(rock->isActive);
    EXPECT_TRUE(Body()->IsKinematic());
    // The probe looks straight down from the hanging point.
    EXPECT_NEAR(rock->vec.y, -1, 1e-4);
    MoveHero({0.1f, 0});
    // The rock has to notice him on the very next frame; the limit of 3 only keeps a failure
    // short.
    ASSERT_EQ(FramesUntil([&] { return !rock->isActive; }, 3), 1);
    int shaken = FramesUntil([&] { return rock->HasDropped(); }, 40);
    // About 20 frames of shaking are expected. A timeout returns -1 and fails this lower bound.
    EXPECT_GE(shaken, 19);
    EXPECT_LE(shaken, 21);
    // The body was kinematic while it hung and becomes dynamic with the drop, so that gravity can
    // take it.
    EXPECT_TRUE(Body()->IsDynamic());
    EXPECT_FALSE(hero->isDead) << "not yet";
    ASSERT_GT(FramesUntil([&] { return hero->isDead; }, 90), 0);
    EXPECT_EQ(hero->anim->CurrentAnimationName(), "die");
}

TEST_F(SpikeRockTest, OnlyAHeroInClearLineSetsItOff) {
    struct Case {
        const char* heroAt;
        bool ledge, drops;
    } cases[] = {
        {"[0, 0]", false, true},    // below at start: on the first frame
        {"[1.5, 0]", false, false}, // beside the line
        {"[0, 0]", true, false},    // behind a ledge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.heroAt) + (c.ledge ? " behind a ledge" : ""));
        Load(c.heroAt, "{}", c.ledge);
        Frame();
        EXPECT_EQ(!rock->isActive, c.drops);
        // One second is far longer than the roughly 20 frames of shaking, so a rock that has not
        // dropped by now was not set off.
        Seconds(1);
        EXPECT_EQ(rock->HasDropped(), c.drops);
    }
}

TEST_F(SpikeRockTest, TheShakeRateSetsHowLongItShakesAndANonPositiveRateDropsAtOnce) {
    // Rate 2 should take about 10 frames, half of what the prefab's own rate takes in the first
    // test. Zero and negative rates are expected to skip the shake and log a message that names
    // the field.
    struct Case {
        const char* fields;
        int least, most;
        bool logged;
    } cases[] = {
        {R"({"delaySpeed": 2})", 9, 11, false},
        {R"({"delaySpeed": 0})", 0, 1, true},
        {R"({"delaySpeed": -3})", 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        engine::Log::BeginCapture();
        Load("[0, 0]", c.fields);
        Frame();
        ASSERT_FALSE(rock->isActive);
        // The drop may already have happened in the frame just run. FramesUntil could not report
        // that as 0, because it runs a frame before it looks.
        int frames = rock->HasDropped() ? 0 : FramesUntil([&] { return rock->HasDropped(); }, 40);
        std::string log = engine::Log::EndCapture();
        EXPECT_GE(frames, c.least);
        EXPECT_LE(frames, c.most);
        EXPECT_EQ(log.find("delaySpeed") != std::string::npos, c.logged) << log;
    }
}

TEST_F(SpikeRockTest, AFallenRockIsAStepAHeroCanStandOn) {
    // The hero sets the rock off in the first frame and is then moved five units away, so it falls
    // without hitting him.
    Load("[0, 0]");
    Frame();
    MoveHero({5, 0});
    Seconds(2);
    ASSERT_TRUE(rock->HasDropped());
    engine::Vector2 at = Body()->Position();
    EXPECT_LT(at.y, 1.0f) << "it lies on the floor";
    // On top of it, the hero lives.
    MoveHero({at.x, at.y - 0.03f});
    Seconds(1);
    EXPECT_FALSE(hero->isDead);
}

} // namespace
