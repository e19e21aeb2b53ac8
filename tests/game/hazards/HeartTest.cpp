/*
 * Covers the two kinds of heart: the free one, taken at a touch and remembered in kFreeHeart, and
 * the paid one, which first asks for an ad and is collected only if that ad earned. In the bare
 * level the tests hear HeartAdAsked and HeartCollected themselves and decide when and how the ad
 * answers. In the main scene the game's own listeners handle both, and the tests watch the heart
 * count rise once the hearts have flown to the HUD.
 */
#include "game/hazards/Heart.h"

#include "../MainSceneFixture.h"
#include "../mechanisms/MechanismFixture.h"
#include "engine/content/PrefabInstantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/EventChannel.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/WorldText.h"
#include "game/base/GameEvents.h"
#include "game/base/PrefInfo.h"
#include "game/economy/HeartManager.h"
#include "game/flow/Controller.h"
#include "game/flow/LevelManager.h"
#include "game/fx/FlyEffect.h"
#include "game/level/LevelMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace game;

// One shipped heart in a bare level, with the ad hub stood in for by the test.
class HeartTest : public mechanisms_test::MechanismFixture {
protected:
    // The object is called H whichever prefab is loaded, so one path finds both kinds.
    Heart* Load(const char* prefab) {
        bool loaded = LoadLevel(std::string(R"({"prefab": "prefabs/hazards/)") + prefab +
                                R"(", "name": "H"})");
        EXPECT_TRUE(loaded);
        Frame();
        return FindComponent<Heart>("Level/map/H");
    }
};

TEST_F(HeartTest, ItsLabelShowsTheStoredBonusAndNonsenseFallsBackToTheDefault) {
    struct Case {
        int stored;
        const char* label;
    } cases[] = {{3, "+3"}, {5, "+5"}, {0, "+3"}, {-4, "+3"}};
    for (const Case& c : cases) {
        // Stored before the load, so the heart finds the value when it sets its label. Zero and
        // negative bonuses both show as +3.
        PrefInfo::Set_BonusHeart(c.stored);
        Heart* heart = Load("Heart");
        ASSERT_NE(heart, nullptr);
        ASSERT_TRUE(heart->bonusHeartText);
        EXPECT_EQ(heart->bonusHeartText->text, c.label) << c.stored;
    }
}

