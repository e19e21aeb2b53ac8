/*
 * Tests coloured buttons that extend the ladders of their colour for as long as they are held. A
 * pressed button keeps the collider that pressed it in lastObj, shares its state with the linked
 * buttons and becomes a holder of its ladders, which grow until canTrigger says they can be
 * climbed. The tests send trigger events by hand with bare bodies, except that the dropped crate
 * is reported by physics. The last test loads a level of its own and extends a ladder from a card
 * reader instead.
 */
#include "game/mechanisms/LadderButton.h"
#include "MechanismFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/base/PrefInfo.h"
#include "game/mechanisms/Ladder.h"
#include "game/mechanisms/LeverButton.h"
#include "game/player/OnScreenKeyHandler.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::Ladder;
using game::LadderButton;

// Two linked red buttons and a red ladder over a floor; a blue button and ladder beside them.
class LadderButtonTest : public mechanisms_test::MechanismFixture {
protected:
    void SetUp() override {
        MechanismFixture::SetUp();
        // The red objects set no type and so take the one in their prefabs; only the blue ones
        // override it. The floor reaches from x -20 to 20 with its top at y 0, so all the buttons
        // stand on it.
        ASSERT_TRUE(LoadLevel(R"(
            {"name": "Floor", "tag": "Ground", "layer": "Ground", "transform": {"position": [0, -0.5]},
             "components": [{"type": "BoxCollider2D", "fields": {"size": [40, 1]}}]},
            {"prefab": "prefabs/mechanisms/LadderButton", "name": "Red A", "transform": {"position": [-6, 0]}},
            {"prefab": "prefabs/mechanisms/LadderButton", "name": "Red B", "transform": {"position": [6, 0]}},
            {"prefab": "prefabs/mechanisms/Ladder", "name": "Red Ladder", "transform": {"position": [0, 3]}},
            {"prefab": "prefabs/mechanisms/LadderButton", "name": "Blue", "transform": {"position": [12, 0]},
             "fields": {"LadderButton": {"type": "Blue"}}},
            {"prefab": "prefabs/mechanisms/Ladder", "name": "Blue Ladder", "transform": {"position": [14, 3]},
             "fields": {"Ladder": {"type": "Blue"}}})"));
        Frame();
        a = FindComponent<LadderButton>("Level/map/Red A");
        b = FindComponent<LadderButton>("Level/map/Red B");
        blue = FindComponent<LadderButton>("Level/map/Blue");
        red = FindComponent<Ladder>("Level/map/Red Ladder");
        blueLadder = FindComponent<Ladder>("Level/map/Blue Ladder");
        ASSERT_TRUE(a && b && blue && red && blueLadder);
        hero = Body("Hero 0", "Hero", "Player");
        other = Body("Hero 1", "Hero", "Player");
    }
    // A crate dropped onto a button; physics presses it.
    engine::GameObject* DropBox(const std::string& name, float x) {
        // The crate's lower edge starts at 0.6 - 0.45 = 0.15 above the floor's top, so it falls
        // only a little before it meets the button. It needs the Box tag to count as something
        // that can press.
        auto* go = engine::GameObject::Create(name);
        go->tag = "Box";
        go->layer = engine::Layers::FromName("Box");
        go->transform->SetPosition({x, 0.6f, 0});
        go->AddComponent<engine::Rigidbody2D>();
        go->AddComponent<engine::BoxCollider2D>()->SetSize({0.9f, 0.9f});
        return go;
    }

    LadderButton* a = nullptr;
    LadderButton* b = nullptr;
    LadderButton* blue = nullptr;
    Ladder* red = nullptr;
    Ladder* blueLadder = nullptr;
    engine::BoxCollider2D* hero = nullptr;
    engine::BoxCollider2D* other = nullptr;
};

TEST_F(LadderButtonTest, AButtonFindsTheLaddersAndTheButtonsOfItsColourUnderItsParent) {
    ASSERT_EQ(a->triggerListenners.size(), 1u);
    EXPECT_EQ(a->triggerListenners[0].Get(), red);
    // The list leaves out the button itself: of the two red ones, a holds only b.
    ASSERT_EQ(a->otherButtons.size(), 1u);
    EXPECT_EQ(a->otherButtons[0].Get(), b);
    EXPECT_TRUE(blue->otherButtons.empty());
    EXPECT_EQ(a->main->sprite, a->buttonON);
}

// The button's own flag and sprite change at once; only the hold on the ladder waits, and a
// release in the meantime cancels it. The delay is longer than the 0.05 s here and shorter than
// the 0.2 s after which the linked buttons' test finds the ladder held.
TEST_F(LadderButtonTest, TheFirstPressTakesEffectLateAndAQuickReleaseNeverExtends) {
    a->OnTriggerEnter2D(*hero);
    EXPECT_TRUE(a->isTriggered);
    EXPECT_EQ(a->main->sprite, a->buttonOff);
    Seconds(0.05);
    EXPECT_FALSE(red->IsTriggered()) << "the first press was not delayed";
    a->OnTriggerExit2D(*hero);
    EXPECT_EQ(a->main->sprite, a->buttonON);
    Seconds(0.5);
    EXPECT_FALSE(red->IsTriggered());
    EXPECT_FLOAT_EQ(red->ladderSize.y, red->startHeight);
    // Later presses are not delayed.
    a->OnTriggerEnter2D(*hero);
    // The cancelled press has already used up the delay, so this one reaches the ladder within the
    // call itself.
    EXPECT_TRUE(red->IsTriggered());
}

TEST_F(LadderButtonTest, LinkedButtonsArePressedAndReleasedTogether) {
    b->OnTriggerEnter2D(*hero);
    Seconds(0.2);
    EXPECT_TRUE(a->isTriggered);
    EXPECT_EQ(a->main->sprite, a->buttonOff);
    // Each linked button is a holder in its own right, so the ladder lists two. If a release freed
    // only the button that was left, the other would keep the ladder out.
    EXPECT_EQ(red->triggerObjs.size(), 2u);
    EXPECT_FALSE(blueLadder->IsTriggered());
    Seconds(1);
    EXPECT_TRUE(red->canTrigger);
    b->OnTriggerExit2D(*hero);
    EXPECT_FALSE(a->isTriggered);
    EXPECT_FALSE(b->isTriggered);
    EXPECT_FALSE(red->canTrigger);
    Seconds(1);
    EXPECT_FLOAT_EQ(red->ladderSize.y, red->startHeight);
}

TEST_F(LadderButtonTest, OnlyHeroesAndBoxesPressAndOnlyTheHolderReleases) {
    // The rock is on the Box layer but carries no accepted tag, so the tag decides and not the
    // layer.
    auto* rock = Body("Rock", "Untagged", "Box");
    blue->OnTriggerEnter2D(*rock);
    EXPECT_FALSE(blue->isTriggered);
    blue->OnTriggerEnter2D(*hero);
    blue->OnTriggerEnter2D(*other); // a second one on a pressed button changes nothing
    EXPECT_EQ(blue->lastObj.Get(), hero);
    // This is long enough for the ladder to grow out, so a wrong release by the second hero would
    // show in canTrigger at once.
    Seconds(1.5);
    blue->OnTriggerExit2D(*other);
    EXPECT_TRUE(blue->isTriggered);
    EXPECT_TRUE(blueLadder->canTrigger);
    blue->OnTriggerExit2D(*hero);
    EXPECT_FALSE(blue->isTriggered);
    EXPECT_FALSE(blueLadder->canTrigger);
}

TEST_F(LadderButtonTest, AReleaseWhileTheControlsAreOffIsIgnored) {
    auto* keys = engine::GameObject::Create("Controls")->AddComponent<game::OnScreenKeyHandler>();
    Frame();
    blue->OnTriggerEnter2D(*hero);
    Seconds(1.5);
    keys->isActive = false;
    // An exit that arrives while the controls are off is dropped, so the test sends it again once
    // they are back on.
    blue->OnTriggerExit2D(*hero);
    EXPECT_TRUE(blue->isTriggered);
    EXPECT_TRUE(blueLadder->canTrigger);
    keys->isActive = true;
    blue->OnTriggerExit2D(*hero);
    EXPECT_FALSE(blue->isTriggered);
}

TEST_F(LadderButtonTest, ABoxLeftOnTheButtonHoldsTheLadderAndTakesOverFromALeavingHero) {
    // Physics: a real box dropped onto the button while a hero already holds it.
    blue->OnTriggerEnter2D(*hero);
    DropBox("Crate", 12);
    // The crate lands on a button that already has a holder, so it is not recorded and lastObj
    // stays the hero.
    Seconds(1.5);
    EXPECT_EQ(blue->lastObj.Get(), hero);
    blue->OnTriggerExit2D(*hero);
    // The re-armed button picks the crate up as its new holder.
    Seconds(0.2);
    EXPECT_TRUE(blue->isTriggered);
    ASSERT_TRUE(blue->lastObj);
    EXPECT_EQ(blue->lastObj->gameObject->name, "Crate");
    Seconds(1.5);
    EXPECT_TRUE(blueLadder->canTrigger);
}

TEST_F(LadderButtonTest, ACardReaderOfTheLaddersColourExtendsItForGood) {
    // Loading a level here replaces the one from SetUp, so the fixture's pointers into that level
    // must not be used below.
    ASSERT_TRUE(LoadLevel(R"(
        {"name": "Floor", "tag": "Ground", "layer": "Ground", "transform": {"position": [0, -0.5]},
         "components": [{"type": "BoxCollider2D", "fields": {"size": [40, 1]}}]},
        {"prefab": "prefabs/mechanisms/CardDoor", "name": "Card", "transform": {"position": [-3, 0]},
         "fields": {"CardDoor": {"color": "Green"}}},
        {"prefab": "prefabs/mechanisms/LeverButton", "name": "Reader", "transform": {"position": [2, 0]},
         "fields": {"LeverButton": {"type": "Green"}}},
        {"prefab": "prefabs/mechanisms/Ladder", "name": "Ladder", "transform": {"position": [5, 3]},
         "fields": {"Ladder": {"type": "Green"}}})"));
    Frame();
    auto* reader = FindComponent<game::LeverButton>("Level/map/Reader");
    auto* ladder = FindComponent<Ladder>("Level/map/Ladder");
    auto* walker = Body("Hero 0", "Hero", "Player"); // the scene's bodies went with it
    // The card is reported to the map directly, with no hero walking up to it, and before the
    // reader is touched.
    Map()->CollectedCardDoor(nullptr);
    reader->OnTriggerEnter2D(*walker);
    Seconds(1.5);
    EXPECT_TRUE(ladder->canTrigger);
    // The ladder hangs at y 3 over a floor at y 0, so it ends about 3 long, short of that by the
    // stop distance at most, with a little tolerance.
    EXPECT_NEAR(ladder->ladderSize.y, 3, ladder->stopDistance + 0.1f);
}

} // namespace
