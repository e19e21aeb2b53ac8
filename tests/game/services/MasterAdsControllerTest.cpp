/*
 * Checks when full-screen ads may be shown and what a player gets for watching a rewarded one.
 * AdPacingTest sets up the pacing controller alone, with the stored preferences and a clock fixed
 * at noon as its inputs. RewardedAdTest starts the whole hub over the simulated network, sends
 * requests to it and lets game time run. The answers come back through a callback that notes them
 * down. A network mode has to be chosen before MakeHub, and a test that wants an ad ready must let
 * a second pass after it.
 */
#include "AdsFixture.h"

#include "engine/core/EventChannel.h"
#include "engine/device/Device.h"
#include "game/base/GameEvents.h"
#include "game/base/PrefInfo.h"
#include "game/flow/LevelManager.h"
#include "game/player/OnScreenKeyHandler.h"
#include "game/player/PlayerManager.h"
#include "game/ui/UINoInternetPanel.h"

#include <gmock/gmock.h>

#include <vector>

using engine::DateTime;
using game::PrefInfo;

namespace game_services_test {
namespace {

// A fixed present, against which the tests compute their time stamps, so limits can be checked to
// the second.
const DateTime kNoon(2026, 3, 14, 12, 0, 0);

// The pacing rules alone: progress, level starts since the last ad, time since it.
class AdPacingTest : public AdsFixture {
protected:
    // The lone controller under test. The fixture's ads stays null here, since MakeHub is not
    // called.
    game::MasterAdsController* pacing = nullptr;

