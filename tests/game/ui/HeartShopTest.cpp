/*
 * Plays the heart shop, the coin shop and the double-reward offer in the booted main scene. A test
 * writes the wallet to the store through Boot, opens a panel or a gate, presses buttons by path
 * and, where an ad is involved, waits for the simulated one; then it compares the managers'
 * totals, stored values, logged events and what is on screen. BonusRewardTest adds a callback
 * whose answers it collects, so it sees both what was paid and how often the caller was told.
 */
#include "../MainSceneFixture.h"
#include "engine/content/PrefabInstantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/EventChannel.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/base/AskDirector.h"
#include "game/base/GameEvents.h"
#include "game/base/LevelInPlay.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinPanel.h"
#include "game/economy/HeartManager.h"
#include "game/fx/RewardEffect.h"
#include "game/ui/CoinHeartRewardPanel.h"
#include "game/ui/CoinShopPanel.h"
#include "game/ui/HeartPanel.h"
#include "game/ui/ResultPanelFail.h"
#include "game/ui/UINotEnoughCoins.h"

#include <memory>
#include <string>
#include <vector>

using namespace game;
using engine::Prefs;

namespace {

// The shipped main scene on the home screen, with the heart and coin shops as the content
// builds them and the simulated ad network.
class HeartShopTest : public game_test::MainSceneFixture {
protected:
    // The time scale and the level state are global and outlive the scene, so both are put back
    // before the base tears it down.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        LevelInPlay::Reset();
        MainSceneFixture::TearDown();
    }
    // Hides the base Boot in order to store the wallet first, so the managers start from these
    // amounts. A fatal failure inside returns from the helper alone, which is why callers test
    // HasFatalFailure before they follow an Instance.
    void Boot(int hearts, int coins) {
        Prefs::SetInt("Heart", hearts);
        Prefs::SetInt("Coin", coins);
        MainSceneFixture::Boot();
    }
    // A missing object yields a text naming its path, so the comparison fails with a readable
    // message instead of following a null pointer.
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
    // One press of the back key, once the panel on top lets it act.
    void PressBack() {
        Seconds(1.1);
        engine::Input::InjectKey("Escape", true);
        Frame();
        engine::Input::InjectKey("Escape", false);
        Frame();
    }
    // A rewarded ad asked for now, watched to its end.
    void WatchAd() { Seconds(12); }

    static constexpr const char* kHeart = "Canvas/Panels/HeartPanel";
};

