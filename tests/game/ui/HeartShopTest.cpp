#include "../MainSceneFixture.h"
#include "engine/content/PrefabInstantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/EventChannel.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/base/GameEvents.h"
#include "game/base/LevelInPlay.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinPanel.h"
#include "game/economy/HeartManager.h"
#include "game/ui/CoinShopPanel.h"
#include "game/ui/HeartPanel.h"
#include "game/ui/ResultPanelFail.h"
#include "game/ui/UINotEnoughCoins.h"

#include <string>

using namespace game;
using engine::Prefs;

namespace {

// The shipped main scene on the home screen, with the heart and coin shops as the content
// builds them and the simulated ad network.
class HeartShopTest : public game_test::MainSceneFixture {
protected:
    void TearDown() override {
        LevelInPlay::Reset();
        MainSceneFixture::TearDown();
    }
    void Boot(int hearts, int coins) {
        Prefs::SetInt("Heart", hearts);
        Prefs::SetInt("Coin", coins);
        MainSceneFixture::Boot();
    }
    std::string TextOf(const std::string& path) const {
        auto* t = FindComponent<engine::Text>(path);
        return t ? t->GetText() : "<missing " + path + ">";
    }
    void Press(const std::string& path) {
        auto* button = FindComponent<engine::Button>(path);
        ASSERT_NE(button, nullptr) << path;
        button->Press();
        Frame();
    }
    // A rewarded ad asked for now, watched to its end.
    void WatchAd() { Seconds(12); }

    static constexpr const char* kHeart = "Canvas/Panels/HeartPanel";
};

TEST_F(HeartShopTest, ShowsTheOffersBelowTheCapAndTheFullNoticeAtIt) {
    struct Case {
        int hearts;
        bool offers;
    } cases[] = {{0, true}, {99, true}, {100, false}};
    for (const Case& c : cases) {
        Boot(c.hearts, 0);
        ASSERT_FALSE(HasFatalFailure());
        HeartPanel::Instance->SetUp();
        Frame();
        EXPECT_TRUE(Shown(kHeart)) << c.hearts;
        EXPECT_EQ(Shown(std::string(kHeart) + "/Box/Normal"), c.offers) << c.hearts;
        EXPECT_EQ(Shown(std::string(kHeart) + "/Box/Full"), !c.offers) << c.hearts;
        EXPECT_EQ(TextOf(std::string(kHeart) + "/Box/Normal/Buy/Price"), "500<sprite=0>");
    }
}

TEST_F(HeartShopTest, AHeartForAnAdClosesTheShopAndRetriesTheFailedLevel) {
    Boot(0, 0);
    ASSERT_FALSE(HasFatalFailure());
    int restarts = 0;
    engine::EventChannel<LevelRestartAsked>::Subscribe(
        [&](const LevelRestartAsked& e) {
            ++restarts;
            e.heard = true;
        },
        Find("Canvas"));
    ResultPanelFail::Instance->SetUp(3);
    HeartPanel::Instance->SetUp();
    Frame();
    Press(std::string(kHeart) + "/Box/Normal/WatchAd");
    WatchAd();
    EXPECT_EQ(HeartManager::Instance->GetHeart(), 1);
    EXPECT_EQ(Prefs::GetInt("Heart", -1), 1);
    EXPECT_EQ(Count("HEARTPANEL_REWARD_GETHEART"), 1);
    EXPECT_FALSE(Shown(kHeart));
    EXPECT_EQ(restarts, 1);
}

TEST_F(HeartShopTest, AHeartForCoinsIsPaidOnlyWithEnoughCoins) {
    struct Case {
        int coins;
        int heartsAfter, coinsAfter;
        const char* notice; // null: no notice
    } cases[] = {
        {500, 1, 0, nullptr},
        {300, 0, 300, "You only need 200 <sprite=0>"},
        {0, 0, 0, "You only need 500 <sprite=0>"},
    };
    for (const Case& c : cases) {
        Boot(0, c.coins);
        ASSERT_FALSE(HasFatalFailure());
        HeartPanel::Instance->SetUp();
        Frame();
        Press(std::string(kHeart) + "/Box/Normal/Buy");
        Press(std::string(kHeart) + "/Box/Normal/Buy"); // a second press buys nothing more
        Seconds(1);
        EXPECT_EQ(HeartManager::Instance->GetHeart(), c.heartsAfter) << c.coins;
        EXPECT_EQ(CoinManager::Instance->GetCoin(), c.coinsAfter) << c.coins;
        EXPECT_EQ(Prefs::GetInt("Coin", -1), c.coinsAfter) << c.coins;
        bool notice = c.notice != nullptr;
        EXPECT_EQ(Shown("Canvas/Panels/UINotEnoughCoins"), notice) << c.coins;
        EXPECT_EQ(Shown(kHeart), notice) << c.coins;
        if (notice) {
            EXPECT_EQ(TextOf("Canvas/Panels/UINotEnoughCoins/Box/Message"), c.notice);
        }
    }
}

TEST_F(HeartShopTest, ACounterPressOpensTheShop) {
    Boot(1, 120);
    ASSERT_FALSE(HasFatalFailure());
    for (const char* prefab : {"prefabs/economy/CoinCounter", "prefabs/economy/GemCounter",
                               "prefabs/economy/HeartCounter", "prefabs/ui/HeartCounter"}) {
        engine::GameObject* counter =
            engine::Instantiate(engine::Resources::LoadPrefab(prefab), Find("Canvas")->transform);
        ASSERT_NE(counter, nullptr) << prefab;
        Frame();
        counter->GetComponent<engine::Button>()->Press();
        Frame();
        EXPECT_TRUE(Shown("Canvas/Panels/CoinShopPanel")) << prefab;
        CoinShopPanel::Instance->Close();
        Seconds(1);
        EXPECT_FALSE(Shown("Canvas/Panels/CoinShopPanel")) << prefab;
        engine::Destroy(counter);
        Frame();
    }
}

} // namespace