    void SetUp() override {
        AdsFixture::SetUp();
        engine::GameObject::Create("LevelManager")->AddComponent<game::LevelManager>();
        pacing = engine::GameObject::Create("Pacing")->AddComponent<game::MasterAdsController>();
        // Pinned for the whole test; AdsFixture's TearDown lets the clock go again.
        DateTime::SetNowForTests(kNoon);
    }
    void Completed(int levels) {
        // The unlocked level is one ahead of the completed ones: with three completed, level 4 is
        // open.
        PrefInfo::SetTotalUnlockedLevel(levels + 1, game::GameMode::Block);
    }
    void LastAdSecondsAgo(int seconds) {
        // The negative count puts the stamp in the past: 46 gives 11:59:14.
        PrefInfo::SetDateTime(PrefInfo::kTimeToShowAds, kNoon.AddSeconds(-seconds));
    }
};

// The last level limit reached picks the row of the default rules, and then enough starts or
// enough seconds will do. Three completed gives the first row, three starts or 45 s, so three
// starts pass after only 10 s. 35 completed gives the third row, two starts or 50 s, so no starts
// and 49 s are refused. Two completed reach no row, whatever the other numbers are.
TEST_F(AdPacingTest, InterstitialsFollowProgressLevelStartsAndTime) {
    struct Case {
        const char* what;
        int completed;
        int started;
        int secondsAgo;
        bool allowed;
    } cases[] = {
        {"two levels completed: never", 2, 10, 1000, false},
        {"three completed, three started", 3, 3, 10, true},
        {"three completed, one started, 46 s", 3, 1, 46, true},
        {"three completed, one started, 44 s", 3, 1, 44, false},
        {"fifteen completed: two starts are enough", 15, 2, 0, true},
        {"fifteen completed, one start, 45 s", 15, 1, 45, true},
        {"35 completed: 50 s", 35, 0, 49, false},
        {"60 completed: 55 s", 60, 0, 55, true},
    };
    pacing->LoadRule();
    for (const Case& c : cases) {
        Completed(c.completed);
        pacing->countGame = c.started;
        LastAdSecondsAgo(c.secondsAgo);
        EXPECT_EQ(pacing->isAllowShowInter(false), c.allowed) << c.what;
    }
}

TEST_F(AdPacingTest, BadRulesOrClockRefuseEveryInterstitial) {
    // Progress, starts and time would each be plenty under good rules, so a refusal can only come
    // from the broken text.
    Completed(50);
    pacing->countGame = 99;
    LastAdSecondsAgo(999);
    PrefInfo::kAdSettingLevel.Set("3,15,35"); // remote rules cut short
    // The controller works from lists it has already read, so a change in the store counts only
    // after LoadRule.
    pacing->LoadRule();
    EXPECT_FALSE(pacing->isAllowShowInter(false));
    // The right number of entries this time, but one of them is not a number.
    PrefInfo::kAdSettingLevel.Set("3,15,x,60,100");
    pacing->LoadRule();
    EXPECT_FALSE(pacing->isAllowShowInter(false));

    PrefInfo::kAdSettingLevel.Set("3,15,35,60,100");
    pacing->LoadRule();
    EXPECT_TRUE(pacing->isAllowShowInter(false));
    engine::Prefs::SetString(PrefInfo::kTimeToShowAds, "yesterday-ish");
    // Without any starts only the time could allow the ad, and the stored time cannot be read.
    pacing->countGame = 0;
    EXPECT_FALSE(pacing->isAllowShowInter(false));
    EXPECT_TRUE(pacing->isAllowShowInter(true)); // the override needs no rules
}

TEST_F(AdPacingTest, RulesComeFromTheStoreWithTheirDefaults) {
    pacing->LoadRule();
    EXPECT_THAT(pacing->adSetting_level_list, testing::ElementsAre(3, 15, 35, 60, 100));
    EXPECT_THAT(pacing->adSetting_play_list, testing::ElementsAre(3, 2, 2, 2, 2));
    EXPECT_THAT(pacing->adSetting_time_normal_list, testing::ElementsAre(45, 45, 50, 55, 55));
    EXPECT_EQ(pacing->adSetting_time_reward, 15);
    PrefInfo::kAdSettingTimeReward.Set("20");
    pacing->LoadRule();
    EXPECT_EQ(pacing->adSetting_time_reward, 20);
    // Text that is not a number brings back the default of 15; the 20 read before is not kept.
    PrefInfo::kAdSettingTimeReward.Set("twenty");
    pacing->LoadRule();
    EXPECT_EQ(pacing->adSetting_time_reward, 15);
}

TEST_F(AdPacingTest, AnEarnedRewardMovesThePacingClockOnByTheRewardTime) {
    Completed(3);
    pacing->LoadRule();
    pacing->countGame = 2;
    // Has to come before OnRewarded, so that the reward is marked as shown when it is earned.
    pacing->SetRewardUser(); // shown: isReward set
    pacing->OnRewarded();
    EXPECT_EQ(PrefInfo::GetDateTime(PrefInfo::kTimeToShowAds, {}, false), kNoon.AddSeconds(15));
    EXPECT_EQ(pacing->countGame, 0);
    // With the reward still counted, 45 + 15 s from 12:00:15.
    DateTime::SetNowForTests(kNoon.AddSeconds(15 + 59));
    // The start count is 0, so only time can allow the ad. The reward's 15 s count twice, once in
    // the stamp and once in the wait: 12:01:14 is a second short and 12:01:15 is enough.
    EXPECT_FALSE(pacing->isAllowShowInter(false));
    DateTime::SetNowForTests(kNoon.AddSeconds(15 + 60));
    EXPECT_TRUE(pacing->isAllowShowInter(false));
}

// The whole hub over the simulated network.
class RewardedAdTest : public AdsFixture {
protected:
    // Keeps every answer in order, so a test can tell no answer at all from a false one, and one
    // payment from two.
    std::vector<bool> answers;
    game::MasterControl::RewardCallback Record() {
        return [this](bool earned) { answers.push_back(earned); };
    }
};

TEST_F(RewardedAdTest, AnAdWatchedToTheEndPaysOnceAndPreloadsTheNext) {
    MakeHub();
    Seconds(1); // the first ads preload
    ASSERT_NE(ads->currentLoadedRewardCtr, nullptr);
    hub->ShowRewardedAd(Record());
    Frames(2);
    EXPECT_TRUE(Network().IsShowing());
    EXPECT_FALSE(waiting->IsShown()); // one was ready: no wait
    // The ad is still running after 9 s and has paid by 11 s; the other tests choose their waiting
    // times around this.
    Seconds(9);
    EXPECT_TRUE(answers.empty());
    Seconds(2);
    EXPECT_THAT(answers, testing::ElementsAre(true));
    // More time for a second payment to show up if there were one, and for the next ad to load.
    Seconds(2);
    EXPECT_THAT(answers, testing::ElementsAre(true));
    EXPECT_NE(ads->currentLoadedRewardCtr, nullptr); // the next one is ready
    EXPECT_FALSE(hub->rewardCallBack);
}

TEST_F(RewardedAdTest, NoFillAnswersFalseOnceAndTheWaitingPanelOffersARetry) {
    // The mode comes back as an optional and is read without a check, so the name has to be one
    // that FromMode knows.
    UseAds(*engine::SimulatedAdSettings::FromMode("nofill"));
    MakeHub();
    Seconds(2); // the preloads fail, answering nobody
    hub->ShowRewardedAd(Record());
    EXPECT_TRUE(waiting->IsShown());
    EXPECT_TRUE(waiting->isLoading);
    Seconds(1);
    EXPECT_THAT(answers, testing::ElementsAre(false));
    EXPECT_FALSE(waiting->isLoading); // the failure state, not a spinner forever
    EXPECT_TRUE(waiting->retryBtn->ActiveSelf());
    Seconds(10);
    EXPECT_THAT(answers, testing::ElementsAre(false)); // no loop of failures
    // Retry asks again with the same request.
    waiting->Retry();
    Seconds(1);
    // The same callback answers again, so a failed request must keep it for a retry, whereas a
    // paid one lets it go.
    EXPECT_THAT(answers, testing::ElementsAre(false, false));
}

TEST_F(RewardedAdTest, AnAdClosedEarlyAnswersNothing) {
    MakeHub();
    Seconds(1);
    hub->ShowRewardedAd(Record());
    // Well before the end of the ad, so no reward has been earned when it is closed. Closing early
    // does not even answer false.
    Seconds(4);
    ASSERT_TRUE(Network().Close());
    Seconds(3);
    EXPECT_TRUE(answers.empty());
    // The player may ask again, and a full watch pays.
    hub->ShowRewardedAd(Record());
    Seconds(12);
    EXPECT_THAT(answers, testing::ElementsAre(true));
}

TEST_F(RewardedAdTest, ASlowAdIsStillShownAfterTheWaitingPanelGaveUp) {
    UseAds(*engine::SimulatedAdSettings::FromMode("slow"));
    MakeHub();
    // No second is allowed for preloading here, so the request finds no ad ready and the waiting
    // panel comes up at once.
    hub->ShowRewardedAd(Record());
    EXPECT_TRUE(waiting->IsShown());
    Seconds(3.5);
    EXPECT_FALSE(waiting->isLoading); // retry offered after 3 s
    EXPECT_TRUE(ads->showReward);     // the request still waits
    Seconds(2);
    // 5.5 s after the request the ad has arrived and is shown, although the panel stopped waiting
    // at 3 s.
    EXPECT_TRUE(Network().IsShowing());
    Seconds(11);
    EXPECT_THAT(answers, testing::ElementsAre(true));
    EXPECT_FALSE(waiting->IsShown());
}

TEST_F(RewardedAdTest, ClosingTheWaitingPanelGivesUpTheRequest) {
    UseAds(*engine::SimulatedAdSettings::FromMode("slow"));
    MakeHub();
    hub->ShowRewardedAd(Record());
    Seconds(3.5);
    // Closing withdraws the request, while letting the panel run out, as in the test above, does
    // not. The check comes 6.5 s after the request, when that test already had its ad on screen.
    waiting->Close();
    Seconds(3);
    EXPECT_FALSE(Network().IsShowing()); // the ad loaded, but nobody waits for it now
    EXPECT_TRUE(answers.empty());
    // It is ready for the next request.
    hub->ShowRewardedAd(Record());
    Seconds(12);
    EXPECT_THAT(answers, testing::ElementsAre(true));
}

TEST_F(RewardedAdTest, ANewerRequestReplacesThePendingOne) {
    UseAds(*engine::SimulatedAdSettings::FromMode("slow"));
    MakeHub();
    std::vector<int> who;
    hub->ShowRewardedAd([&](bool) { who.push_back(1); });
    hub->ShowRewardedAd([&](bool) { who.push_back(2); });
    // Long enough for the slow load and one whole ad. The first caller hears nothing, not even
    // false.
    Seconds(18);
    EXPECT_THAT(who, testing::ElementsAre(2));
}

TEST_F(RewardedAdTest, NoConnectionSaysSoAndAnswersNothing) {
    auto* offlinePanel = LoadPanel<game::UINoInternetPanel>("prefabs/ui/UINoInternetPanel");
    ASSERT_NE(offlinePanel, nullptr);
    MakeHub();
    // Lets an ad load while the connection is still there, so the refusal is due to the connection
    // and not to a lack of ads.
    Seconds(1);
    auto offline = std::make_unique<engine::SettableNetworkStatus>();
    offline->SetReachable(false);
    engine::Device::SetNetwork(std::move(offline));
    hub->ShowRewardedAd(Record());
    Seconds(12);
    // The network status is shared by the whole process and AdsFixture's TearDown does not restore
    // it, so it is put back here.
    engine::Device::SetNetwork(std::make_unique<engine::SettableNetworkStatus>());
    EXPECT_TRUE(offlinePanel->IsShown());
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(Network().IsShowing());
}

TEST_F(RewardedAdTest, AnEarnedRewardDuringALevelLetsGoOfBothDirectionButtons) {
    MakeHub();
    Seconds(1);
    engine::GameObject::Create("PlayerManager")->AddComponent<game::PlayerManager>();
    auto* keys = engine::GameObject::Create("Controls")->AddComponent<game::OnScreenKeyHandler>();
    Frame();
    keys->OnLeftDown();
    keys->OnRightDown();
    // Makes sure that both buttons are really held, or finding them released at the end would
    // prove nothing.
    ASSERT_TRUE(keys->isLeftDown() && keys->isRightDown());
    hub->ShowRewardedAd(Record());
    Seconds(12);
    EXPECT_THAT(answers, testing::ElementsAre(true));
    EXPECT_FALSE(keys->isLeftDown());
    EXPECT_FALSE(keys->isRightDown());
}

TEST_F(RewardedAdTest, AnInterstitialShowsOnlyWhenThePacingAllowsAndRestartsTheClock) {
    engine::GameObject::Create("LevelManager")->AddComponent<game::LevelManager>();
    MakeHub();
    Seconds(1);
    EXPECT_FALSE(hub->ShowInterstitialAd()); // a fresh player
    PrefInfo::SetTotalUnlockedLevel(10, game::GameMode::Block);
    // Ten unlocked means nine completed, which falls under the first row of the rules, and three
    // starts satisfy it without any waiting.
    ads->countGame = 3;
    EXPECT_TRUE(hub->ShowInterstitialAd());
    Frames(2);
    EXPECT_TRUE(Network().IsShowing());
    Seconds(6); // it ends by itself
    EXPECT_FALSE(Network().IsShowing());
    EXPECT_EQ(ads->countGame, 0);
    // The ad has set the starts to 0 and renewed the time stamp, so neither way to an ad is open.
    EXPECT_FALSE(hub->ShowInterstitialAd()); // the clock starts again
}

} // namespace
} // namespace game_services_test

namespace game_services_test {
namespace {

// A paid magnet pickup asks through an event: the hub takes it and answers it as any request.
TEST_F(RewardedAdTest, AMagnetsAskIsHeardByTheHubAndAnsweredWhenTheAdPays) {
    MakeHub();
    Seconds(1);
    game::MagnetAdAsked ask{Record()};
    // Raised with the test's own object, in which the hub marks that it took the request; the
    // callback travels inside it too.
    engine::EventChannel<game::MagnetAdAsked>::Raise(ask);
    EXPECT_TRUE(ask.heard);
    Seconds(12);
    EXPECT_THAT(answers, testing::ElementsAre(true));
}

} // namespace
} // namespace game_services_test
