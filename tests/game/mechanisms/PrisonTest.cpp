/*
 * Hands keys to a prison and checks the lock, the HUD slots, the opening and the end of the level.
 * OnKey(i) shows key i in the lock, empties HUD slot i and lowers requireKey; at 0 the prison
 * opens within the same call. What the opening starts takes time: the door swings and the level
 * finishes only some frames later, so those checks wait first. Load must come before the helpers,
 * which find their objects by path in the loaded level.
 */
#include "game/mechanisms/Prison.h"
#include "game/base/LevelInPlay.h"

#include "MechanismFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "game/base/PrefInfo.h"
#include "game/flow/GameController.h"
#include "game/player/PlayerController.h"
#include "game/ui/KeyPanel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::KeyPanel;
using game::Prison;

// A prison with its prisoners, the director, and the HUD's key slots. No fly-in effect is in
// the scene, so a handed-over key is in the lock at once.
class PrisonTest : public mechanisms_test::MechanismFixture {
protected:
    // `more`: further objects of the level, each followed by a comma.
    Prison* Load(int requireKey, int skinID = 12, const std::string& more = "") {
        if (!LoadLevel(more + R"({"prefab": "prefabs/mechanisms/Prison", "name": "Prison",
                "fields": {"Prison": {"requireKey": )" +
                       std::to_string(requireKey) + R"(, "skinID": )" + std::to_string(skinID) +
                       "}}}"))
            return nullptr;
        controller =
            engine::GameObject::Create("GameController")->AddComponent<game::GameController>();
        auto* hud = engine::GameObject::Create("KeyPanel");
        panel = hud->AddComponent<KeyPanel>();
        for (int i = 0; i < 2; ++i)
            panel->keys.emplace_back(
                engine::GameObject::Create("Key" + std::to_string(i), hud->transform));
        // Called once both slots are in the list, so the panel is set up with the two of them.
        panel->SetUp();
        Frame();
        return FindComponent<Prison>("Level/map/Prison");
    }
    // Prisoners are numbered from 1, unlike the lock's keys and the HUD slots, which start at 0.
    engine::SkeletonAnimation* Hostage(int i) {
        return FindComponent<engine::SkeletonAnimation>("Level/map/Prison/Hostage" +
                                                        std::to_string(i));
    }
    // The key object is there from the start; being active is what shows it in the lock. Find must
    // therefore return inactive objects too.
    bool LockShows(int i) {
        return Find("Level/map/Prison/Lock/Key" + std::to_string(i))->ActiveSelf();
    }

    game::GameController* controller = nullptr;
    KeyPanel* panel = nullptr;
};

TEST_F(PrisonTest, ThePrisonersWearTheTwoHalvesOfTheirSkin) {
    ASSERT_TRUE(Load(2, 12));
    EXPECT_EQ(Hostage(1)->SkinName(), "12_1");
    EXPECT_EQ(Hostage(2)->SkinName(), "12_2");
}

TEST_F(PrisonTest, WithTwoKeysRequiredItOpensOnlyWhenTheSecondArrives) {
    Prison* prison = Load(2);
    ASSERT_TRUE(prison);
    // Both HUD slots are filled first, to show that handing over key 1 empties slot 1 and leaves
    // slot 0 alone.
    panel->SetKey(0);
    panel->SetKey(1);
    // The keys come in reverse, which shows that the index picks the lock slot and not the order
    // of arrival.
    prison->OnKey(1);
    EXPECT_EQ(prison->requireKey, 1);
    EXPECT_TRUE(LockShows(1));
    EXPECT_FALSE(LockShows(0));
    EXPECT_FALSE(panel->keys[1]->ActiveSelf()); // the HUD slot empties as the key flies off
    EXPECT_TRUE(panel->keys[0]->ActiveSelf());
    // The same wait is enough to finish the level after the second key, so nothing has been
    // started by the first.
    Seconds(1);
    EXPECT_FALSE(prison->isTriggered);
    EXPECT_FALSE(Map()->isFinished);
    prison->OnKey(0);
    EXPECT_TRUE(LockShows(0));
    EXPECT_TRUE(prison->isTriggered);
    Seconds(1);
    EXPECT_TRUE(Map()->isFinished);
}

TEST_F(PrisonTest, WithOneKeyRequiredTheFirstOpensItAndALaterKeyIsIgnored) {
    Prison* prison = Load(1);
    ASSERT_TRUE(prison);
    prison->OnKey(0);
    EXPECT_TRUE(prison->isTriggered);
    EXPECT_EQ(prison->requireKey, 0);
    // Filled only now, so that the last check can tell a refused key from a used one: it stays in
    // the HUD, and requireKey stays at 0 instead of falling to -1.
    panel->SetKey(1);
    prison->OnKey(1);
    EXPECT_EQ(prison->requireKey, 0);
    EXPECT_FALSE(LockShows(1));
    EXPECT_TRUE(panel->keys[1]->ActiveSelf());
}

TEST_F(PrisonTest, OpeningCheersSwingsTheDoorOpenFreesANewSkinAndFinishesTheLevel) {
    Prison* prison = Load(1, 12, R"(
        {"prefab": "prefabs/player/PlayerManager"},
        {"prefab": "prefabs/player/Hero", "name": "Hero 0", "transform": {"position": [-4, 0]},
         "fields": {"PlayerController": {"id": 0}, "Rigidbody2D": {"bodyType": "Kinematic"}}},
        {"prefab": "prefabs/player/Hero", "name": "Hero 1", "transform": {"position": [4, 0]},
         "fields": {"PlayerController": {"id": 1}, "Rigidbody2D": {"bodyType": "Kinematic"}}},)");
    ASSERT_TRUE(prison);
    // Skin 12 has to be locked at this point, because an owned skin leaves rescueID at -1.
    ASSERT_FALSE(game::PrefInfo::IsUnlocked(12, 0));
    auto* hero0 = FindComponent<game::PlayerController>("Level/map/Hero 0");
    auto* hero1 = FindComponent<game::PlayerController>("Level/map/Hero 1");
    ASSERT_TRUE(hero0 && hero1);
    ASSERT_TRUE(hero0->isActive && hero1->isActive);
    auto* bars = Find("Level/map/Prison/Bars");
    auto* door = Find("Level/map/Prison/CellDoor");
    prison->OnKey(0);
    // The bars vanish at once, while the door stays visible and turns.
    EXPECT_FALSE(bars->ActiveSelf());
    EXPECT_TRUE(door->ActiveSelf());
    for (int i = 1; i <= 2; ++i) {
        std::string anim = Hostage(i)->CurrentAnimationName();
        EXPECT_EQ(anim.substr(0, 3), "win") << anim;
        // Any of win1 to win5 will do: "win3" gives 3, and a name of another length gives 0 and
        // fails.
        int n = anim.size() == 4 ? anim[3] - '0' : 0;
        EXPECT_TRUE(n >= 1 && n <= 5) << anim;
    }
    // Both heroes stop and cheer.
    EXPECT_FALSE(hero0->isActive);
    EXPECT_FALSE(hero1->isActive);
    EXPECT_FALSE(Map()->isFinished);
    Seconds(0.3);
    // The open door is the one with no local rotation left.
    EXPECT_NEAR(
        engine::Quaternion::Angle(door->transform->LocalRotation(), engine::Quaternion::Identity()),
        0, 0.01);
    EXPECT_EQ(game::LevelInPlay::rescueID, 12);
    EXPECT_TRUE(Map()->isFinished);
    // Opening again does nothing.
    prison->OnActivated();
    EXPECT_TRUE(prison->isTriggered);
}

TEST_F(PrisonTest, AnOwnedSkinIsNotOfferedAgain) {
    // Stored before the load, so the prison finds the skin owned from the start.
    game::PrefInfo::SetUnlocked(7, true, 0);
    Prison* prison = Load(1, 7);
    ASSERT_TRUE(prison);
    prison->OnKey(0);
    Seconds(0.5);
    // -1 means that no skin is offered; the level finishes all the same.
    EXPECT_EQ(game::LevelInPlay::rescueID, -1);
    EXPECT_TRUE(Map()->isFinished);
}

TEST_F(PrisonTest, AKeyTheLockHasNoSlotForIsRefused) {
    Prison* prison = Load(2);
    ASSERT_TRUE(prison);
    // 2 and -1 lie just outside the lock's slots, 0 and 1, one on each side.
    prison->OnKey(2);
    prison->OnKey(-1);
    EXPECT_EQ(prison->requireKey, 2);
    EXPECT_FALSE(prison->isTriggered);
}

} // namespace
