/*
 * Sets a Dog or a Scorpion walking on a walled floor and checks its pace, its catches and what
 * stops or kills it. Load builds the level around the creature and records each HeroKilledBy event
 * in killedBy, while the tests step frames and read the walker's fields. Much of the timing rests
 * on one rule: the creature stands for its first second and then walks left, so a hero at x -2.5
 * is met and one at x 11 is not.
 */
#include "game/hazards/Dog.h"
#include "game/hazards/Scorpion.h"

#include "../mechanisms/MechanismFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/EventChannel.h"
#include "game/base/GameEvents.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::Dog;
using game::FloorWalker;
using game::PlayerController;
using game::Scorpion;

// A floor from x -12 to 12 (its top at y 0) with walls at its ends, a creature standing at the
// origin, and a hero standing where `heroAt` puts him (far away by default), plus whatever
// `extra` adds.
class FloorWalkerTest : public mechanisms_test::MechanismFixture {
protected:
    // The creature's name picks the prefab, the object's name and the component that receives
    // `fields`, so T may be the base FloorWalker when a table covers both kinds. `extra` is
    // appended right after the hero and must bring its own leading comma. Failures here do not end
    // the test, because the function returns a value; callers therefore assert the returned
    // pointer before using it.
    template <typename T>
    T* Load(const std::string& creature, const std::string& fields = "{}",
            const std::string& heroAt = "[11, 0]", const std::string& extra = "") {
        std::string objects = R"(
            {"name": "Floor", "layer": "Ground", "tag": "Ground", "transform": {"position": [0, -0.5]},
             "components": [{"type": "BoxCollider2D", "fields": {"size": [24, 1]}}]},
            {"name": "WallLeft", "layer": "Ground", "tag": "Ground", "transform": {"position": [-12.5, 1]},
             "components": [{"type": "BoxCollider2D", "fields": {"size": [1, 3]}}]},
            {"name": "WallRight", "layer": "Ground", "tag": "Ground", "transform": {"position": [12.5, 1]},
             "components": [{"type": "BoxCollider2D", "fields": {"size": [1, 3]}}]},
            {"prefab": "prefabs/hazards/)" +
                              creature + R"(", "name": ")" + creature + R"(",
             "fields": {")" + creature +
                              R"(": )" + fields + R"(}},
            {"prefab": "prefabs/player/Hero", "name": "Hero 1", "transform": {"position": )" +
                              heroAt + R"(}, "fields": {"PlayerController": {"id": 1}}})" + extra;
        EXPECT_TRUE(LoadLevel(objects));
        keys = engine::GameObject::Create("Controls")->AddComponent<game::OnScreenKeyHandler>();
        listener = engine::GameObject::Create("Analytics");
        engine::EventChannel<game::HeroKilledBy>::Subscribe(
            [this](const game::HeroKilledBy& e) { killedBy.emplace_back(e.hazard); }, listener);
        hero = FindComponent<PlayerController>("Level/map/Hero 1");
        T* walker = FindComponent<T>("Level/map/" + creature);
        EXPECT_TRUE(hero && walker);
        return walker;
    }
    // A walker without an animation gives an empty string instead of a null access.
    std::string Playing(FloorWalker& walker) const {
        return walker.anim.Get() ? walker.anim->CurrentAnimationName() : "";
    }

    game::OnScreenKeyHandler* keys = nullptr;
    PlayerController* hero = nullptr;
    engine::GameObject* listener = nullptr;
    std::vector<std::string> killedBy;
};

TEST_F(FloorWalkerTest, ADogWalksThenRunsTheSameWayAfterThreeSecondsOfWalking) {
    Dog* dog = Load<Dog>("Dog", R"({"minSpeed": 1.5, "maxSpeed": 3})");
    ASSERT_TRUE(dog);
    Seconds(0.5);
    EXPECT_EQ(dog->velocity.x, 0); // standing its first second
    // At 1.2 s it has walked for about 0.2 s.
    Seconds(0.7);
    // Facing right at start, its first turn walks left.
    EXPECT_FLOAT_EQ(dog->velocity.x, -1.5f);
    EXPECT_EQ(Playing(*dog), "run");
    EXPECT_EQ(dog->transform->LocalScale().x, -1);
    // At 3.7 s it has walked for 2.7 s and keeps its pace; the next wait ends at 4.4 s, past three
    // seconds of walking, so it runs.
    Seconds(2.5);
    EXPECT_FLOAT_EQ(dog->velocity.x, -1.5f);
    Seconds(0.7);
    EXPECT_FLOAT_EQ(dog->velocity.x, -3.f);
    EXPECT_EQ(dog->speed, 3.f);
}

TEST_F(FloorWalkerTest, AZeroPaceFromContentIsLoggedAndNeverDivides) {
    struct Case {
        const char* fields;
        float walking, running;
    } cases[] = {{R"({"minSpeed": 0, "maxSpeed": 2})", 0, -2},
                 {R"({"minSpeed": 1, "maxSpeed": 0})", -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // The capture spans both the load and the first frame, so the message is found whichever
        // of them logs it.
        engine::Log::BeginCapture();
        Dog* dog = Load<Dog>("Dog", c.fields);
        ASSERT_TRUE(dog);
        Frame();
        EXPECT_NE(engine::Log::EndCapture().find("Dog Dog: minSpeed"), std::string::npos);
        // The stand is over by now. Even at pace 0 the dog counts as walking, so three seconds
        // later it still goes over to running.
        Seconds(1.5);
        EXPECT_FLOAT_EQ(dog->velocity.x, c.walking);
        Seconds(3);
        // Runs the way it faces, at the running pace, whatever the walking pace was.
        EXPECT_FLOAT_EQ(dog->velocity.x, c.running);
        EXPECT_EQ(dog->transform->LocalScale().x, -1);
    }
}

TEST_F(FloorWalkerTest, ACreatureCatchesAHeroInFrontAndKillsHim) {
    struct Case {
        const char* creature;
        const char* animation;
        bool controlsOff;
        // Seconds after the catch. The dog kills within 0.1 s, while the scorpion's victim must
        // still live at 0.1 s and be dead by 0.35 s. A stillAliveAt of 0 skips the check in
        // between.
        double stillAliveAt, deadBy;
    } cases[] = {{"Dog", "bite2", true, 0, 0.1}, {"Scorpion", "attack", false, 0.1, 0.35}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.creature);
        // The cases share one fixture, so kills from the case before have to go.
        killedBy.clear();
        FloorWalker* walker = Load<FloorWalker>(c.creature, "{}", "[-2.5, 0]");
        ASSERT_TRUE(walker);
        // Stands 1 s, then walks left into the hero.
        int frames = 0;
        // A catch sets `last` to the current time, which brings the difference down and ends the
        // loop. The frame limit keeps a creature that never meets the hero from hanging the test.
        while (engine::Time::Now() - walker->last > 2 && frames++ < 400)
            Frame();
        ASSERT_LT(frames, 400) << "never caught the hero";
        EXPECT_EQ(Playing(*walker), c.animation);
        EXPECT_EQ(keys->isActive, !c.controlsOff);
        EXPECT_EQ(walker->velocity.x, 0);
        EXPECT_FALSE(walker->isMoving);
        if (c.stillAliveAt > 0) {
            Seconds(c.stillAliveAt);
            EXPECT_FALSE(hero->isDead);
        }
        Seconds(c.deadBy - c.stillAliveAt);
        EXPECT_TRUE(hero->isDead);
        EXPECT_EQ(killedBy, std::vector<std::string>{c.creature});
    }
}

TEST_F(FloorWalkerTest, ACatchWhoseKillIsIgnoredGivesTheControlsBack) {
    Dog* dog = Load<Dog>("Dog", "{}", "[-2.5, 0]");
    ASSERT_TRUE(dog);
    // Set before any frame runs, so the very first catch already meets a hero who cannot be
    // killed.
    hero->isInvincible = true;
    int frames = 0;
    // Not moving is no proof of a catch, since the dog also stands still at the start; the longer
    // idleTimer tells the two apart.
    while (dog->isMoving || dog->idleTimer < 2) {
        Frame();
        ASSERT_LT(frames++, 400) << "never caught the hero";
    }
    // Leaves time for the ignored kill to play out before the controls are checked.
    Frames(3);
    EXPECT_FALSE(hero->isDead);
    EXPECT_TRUE(keys->isActive);
    EXPECT_TRUE(killedBy.empty());
}

TEST_F(FloorWalkerTest, AHeroMetInsideTheWindowJustStopsIt) {
    Scorpion* scorpion = Load<Scorpion>("Scorpion", "{}", "[-2.5, 0]");
    ASSERT_TRUE(scorpion);
    hero->isInvincible = true;
    int frames = 0;
    // `last` stays negative until the first catch.
    while (scorpion->last < 0) {
        Frame();
        ASSERT_LT(frames++, 400) << "never caught the hero";
    }
    double caught = scorpion->last;
    // Its pause over, it turns and walks away; a hero stepping in front of it within the
    // window makes it stop, not sting again.
    Seconds(1.05);
    ASSERT_TRUE(scorpion->isMoving);
    // It came from the right and has turned round, so 0.6 to its right is in front of it. This
    // happens about 1.05 s after the catch.
    hero->GetComponent<engine::Rigidbody2D>()->SetPosition(scorpion->GetPos() +
                                                           engine::Vector2{0.6f, 0});
    Frames(3);
    // An unchanged time is the proof that no second catch took place.
    EXPECT_EQ(scorpion->last, caught);
    EXPECT_FALSE(scorpion->isMoving);
    EXPECT_EQ(Playing(*scorpion), "idle");
    EXPECT_FALSE(hero->isDead);
}

TEST_F(FloorWalkerTest, AScorpionTreatsALadderAsAWallAndADogWalksPastIt) {
    const std::string ladder = R"(, {"prefab": "prefabs/mechanisms/Ladder", "name": "Ladder",
        "transform": {"position": [-2, 2]},
        "fields": {"Ladder": {"isActive": true}}})";
    struct Case {
        const char* creature;
        const char* fields;
        bool passes;
    } cases[] = {{"Scorpion", "{}", false},
                 // Even a dog whose probe sees the ladder's layer.
                 {"Dog", R"({"pushLayer": 9984, "minSpeed": 1, "maxSpeed": 1})", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.creature);
        FloorWalker* walker = Load<FloorWalker>(c.creature, c.fields, "[11, 0]", ladder);
        ASSERT_TRUE(walker);
        // One second of standing leaves three of walking. The dog's paces are both 1, so it gets
        // to about x -3 whether it walks or runs, past the -2.5 that marks the far side of the
        // ladder at -2.
        Seconds(4);
        EXPECT_EQ(walker->GetPos().x < -2.5f, c.passes) << walker->GetPos().x;
    }
}

