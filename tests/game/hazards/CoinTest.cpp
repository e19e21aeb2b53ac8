/*
 * Checks what happens when a coin is touched: it disappears, the level's count goes up once, and a
 * pop-up shows the amount. Apart from the first test, which inspects the prefab's setup, the tests
 * call OnTriggerEnter2D by hand with bodies made by the fixture, so no physics step is needed to
 * bring about a pickup. Load must run first, as it sets the coin, controller and pop-up pointers
 * that the tests read.
 */
#include "game/hazards/Coin.h"

#include "../mechanisms/MechanismFixture.h"
#include "engine/content/PrefabInstantiate.h"
#include "engine/content/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/WorldText.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelManager.h"
#include "game/fx/CoinSparkEffect.h"
#include "game/fx/EffectManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace game;

// A level holding one shipped coin, the level director that counts coins and the effect pool
// that shows what a coin pays.
class CoinTest : public mechanisms_test::MechanismFixture {
protected:
    Coin* coin = nullptr;
    GameController* controller = nullptr;
    CoinSparkEffect* popUp = nullptr;

    // Without a director, controller stays null, so a test that passes false must not read it.
    void Load(bool withDirector = true) {
        ASSERT_TRUE(LoadLevel(R"({"prefab": "prefabs/hazards/Coin", "name": "Coin"})"));
        if (withDirector) {
            auto* root = engine::GameObject::Create("GameController");
            // The root stays inactive until levelManager is assigned, so the director is not
            // active while half wired.
            root->SetActive(false);
            controller = root->AddComponent<GameController>();
            controller->levelManager = engine::GameObject::Create("LevelManager", root->transform)
                                           ->AddComponent<LevelManager>();
            root->SetActive(true);
        }
        engine::GameObject* fx =
            engine::Instantiate(engine::Resources::LoadPrefab("prefabs/fx/EffectManager"));
        ASSERT_NE(fx, nullptr);
        Frame();
        coin = FindComponent<Coin>("Level/map/Coin");
        ASSERT_NE(coin, nullptr);
        // The pool's one free pop-up is the one the coin will show.
        popUp = dynamic_cast<CoinSparkEffect*>(
            fx->GetComponent<EffectManager>()->Get(EffectManager::AmountPopUp));
        ASSERT_NE(popUp, nullptr);
    }
};

TEST_F(CoinTest, TheShippedCoinIsAHeroTriggerWithItsSounds) {
    Load();
    auto* area = coin->GetComponent<engine::Collider2D>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->IsTrigger());
    EXPECT_EQ(coin->gameObject->layer, engine::Layers::FromName("Coin"));
    // An empty list would let the loop below pass without checking a clip, so it has to fail here.
    ASSERT_FALSE(coin->sfxs.empty());
    for (const auto& clip : coin->sfxs)
        EXPECT_TRUE(clip);
}

// The three calls come with no frame between them, as when several colliders touch the coin in one
// step. The coin is already inactive after the first call, yet the other two still reach it and
// must add nothing.
TEST_F(CoinTest, EveryColliderOfBothHeroesInOneStepCountsTheCoinOnce) {
    struct Case {
        bool replay;
        // Only the amount shown depends on replay; currentEarnedCoin goes up by 1 in both rows.
        const char* shown;
    } cases[] = {{false, "+100"}, {true, "+1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Load();
        // Set after Load, because each Load creates a new controller.
        controller->isReplayLevel = c.replay;
        controller->currentEarnedCoin = 0;
        auto* body = Body("Hero 0", "Hero", "Player");
        auto* feet = Body("Feet", "Hero", "Player");
        auto* other = Body("Hero 1", "Hero", "Player");
        coin->OnTriggerEnter2D(*body);
        coin->OnTriggerEnter2D(*feet);
        coin->OnTriggerEnter2D(*other);
        EXPECT_EQ(controller->currentEarnedCoin, 1);
        EXPECT_FALSE(coin->gameObject->ActiveSelf());
        EXPECT_TRUE(popUp->IsUsing());
        ASSERT_TRUE(popUp->text);
        EXPECT_EQ(popUp->text->text, c.shown);
        EXPECT_EQ(popUp->transform->Position(), coin->transform->Position());
    }
}

TEST_F(CoinTest, OnlyAHeroTakesACoin) {
    Load();
    auto* box = Body("Box", "Box", "Default");
    coin->OnTriggerEnter2D(*box);
    EXPECT_TRUE(coin->gameObject->ActiveSelf());
    EXPECT_EQ(controller->currentEarnedCoin, 0);
    EXPECT_FALSE(popUp->IsUsing());
}

TEST_F(CoinTest, WithoutALevelDirectorACoinIsTakenAndLogged) {
    Load(false);
    // Capture starts after Load, so messages from building the level cannot satisfy the search
    // below.
    engine::Log::BeginCapture();
    coin->OnTriggerEnter2D(*Body("Hero 0", "Hero", "Player"));
    std::string log = engine::Log::EndCapture();
    EXPECT_FALSE(coin->gameObject->ActiveSelf());
    EXPECT_NE(log.find("no level to count it"), std::string::npos) << log;
}

} // namespace