TEST_F(HeartShopTest, ShowsTheOffersBelowTheCapAndTheFullNoticeAtIt) {
    // The cap is 100: at 99 there is room for one more heart and the offers show, at 100 the
    // notice takes their place. The price is read in the last row too, since the lookup also finds
    // text inside a hidden box.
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

TEST_F(HeartShopTest, AGateOpensTheShopOnlyWithNoHeartLeft) {
    for (int hearts : {0, 1}) {
        Boot(hearts, 0);
        ASSERT_FALSE(HasFatalFailure());
        // The returned value tells the caller that the shop took over, so it has to agree with
        // what appears on screen.
        EXPECT_EQ(HeartPanel::ShowIfOutOfHearts(), hearts == 0);
        Frame();
        EXPECT_EQ(Shown(kHeart), hearts == 0);
    }
}

TEST_F(HeartShopTest, BackToTheNormalLevelsWithNoHeartOpensTheShopOverHome) {
    for (int hearts : {0, 1}) {
        Boot(hearts, 0);
        ASSERT_FALSE(HasFatalFailure());
        AskDirector("test", NormalLevelAsked{});
        Seconds(1.5);
        EXPECT_EQ(Shown(kHeart), hearts == 0) << hearts;
        if (hearts == 0) {
            EXPECT_TRUE(Shown("Canvas/Menu/Home"));
        }
    }
}

TEST_F(HeartShopTest, AHeartForAnAdClosesTheShopAndRetriesTheFailedLevel) {
    Boot(0, 0);
    ASSERT_FALSE(HasFatalFailure());
    int restarts = 0;
    // The test takes the place of whoever restarts levels: it counts the requests and sets heard,
    // which marks the request as taken.
    engine::EventChannel<LevelRestartAsked>::Subscribe(
        [&](const LevelRestartAsked& e) {
            ++restarts;
            e.heard = true;
        },
        Find("Canvas"));
    // The fail panel is set up first, so the shop opens with a failed level to retry.
    ResultPanelFail::Instance->SetUp(3);
    HeartPanel::Instance->SetUp();
    Frame();
    Press(std::string(kHeart) + "/Box/Normal/WatchAd");
    // Stops on the very frame the heart arrives, because the half second measured below starts
    // there and a fixed wait would overshoot it. The frame limit keeps a missing reward from
    // looping for ever.
    for (int frame = 0; frame < 15 * 60 && HeartManager::Instance->GetHeart() == 0; ++frame)
        Frame();
    EXPECT_EQ(HeartManager::Instance->GetHeart(), 1);
    EXPECT_EQ(Prefs::GetInt("Heart", -1), 1);
    EXPECT_EQ(Count("HEARTPANEL_REWARD_GETHEART"), 1);
    // Half a second of real time, even over a frozen game, then the level retries.
    engine::Time::SetTimeScale(0);
    // 0.4 seconds fall short of the delay and 0.2 more pass it, so the restart is pinned between
    // 0.4 and 0.6. With the time scale at zero, a delay counted in game time would not end.
    Seconds(0.4);
    EXPECT_TRUE(Shown(kHeart));
    EXPECT_EQ(restarts, 0);
    Seconds(0.2);
    EXPECT_EQ(restarts, 1);
    engine::Time::SetTimeScale(1);
    Seconds(1);
    EXPECT_FALSE(Shown(kHeart));
    EXPECT_EQ(restarts, 1);
}

TEST_F(HeartShopTest, AnAdThatNeverLoadsGrantsNothing) {
    engine::SimulatedAdSettings none;
    none.fillRate = 0;
    // In place before Boot, so the scene starts with a network that fills no request.
    engine::Services::SetAds(std::make_unique<engine::SimulatedAdNetwork>(none));
    Boot(0, 0);
    ASSERT_FALSE(HasFatalFailure());
    HeartPanel::Instance->SetUp();
    Frame();
    Press(std::string(kHeart) + "/Box/Normal/WatchAd");
    WatchAd();
    EXPECT_EQ(HeartManager::Instance->GetHeart(), 0);
    EXPECT_EQ(Count("HEARTPANEL_REWARD_GETHEART"), 0);
    EXPECT_TRUE(Shown(kHeart));
}

TEST_F(HeartShopTest, AHeartForCoinsIsPaidOnlyWithEnoughCoins) {
    // The price is 500. With 500 coins the hearts go from 0 to 1 and the coins to 0; with 300
    // nothing is sold and the notice names the gap, 500 - 300 = 200.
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
        // After a purchase the shop closes and no notice follows, although the second press came
        // with no coins left. A refused purchase leaves the shop open along with the notice.
        bool notice = c.notice != nullptr;
        EXPECT_EQ(Shown("Canvas/Panels/UINotEnoughCoins"), notice) << c.coins;
        EXPECT_EQ(Shown(kHeart), notice) << c.coins;
        if (notice) {
            EXPECT_EQ(TextOf("Canvas/Panels/UINotEnoughCoins/Box/Message"), c.notice);
        }
    }
}

TEST_F(HeartShopTest, ACounterPressOpensItsShop) {
    struct Case {
        const char* prefab;
        const char* shop;
    } cases[] = {
        {"prefabs/economy/CoinCounter", "Canvas/Panels/CoinShopPanel"},
        {"prefabs/economy/GemCounter", "Canvas/Panels/CoinShopPanel"},
        {"prefabs/economy/HeartCounter", kHeart},
        {"prefabs/ui/HeartCounter", kHeart},
    };
    Boot(1, 120);
    ASSERT_FALSE(HasFatalFailure());
    for (const Case& c : cases) {
        engine::GameObject* counter =
            engine::Instantiate(engine::Resources::LoadPrefab(c.prefab), Find("Canvas")->transform);
        ASSERT_NE(counter, nullptr) << c.prefab;
        Frame();
        counter->GetComponent<engine::Button>()->Press();
        Frame();
        EXPECT_TRUE(Shown(c.shop)) << c.prefab;
        PressBack();
        Seconds(1);
        EXPECT_FALSE(Shown(c.shop)) << c.prefab;
        // Removed before the next row, so the counters do not pile up on the canvas.
        engine::Destroy(counter);
        Frame();
    }
}