TEST_F(FloorWalkerTest, ASawKillsAScorpionForGood) {
    // The saw is a trigger across x -2.25 to -1.75, so it does not block the way: the scorpion
    // walks into it.
    Scorpion* scorpion = Load<Scorpion>("Scorpion", "{}", "[11, 0]", R"(,
        {"name": "Saw", "tag": "Saw", "transform": {"position": [-2, 0.3]},
         "components": [{"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [0.5, 0.6]}}]})");
    ASSERT_TRUE(scorpion);
    Seconds(4);
    EXPECT_FALSE(scorpion->gameObject->ActiveSelf());
}

TEST_F(FloorWalkerTest, ADogTouchedFromBehindTurnsToBite) {
    Dog* dog = Load<Dog>("Dog", "{}", "[-5, 0]");
    ASSERT_TRUE(dog);
    Frame();
    // Standing still at the start, facing right: a hero backing into it from the left.
    hero->GetComponent<engine::Rigidbody2D>()->SetPosition({-0.55f, 0});
    Frames(3);
    // A touch from behind plays "bite", where a catch in front plays "bite2". The controls are off
    // already, before the death is checked two frames later.
    EXPECT_EQ(Playing(*dog), "bite");
    EXPECT_EQ(dog->transform->LocalScale().x, -1);
    EXPECT_FALSE(keys->isActive);
    Frames(2);
    EXPECT_TRUE(hero->isDead);
}

} // namespace