TEST_F(HeartTest, TheFreeHeartIsTakenOnceAndNeverShownAgainOnThisDevice) {
    int collected = 0;
    Heart* heart = Load("FreeHeart");
    ASSERT_NE(heart, nullptr);
    engine::EventChannel<HeartCollected>::Subscribe(
        [&](const HeartCollected& e) {
            ++collected;
            EXPECT_FALSE(e.paid);
        },
        heart->gameObject);
    // The first entry collects and hides the heart; the other two come before any frame has run
    // and must not count again.
    heart->OnTriggerEnter2D(*Body("Hero 0", "Hero", "Player"));
    heart->OnTriggerEnter2D(*Body("Feet", "Hero", "Player"));
    heart->OnTriggerEnter2D(*Body("Hero 1", "Hero", "Player"));
    EXPECT_EQ(collected, 1);
    EXPECT_FALSE(heart->gameObject->ActiveSelf());
    EXPECT_EQ(PrefInfo::kFreeHeart.Get(), 1);

    // Another level (or another play): free hearts stay hidden, paid ones still show.
    ASSERT_TRUE(LoadLevel(R"({"prefab": "prefabs/hazards/FreeHeart", "name": "Free"},
                             {"prefab": "prefabs/hazards/Heart", "name": "Paid"})"));
    Frame();
    // Both hearts load with the flag set, which shows that it hides only the free kind.
    EXPECT_FALSE(Find("Level/map/Free")->ActiveSelf());
    EXPECT_TRUE(Find("Level/map/Paid")->ActiveSelf());
}

TEST_F(HeartTest, APaidHeartAsksOnceAtATimeAndGoesOnlyWhenTheAdEarned) {
    Heart* heart = Load("Heart");
    ASSERT_NE(heart, nullptr);
    int asked = 0, collected = 0;
    // Kept outside the listener so that the test can answer later, after the touch has returned,
    // as a real ad would.
    std::function<void(bool)> answer;
    engine::EventChannel<HeartAdAsked>::Subscribe(
        [&](const HeartAdAsked& e) {
            ++asked;
            e.heard = true;
            answer = e.answer;
        },
        heart->gameObject);
    engine::EventChannel<HeartCollected>::Subscribe(
        [&](const HeartCollected& e) {
            ++collected;
            EXPECT_TRUE(e.paid);
        },
        heart->gameObject);
    auto* hero = Body("Hero 0", "Hero", "Player");
    heart->OnTriggerEnter2D(*hero);
    // The first ask is still open, so another hero's touch does not start a second one.
    heart->OnTriggerEnter2D(*Body("Hero 1", "Hero", "Player"));
    EXPECT_EQ(asked, 1);
    // A refusal closes the ask but leaves the heart in place, so the next entry may ask again.
    answer(false); // closed early
    EXPECT_TRUE(heart->gameObject->ActiveSelf());
    EXPECT_EQ(collected, 0);

    // An ad that never answers (no connection) keeps the heart only while the hero stays.
    heart->OnTriggerEnter2D(*hero);
    EXPECT_EQ(asked, 2);
    // Entering again without leaving adds no ask while the last one is unanswered.
    heart->OnTriggerEnter2D(*hero);
    EXPECT_EQ(asked, 2);
    // Leaving drops the unanswered ask; without this, an ad that never answers would block the
    // heart for good.
    heart->OnTriggerExit2D(*hero);
    heart->OnTriggerEnter2D(*hero);
    EXPECT_EQ(asked, 3);
    // Each ask replaced the stored function, so this answers the third one.
    answer(true);
    answer(true); // an answer that comes twice pays once
    EXPECT_EQ(collected, 1);
    EXPECT_FALSE(heart->gameObject->ActiveSelf());
    // Paid hearts leave the flag alone, so they can show again in later levels.
    EXPECT_EQ(PrefInfo::kFreeHeart.Get(), 0);
}

// The shipped main scene playing Block level 1, every level type registered.
class HeartInLevelTest : public game_test::MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        game_test::RegisterGameComponents();
    }
    // Block level 1 in play, with a heart of `prefab` placed in it.
    Heart* Play(const char* prefab) {
        Boot();
        // A fatal failure inside Boot only returns from Boot, so it has to be checked here before
        // the controller is used.
        if (HasFatalFailure()) return nullptr;
        Controller::Instance->PlayChallenge(1, GameMode::Block);
        Seconds(1.5);
        LevelMap* map = LevelManager::Instance->selectedLevelMap.Get();
        // ASSERT macros need a void function, so the check is an EXPECT followed by an explicit
        // return.
        EXPECT_NE(map, nullptr);
        if (!map) return nullptr;
        auto* go = engine::Instantiate(
            engine::Resources::LoadPrefab(std::string("prefabs/hazards/") + prefab),
            map->transform);
        Frame();
        return go ? go->GetComponent<Heart>() : nullptr;
    }
    engine::BoxCollider2D* Hero() {
        auto* go = engine::GameObject::Create("Hero");
        go->tag = "Hero";
        return go->AddComponent<engine::BoxCollider2D>();
    }
    static int Hearts() { return HeartManager::Instance->GetHeart(); }
};

TEST_F(HeartInLevelTest, TheHeartsFlyToTheHudAndAreAddedWhenTheFirstLands) {
    Heart* heart = Play("FreeHeart");
    ASSERT_NE(heart, nullptr);
    int before = Hearts();
    heart->OnTriggerEnter2D(*Hero());
    Frame();
    // The heart is already taken at this point, but the count waits for the flight.
    EXPECT_EQ(Hearts(), before) << "added only when a heart lands on the HUD";
    EXPECT_GE(FlyEffect::Instance->Flying(), 1);
    Seconds(3);
    // Three is the default bonus, as no other value is stored here.
    EXPECT_EQ(Hearts(), before + 3);
    EXPECT_EQ(Count("HEARTCOLLECT_001"), 1);
    EXPECT_EQ(Count("REWARDAD_HEARTCOLLECT"), 0);
}

TEST_F(HeartInLevelTest, APaidHeartGoesStraightToARewardedAd) {
    Heart* heart = Play("Heart");
    ASSERT_NE(heart, nullptr);
    int before = Hearts();
    auto* hero = Hero();
    heart->OnTriggerEnter2D(*hero);
    Seconds(1);
    // The cast is unchecked and holds only as long as the ad service is the simulated network.
    auto& network = static_cast<engine::SimulatedAdNetwork&>(engine::Services::Ads());
    EXPECT_TRUE(network.IsShowing());
    EXPECT_TRUE(heart->gameObject->ActiveSelf());
    // Long enough for both the ad and the flight after it, so the count is final when it is read.
    Seconds(15); // watched to its end, then the hearts fly
    EXPECT_FALSE(heart->gameObject->ActiveSelf());
    EXPECT_EQ(Hearts(), before + 3);
    EXPECT_EQ(Count("REWARDAD_HEARTCOLLECT"), 1);
    EXPECT_EQ(Count("HEARTCOLLECT_001"), 1);
    EXPECT_EQ(PrefInfo::kFreeHeart.Get(), 0);
}

} // namespace
