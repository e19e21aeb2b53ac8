#include "MechanismFixture.h"
#include "game/flow/GameController.h"
#include "game/mechanisms/Door.h"
#include "game/mechanisms/Key.h"
#include "game/mechanisms/Prison.h"
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using game::PlayerController;

// Hero 0 on a floor with the shipped key, door and prison prefabs laid out to its right, walked
// as the controls walk it: the prefabs' tags and trigger areas meet the hero's own handling.
class KeyToPrisonWalkTest : public mechanisms_test::MechanismFixture {
protected:
    void Load(const std::string& goal) {
        // Key 1 stands at x 0.8, before hero 0's own key at x 1.6, so the wrong key has to be
        // passed first. The goal text completes the list after a comma, so it must hold at least
        // one object.
        ASSERT_TRUE(LoadLevel(R"(
            {"name": "Floor", "tag": "Ground", "layer": "Ground", "transform": {"position": [4, -0.5]},
             "components": [{"type": "BoxCollider2D", "fields": {"size": [20, 1]}}]},
            {"prefab": "prefabs/player/Hero", "name": "Hero 0", "fields": {"PlayerController": {"id": 0}}},
            {"prefab": "prefabs/mechanisms/Key", "name": "Key 1", "transform": {"position": [0.8, 0.4]},
             "fields": {"Key": {"id": 1}}},
            {"prefab": "prefabs/mechanisms/Key", "name": "Key 0", "transform": {"position": [1.6, 0.4]}},
            )" + goal));
        engine::GameObject::Create("GameController")->AddComponent<game::GameController>();
        Frames(5);
        hero = FindComponent<PlayerController>("Level/map/Hero 0");
        ASSERT_TRUE(hero);
    }
    // Walks right until `done` holds, at most `seconds`.
    template <typename F> bool WalkUntil(F done, double seconds) {
        // 60 frames count as a second, so 3 seconds allow 180 steps. The condition is tested
        // before each step, so the hero stops as soon as it holds, and once more at the end to
        // count the last step.
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            hero->OnMoveRight();
            Frame();
        }
        return done();
    }

    PlayerController* hero = nullptr;
};

TEST_F(KeyToPrisonWalkTest, TheHeroPassesTheOtherKeyTakesItsOwnAndOpensThePrison) {
    Load(
        R"({"prefab": "prefabs/mechanisms/Prison", "name": "Prison", "transform": {"position": [4.5, 0]},
             "fields": {"Prison": {"requireKey": 1}}})");
    auto* own = FindComponent<game::Key>("Level/map/Key 0");
    auto* other = FindComponent<game::Key>("Level/map/Key 1");
    ASSERT_TRUE(WalkUntil([&] { return own->collected; }, 3));
    EXPECT_FALSE(other->collected);
    EXPECT_TRUE(other->gameObject->ActiveSelf());
    // collectedKey holds the id of the carried key; -1 below means none.
    EXPECT_EQ(hero->collectedKey, 0);
    auto* prison = FindComponent<game::Prison>("Level/map/Prison");
    // The prison's requireKey is 1, yet the hero opens it with key 0, so that number is not
    // matched as a key id.
    ASSERT_TRUE(WalkUntil([&] { return prison->isTriggered; }, 4));
    EXPECT_EQ(hero->collectedKey, -1);
    Seconds(0.5);
    EXPECT_TRUE(Map()->isFinished);
}

TEST_F(KeyToPrisonWalkTest, WithItsKeyTheHeroOpensItsDoorAndStandsDoneInIt) {
    Load(
        R"({"prefab": "prefabs/mechanisms/Door", "name": "Door 0", "transform": {"position": [4, 0]}})");
    auto* door = FindComponent<game::Door>("Level/map/Door 0");
    ASSERT_TRUE(WalkUntil([&] { return hero->isDone; }, 5));
    EXPECT_TRUE(door->isTriggered);
    // The hero stands still while the leaf finishes rising, and must stay done for all that time.
    hero->OnStop();
    Seconds(1.5);
    EXPECT_TRUE(hero->isDone);
    EXPECT_NEAR(door->doorTransform->LocalPosition().y, game::Door::kOpenY, 1e-4);
    // Walking on out of the door closes it again; the key stays with the hero.
    ASSERT_TRUE(WalkUntil([&] { return !hero->isDone; }, 3));
    EXPECT_FALSE(door->isTriggered);
    EXPECT_EQ(hero->collectedKey, 0);
}

// A key taken leaves the hero free to jump: a jump pressed on the step it is picked up rises
// as high as one pressed long after.
TEST_F(KeyToPrisonWalkTest, AJumpRightAfterTakingTheKeyIsAFullJump) {
    Load(R"({"name": "Nothing"})");
    auto* own = FindComponent<game::Key>("Level/map/Key 0");
    ASSERT_TRUE(WalkUntil([&] { return own->collected; }, 3));
    hero->OnStop();
    auto jumpHeight = [&] {
        float start = hero->GetPos().y, top = start;
        hero->OnJump();
        for (int i = 0; i < 60; ++i) {
            Frame();
            top = std::max(top, hero->GetPos().y);
        }
        Seconds(1);
        return top - start;
    };
    float atPickup = jumpHeight();
    EXPECT_GT(atPickup, 1.0f);
    Seconds(2);
    EXPECT_NEAR(atPickup, jumpHeight(), 0.05f);
}

} // namespace
