/*
 * Checks a gift box alone and in the real game, calling OnTriggerEnter2D directly instead of
 * moving bodies into it. A hero's entry sends GiftBoxOpened: in the bare level the test hears it
 * and counts the offers, while in the main scene SpecialGiftPanel opens and stops time. The box
 * stays active in both, because taking it away is left to the offer.
 */
#include "game/hazards/GiftBox.h"

#include "../MainSceneFixture.h"
#include "../mechanisms/MechanismFixture.h"
#include "engine/content/PrefabInstantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/EventChannel.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/base/GameEvents.h"
#include "game/flow/Controller.h"
#include "game/flow/LevelManager.h"
#include "game/level/LevelMap.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/SpecialGiftPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace game;

class GiftBoxTest : public mechanisms_test::MechanismFixture {
protected:
    // `fields` is spliced in after the name, so it must start with a comma; left empty, the prefab
    // keeps its own values.
    GiftBox* Load(const std::string& fields = "") {
        EXPECT_TRUE(
            LoadLevel(R"({"prefab": "prefabs/hazards/GiftBox", "name": "Gift")" + fields + "}"));
        Frame();
        return FindComponent<GiftBox>("Level/map/Gift");
    }
};

TEST_F(GiftBoxTest, EachEntryOpensTheOfferAgainButOneStepOpensItOnce) {
    GiftBox* box = Load(R"(, "fields": {"GiftBox": {"type": "Heart"}})");
    ASSERT_NE(box, nullptr);
    std::vector<GiftBoxOpened> opened;
    engine::EventChannel<GiftBoxOpened>::Subscribe(
        [&](const GiftBoxOpened& e) {
            // Even a const event lets its listener set this, which is how the sender learns that
            // someone took the offer.
            e.heard = true;
            opened.push_back(e);
        },
        box->gameObject);
    auto* hero = Body("Hero 0", "Hero", "Player");
    // No frame runs between these four entries, so they fall in one step and give a single offer,
    // made by the first.
    box->OnTriggerEnter2D(*hero);
    box->OnTriggerEnter2D(*Body("Feet", "Hero", "Player"));
    box->OnTriggerEnter2D(*Body("Hero 1", "Hero", "Player"));
    box->OnTriggerEnter2D(*Body("Crate", "Box", "Default"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].box, box->gameObject);
    EXPECT_EQ(opened[0].type, GiftType::Heart);
    EXPECT_TRUE(box->gameObject->ActiveSelf()) << "the offer decides when the box goes";
    Seconds(0.1); // later steps
    box->OnTriggerEnter2D(*hero);
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(GiftBoxTest, AnUnknownGiftIsLoggedAndOffersCoins) {
    engine::Log::BeginCapture();
    GiftBox* box = Load(R"(, "fields": {"GiftBox": {"type": 9}})");
    // Ended before the assertions, so a failing one cannot leave the capture open.
    std::string log = engine::Log::EndCapture();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->type, GiftType::Coin);
    EXPECT_NE(log.find("no gift of type 9"), std::string::npos) << log;
}

// In the shipped main scene a gift box opens the gift offer over the level.
class GiftBoxInLevelTest : public game_test::MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        game_test::RegisterGameComponents();
    }
    void TearDown() override {
        // The offer sets the time scale to 0, which is global and would otherwise carry over into
        // the next test.
        engine::Time::SetTimeScale(1);
        MainSceneFixture::TearDown();
    }
};

TEST_F(GiftBoxInLevelTest, TheGiftOfferOpensOverTheLevelWithTimeStoppedAndTheBoxStays) {
    Boot();
    Controller::Instance->PlayChallenge(1, GameMode::Block);
    // Gives the level time to come up, since the box needs its map as a parent.
    Seconds(1.5);
    LevelMap* map = LevelManager::Instance->selectedLevelMap.Get();
    ASSERT_NE(map, nullptr);
    auto* go = engine::Instantiate(engine::Resources::LoadPrefab("prefabs/hazards/GiftBox"),
                                   map->transform);
    Frame();
    // The tag and a collider are all that the box needs of a hero here; no PlayerController is
    // involved.
    auto* hero = engine::GameObject::Create("Hero");
    hero->tag = "Hero";
    go->GetComponent<GiftBox>()->OnTriggerEnter2D(*hero->AddComponent<engine::BoxCollider2D>());
    Seconds(0.5);
    SpecialGiftPanel* gift = SpecialGiftPanel::Instance.Get();
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(gift->IsShown());
    // No type was set, so this is the gift that the prefab itself carries.
    EXPECT_EQ(gift->last, int(GiftType::Coin));
    EXPECT_EQ(gift->giftBox.Get(), go);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_FALSE(MessagePanel::Instance->IsShown());
    EXPECT_TRUE(go->ActiveSelf());
}

} // namespace
