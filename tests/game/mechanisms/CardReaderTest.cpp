/*
 * Checks the chain from a key card to a reader to the ladders of the reader's colour. Contacts are
 * made by calling OnTriggerEnter2D directly, so each test fixes their exact order without relying
 * on physics. Picking a card up sets isCollectedCard on the map, and a reader that is pressed
 * spends it and drives its listeners. That one flag is shared by both readers, which is why the
 * order of pickups and presses decides every outcome here.
 */
#include "MechanismFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/base/PrefInfo.h"
#include "game/mechanisms/CardDoor.h"
#include "game/mechanisms/Ladder.h"
#include "game/mechanisms/LeverButton.h"
#include "game/player/CameraShake.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::CardDoor;
using game::Ladder;
using game::LeverButton;

// One key card and two readers of different colours, each with a ladder of its own colour;
// a ladder of a third colour that no reader drives.
class CardReaderTest : public mechanisms_test::MechanismFixture {
protected:
    void SetUp() override {
        MechanismFixture::SetUp();
        // The ladders get a speed of 40 so that they finish growing within the 0.6 seconds that
        // Climbable waits.
        ASSERT_TRUE(LoadLevel(R"(
            {"prefab": "prefabs/mechanisms/CardDoor", "name": "Card",
             "transform": {"position": [-3, 0]}, "fields": {"CardDoor": {"color": "Green"}}},
            {"prefab": "prefabs/mechanisms/LeverButton", "name": "Red Reader",
             "transform": {"position": [2, 0]}, "fields": {"LeverButton": {"type": "Red"}}},
            {"prefab": "prefabs/mechanisms/LeverButton", "name": "Green Reader",
             "transform": {"position": [5, 1]}, "fields": {"LeverButton": {"type": "Green"}}},
            {"prefab": "prefabs/mechanisms/Ladder", "name": "Red Ladder",
             "fields": {"Ladder": {"type": "Red", "speed": 40}}},
            {"prefab": "prefabs/mechanisms/Ladder", "name": "Green Ladder",
             "fields": {"Ladder": {"type": "Green", "speed": 40}}},
            {"prefab": "prefabs/mechanisms/Ladder", "name": "Blue Ladder",
             "fields": {"Ladder": {"type": "Blue", "speed": 40}}})"));
        Frame();
        card = FindComponent<CardDoor>("Level/map/Card");
        red = FindComponent<LeverButton>("Level/map/Red Reader");
        green = FindComponent<LeverButton>("Level/map/Green Reader");
        // A failed assertion in SetUp makes gtest skip the test body, so the tests use these
        // pointers without checking them again.
        ASSERT_TRUE(card && red && green);
        hero = Body("Hero 0", "Hero", "Player");
        box = Body("Box", "Box", "Box");
    }
    // Climbable once it has had the time to grow out.
    bool Climbable(const std::string& ladder) {
        // Each call moves the game on by 0.6 seconds, timers included. The wait also gives weight
        // to a false result: the ladder had time to grow and did not.
        Seconds(0.6);
        return FindComponent<Ladder>("Level/map/" + ladder)->canTrigger;
    }

    CardDoor* card = nullptr;
    LeverButton* red = nullptr;
    LeverButton* green = nullptr;
    engine::BoxCollider2D* hero = nullptr;
    engine::BoxCollider2D* box = nullptr;
};

TEST_F(CardReaderTest, TheCardPointsAtTheReaderOfItsColour) {
    // The card is green, so it must aim at the green reader at (5, 1) and not at the nearer red
    // one at (2, 0).
    EXPECT_EQ(card->target.x, 5);
    EXPECT_EQ(card->target.y, 1);
    // Readers find their ladders by colour as well: the red one has a single listener, with the
    // green and blue ladders left out.
    ASSERT_EQ(red->triggerListenners.size(), 1u);
    EXPECT_EQ(red->triggerListenners[0].Get(), FindComponent<Ladder>("Level/map/Red Ladder"));
}

TEST_F(CardReaderTest, WithCameraLessonsOnPickingTheCardUpFliesTheCameraToItsReader) {
    auto* rig = engine::GameObject::Create("Rig")->AddComponent<game::CameraShake>();
    Frame();
    game::PrefInfo::Set_MoveCam(0);
    auto* feet = Body("Hero 0 feet", "Hero", "Player");
    card->OnTriggerEnter2D(*feet);
    EXPECT_FALSE(rig->isShowTut);

    // A card that was collected ignores further contacts, so the flag is cleared to let the same
    // card be picked up a second time.
    card->collected = false;
    game::PrefInfo::Set_MoveCam(1);
    card->OnTriggerEnter2D(*hero);
    EXPECT_TRUE(rig->isShowTut);
    Seconds(rig->timeMove + 0.05);
    EXPECT_NEAR(rig->transform->Position().x, 5, 0.01);
    EXPECT_NEAR(rig->transform->Position().y, 1, 0.01);
}

TEST_F(CardReaderTest, AReaderIgnoresEveryContactWhileNoCardIsCarriedAndCanStillBeUsedLater) {
    // A press without a card must leave no mark. Were isTriggered set here, the press with a card
    // below would be ignored, because a pressed reader stays pressed.
    red->OnTriggerEnter2D(*hero);
    EXPECT_FALSE(red->isTriggered);
    EXPECT_FALSE(Climbable("Red Ladder"));
    card->OnTriggerEnter2D(*hero);
    EXPECT_TRUE(Map()->isCollectedCard);
    red->OnTriggerEnter2D(*hero);
    EXPECT_TRUE(red->isTriggered);
    EXPECT_TRUE(Climbable("Red Ladder"));
}

TEST_F(CardReaderTest, TwoReadersOneCardTheFirstPressedUsesItAndTheOtherWaitsForAnotherCard) {
    card->OnTriggerEnter2D(*hero);
    EXPECT_FALSE(card->gameObject->ActiveSelf());
    // A box works a reader as a hero does, whatever the reader's colour.
    red->OnTriggerEnter2D(*box);
    EXPECT_TRUE(Climbable("Red Ladder"));
    // The press spent the card, so the green reader finds none although the hero touches it.
    EXPECT_FALSE(Map()->isCollectedCard);
    green->OnTriggerEnter2D(*hero);
    EXPECT_FALSE(green->isTriggered);
    EXPECT_FALSE(Climbable("Green Ladder"));
    EXPECT_FALSE(Climbable("Blue Ladder"));
    // Another card: now the second one works.
    Map()->CollectedCardDoor(nullptr);
    green->OnTriggerEnter2D(*hero);
    EXPECT_TRUE(Climbable("Green Ladder"));
    EXPECT_FALSE(Climbable("Blue Ladder"));
}

TEST_F(CardReaderTest, APressedReaderStaysPressedShowsItsLookAndItsFlashEndsOnTime) {
    auto* pad = FindComponent<engine::SpriteRenderer>("Level/map/Red Reader/Pad");
    auto* effect = Find("Level/map/Red Reader/Effect");
    auto upLook = pad->sprite;
    card->OnTriggerEnter2D(*hero);
    red->OnTriggerEnter2D(*hero);
    EXPECT_NE(pad->sprite, upLook);
    EXPECT_EQ(pad->sprite, red->buttonSprites[0]);
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_EQ(red->lastObj.Get(), hero);
    Seconds(red->timeShowEffect + 0.1);
    EXPECT_FALSE(effect->ActiveSelf());
    // Never released: a second card and another press change nothing.
    Map()->CollectedCardDoor(nullptr);
    red->OnTriggerEnter2D(*box);
    // The card is still held: a reader that is already pressed does not spend another one.
    EXPECT_TRUE(Map()->isCollectedCard);
    EXPECT_TRUE(Climbable("Red Ladder"));
}

TEST_F(CardReaderTest, OnlyHeroesAndBoxesPressAReaderAndOnlyHeroesPickACardUp) {
    auto* rock = Body("Rock", "Untagged", "Box");
    auto* crate = Body("Crate", "Box", "Box");
    card->OnTriggerEnter2D(*crate);
    EXPECT_TRUE(card->gameObject->ActiveSelf());
    EXPECT_FALSE(Map()->isCollectedCard);
    card->OnTriggerEnter2D(*hero);
    // A card is held by now, so only the rock's tag can keep the reader from working. The crate,
    // which differs from it in the tag, shows the opposite limit above: it works readers but picks
    // up no cards.
    red->OnTriggerEnter2D(*rock);
    EXPECT_FALSE(red->isTriggered);
    EXPECT_TRUE(Map()->isCollectedCard);
}

TEST_F(CardReaderTest, ACardTouchedByTwoCollidersInOneStepIsTakenOnce) {
    auto* feet = Body("Hero 0 feet", "Hero", "Player");
    // The reader spends the card between the two contacts, so the map's flag is already false when
    // the second one arrives. Only the card's own collected flag can tell that it was taken
    // before.
    card->OnTriggerEnter2D(*hero);
    red->OnTriggerEnter2D(*hero);  // the card is used at once
    card->OnTriggerEnter2D(*feet); // the same step's second contact
    EXPECT_TRUE(card->collected);
    EXPECT_FALSE(Map()->isCollectedCard) << "the second contact handed out a second card";
    green->OnTriggerEnter2D(*hero);
    EXPECT_FALSE(green->isTriggered);
}

} // namespace