TEST_F(HeartShopTest, TheShopsAdOffersPayWhatTheyShow) {
    // hearts and coins are the totals after the ad, from a start of one heart and no coins: the
    // default of three makes 1 + 3 = 4, a stored five makes 6, and the coin offer leaves the heart
    // alone.
    struct Case {
        int moreHeart; // stored "More Heart"; 0: none stored
        const char* offer;
        const char* label;
        int hearts, coins;
    } cases[] = {
        {0, "Hearts", "+3", 4, 0},
        {5, "Hearts", "+5", 6, 0},
        {-2, "Hearts", "+3", 4, 0}, // nonsense reads as the default
        {0, "Coins", "+3000", 1, 3000},
    };
    for (const Case& c : cases) {
        if (c.moreHeart) Prefs::SetInt("More Heart", c.moreHeart);
        events.clear();
        Boot(1, 0);
        ASSERT_FALSE(HasFatalFailure());
        CoinShopPanel::Instance->SetUp();
        Frame();
        std::string row = std::string("Canvas/Panels/CoinShopPanel/Box/Offers/") + c.offer;
        EXPECT_EQ(TextOf(row + "/Amount"), c.label) << c.offer << c.moreHeart;
        Press(row + "/WatchAd");
        WatchAd();
        EXPECT_EQ(HeartManager::Instance->GetHeart(), c.hearts) << c.offer << c.moreHeart;
        EXPECT_EQ(CoinManager::Instance->GetCoin(), c.coins) << c.offer << c.moreHeart;
        EXPECT_EQ(Count(c.coins ? "REWARDAD_COINHOME" : "REWARDAD_HEARTHOME"), 1);
        // A row with 0 writes nothing, so a value left by the row before would still be in the
        // store.
        Prefs::DeleteKey("More Heart");
    }
}

// The bonus offer over a reward, with what its caller heard.
class BonusRewardTest : public HeartShopTest {
protected:
    // Gets one entry per callback, so comparing it with a one-element list checks both the answer
    // and that it came once.
    std::vector<bool> heard;
    static constexpr const char* kPanel = "Canvas/Panels/CoinHeartRewardPanel";

    void Open(Currency currency, int amount) {
        RewardData reward;
        reward.amount = amount;
        reward.currency = currency;
        CoinHeartRewardPanel::Instance->SetUp(reward,
                                              [this](bool doubled) { heard.push_back(doubled); });
        Frame();
    }
    bool CloseShown() const { return Shown(std::string(kPanel) + "/Box/Close"); }
};

TEST_F(BonusRewardTest, ShowsTheRewardAndItsDoubleAndTheCloseButtonAfterThreeSeconds) {
    struct Case {
        Currency currency;
        int amount;
        const char* reward;
        const char* bonus;
    } cases[] = {{Currency::Gold, 50, "+50<sprite=0>", "+100<sprite=0>"},
                 {Currency::Heart, 2, "+2<sprite=1>", "+4<sprite=1>"}};
    Boot(1, 0);
    ASSERT_FALSE(HasFatalFailure());
    for (const Case& c : cases) {
        heard.clear();
        Open(c.currency, c.amount);
        EXPECT_EQ(TextOf(std::string(kPanel) + "/Box/Reward"), c.reward);
        EXPECT_EQ(TextOf(std::string(kPanel) + "/Box/Claim/Bonus"), c.bonus);
        // 2.9 and then 3.1 seconds lie on either side of the delay. Both rows share one boot, so
        // the second opening must hide the button again and count anew.
        Seconds(2.9);
        EXPECT_FALSE(CloseShown());
        Seconds(0.2);
        EXPECT_TRUE(CloseShown());
        Press(std::string(kPanel) + "/Box/Close");
        Seconds(1);
        EXPECT_FALSE(Shown(kPanel));
        EXPECT_EQ(heard, std::vector<bool>{false});
    }
    // Closing without the ad gives nothing here: the caller pays the plain reward.
    EXPECT_EQ(CoinManager::Instance->GetCoin(), 0);
    EXPECT_EQ(HeartManager::Instance->GetHeart(), 1);
}

