/*
 * Tests a door that offers its own hero a hiding place through the on-screen controls and switches
 * that hero between hidden and visible. SetUp puts hero 0 at a door of type 0 with hero 1 out of
 * reach, adds the controls and runs a few frames so that physics brings door and hero together.
 * The door then keeps the hero in player and stands in the controls' triggerRemotes under that
 * hero's id. Calling CallTriggerEvent once hides the hero, and calling it again brings the hero
 * out.
 */
#include "game/mechanisms/HideDoor.h"

#include "MechanismFixture.h"
#include "engine/physics/Collider2D.h"
#include "game/base/PrefInfo.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

namespace {

using game::HideDoor;
using game::PlayerController;

// Hero 0 standing on the floor inside its hiding place, to one side of the door's middle;
// hero 1 a step away.
class HideDoorTest : public mechanisms_test::MechanismFixture {
protected:
    void SetUp() override {
        MechanismFixture::SetUp();
        ASSERT_TRUE(LoadLevel(R"(
            {"name": "Floor", "tag": "Ground", "layer": "Ground", "transform": {"position": [0, -0.5]},
             "components": [{"type": "BoxCollider2D", "fields": {"size": [20, 1]}}]},
            {"prefab": "prefabs/mechanisms/HideDoor", "name": "Hide", "transform": {"position": [2, 0]},
             "fields": {"HideDoor": {"type": 0}}},
            {"prefab": "prefabs/player/Hero", "name": "Hero 0", "transform": {"position": [2.3, 0.05]},
             "fields": {"PlayerController": {"id": 0}}},
            {"prefab": "prefabs/player/Hero", "name": "Hero 1", "transform": {"position": [0.8, 0.05]},
             "fields": {"PlayerController": {"id": 1}}})"));
        // The controls must exist before the frames below run, since the door enters itself in
        // their triggerRemotes during those frames.
        keys = engine::GameObject::Create("Controls")->AddComponent<game::OnScreenKeyHandler>();
        Frames(3);
        door = FindComponent<HideDoor>("Level/map/Hide");
        hero0 = FindComponent<PlayerController>("Level/map/Hero 0");
        hero1 = FindComponent<PlayerController>("Level/map/Hero 1");
        ASSERT_TRUE(door && hero0 && hero1);
    }

    game::OnScreenKeyHandler* keys = nullptr;
    HideDoor* door = nullptr;
    PlayerController* hero0 = nullptr;
    PlayerController* hero1 = nullptr;
};

TEST_F(HideDoorTest, OnlyItsOwnHeroIsOfferedToHideThere) {
    EXPECT_FALSE(door->eyeObj->ActiveSelf());
    EXPECT_EQ(door->player.Get(), hero0);
    // The cast yields the door's address as an ITriggerRemote, which can differ from its address
    // as a HideDoor.
    EXPECT_EQ(keys->triggerRemotes[0].Get(), static_cast<game::ITriggerRemote*>(door));
    EXPECT_FALSE(keys->triggerRemotes[1]);
    EXPECT_TRUE(keys->isOnTut);
    EXPECT_EQ(door->GetRemoteSprite(), door->onSprite);
}

TEST_F(HideDoorTest, HidingTheHeroVanishesBehindItsEyesAndComesOutAtTheDoor) {
    door->CallTriggerEvent();
    EXPECT_TRUE(door->isHide);
    EXPECT_FALSE(door->IsTriggered());
    EXPECT_EQ(game::PrefInfo::kHideDoorTut.Get(), 1);
    EXPECT_FALSE(hero0->gameObject->ActiveSelf());
    EXPECT_TRUE(door->eyeObj->ActiveSelf());
    EXPECT_EQ(door->GetRemoteSprite(), door->offSprite);
    // Out of sight does not count as leaving the door.
    Seconds(0.5);
    EXPECT_EQ(door->player.Get(), hero0);
    EXPECT_TRUE(keys->triggerRemotes[0]);

    door->CallTriggerEvent();
    EXPECT_FALSE(door->isHide);
    EXPECT_TRUE(hero0->gameObject->ActiveSelf());
    EXPECT_FALSE(door->eyeObj->ActiveSelf());
    Frames(2);
    // The hero went in at x 2.3 and comes out at the door's own x of 2.
    EXPECT_NEAR(hero0->transform->Position().x, 2, 1e-4);
    EXPECT_EQ(door->player.Get(), hero0);
}

TEST_F(HideDoorTest, WalkingAwayWithdrawsTheOffer) {
    // At x 6 the hero is four units from the door; the frames that follow let physics report that
    // it has left.
    hero0->transform->SetPosition({6, 0.05f, 0});
    Frames(3);
    EXPECT_FALSE(door->player);
    EXPECT_FALSE(keys->triggerRemotes[0]);
}

} // namespace