TEST_F(BonusRewardTest, TheAdPaysTwiceTheRewardAndTheCallerHearsOnceWhateverComesNext) {
    // The offer is 50 and the ad pays twice that: 0 + 100 coins, or 1 + 100 = 101 hearts cut to
    // the cap of 100. Closing before the caller has heard changes neither the sum nor the answer.
    struct Case {
        const char* what;
        Currency currency;
        bool closeAfterPayOut; // the back key within the second after the pay-out
        int coins, hearts;
    } cases[] = {
        {"coins", Currency::Gold, false, 100, 1},
        {"hearts, up to the cap", Currency::Heart, false, 0, 100},
        {"coins, then back at once", Currency::Gold, true, 100, 1},
    };
    for (const Case& c : cases) {
        Boot(1, 0);
        ASSERT_FALSE(HasFatalFailure());
        heard.clear();
        Open(c.currency, 50);
        Press(std::string(kPanel) + "/Box/Claim");
        // Up to the frame of the pay-out.
        for (int frame = 0;
             frame < 15 * 60 && heard.empty() && CoinManager::Instance->GetCoin() == 0 &&
             HeartManager::Instance->GetHeart() == 1;
             ++frame)
            Frame();
        EXPECT_TRUE(Shown(kPanel)) << c.what;
        EXPECT_TRUE(heard.empty()) << c.what; // the caller hears a second later
        if (c.currency == Currency::Gold) {
            // Coins fly to the counter on screen.
            EXPECT_GT(RewardEffect::Instance->Flying(), 0) << c.what;
            ASSERT_NE(CoinPanel::FirstShown(false), nullptr);
            EXPECT_EQ(RewardEffect::Instance->targets.at(1).Get(),
                      CoinPanel::FirstShown(false)->coinTransform.Get());
        }
        if (c.closeAfterPayOut) CoinHeartRewardPanel::Instance->Close();
        // Covers the second before the callback and the closing, and leaves room for an unwanted
        // second callback to show up in the list.
        Seconds(2);
        EXPECT_FALSE(Shown(kPanel)) << c.what;
        EXPECT_EQ(heard, std::vector<bool>{true}) << c.what;
        EXPECT_EQ(CoinManager::Instance->GetCoin(), c.coins) << c.what;
        EXPECT_EQ(HeartManager::Instance->GetHeart(), c.hearts) << c.what;
    }
}

TEST_F(BonusRewardTest, APayOutAfterTheOfferClosedIsIgnored) {
    Boot(1, 0);
    ASSERT_FALSE(HasFatalFailure());
    Open(Currency::Gold, 50);
    Press(std::string(kPanel) + "/Box/Claim");
    Seconds(1);
    CoinHeartRewardPanel::Instance->Close(); // the back key while the ad plays
    // Close answers at once; no frame runs in between.
    EXPECT_EQ(heard, std::vector<bool>{false});
    // The ad still runs to its end, and its late reward must find the offer closed: no second
    // answer and no coins.
    WatchAd();
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_EQ(CoinManager::Instance->GetCoin(), 0);
    // Nor does it pay into the next opening.
    Open(Currency::Gold, 70);
    // The new offer is up but unclaimed, so a coin here could only come from the old ad.
    Seconds(1);
    EXPECT_EQ(CoinManager::Instance->GetCoin(), 0);
    EXPECT_TRUE(Shown(kPanel));
}

} // namespace
