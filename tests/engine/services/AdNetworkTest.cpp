/*
 * Drives the simulated ad network through loading, showing and closing ads, and checks the reports
 * it sends. Load starts a wait, Show needs a finished load, and a full-screen ad is used up by
 * being shown. Reports reach the listener on the client's thread, not the main one, and the
 * recorder notes both their arrival and their handling on the main thread. Time passes only
 * through Frame and Seconds, so a test has to run long enough for a report to land before it
 * looks.
 */
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/services/SimulatedAdNetwork.h"

#include "ServicesTestSupport.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

std::string Name(const AdEvent& e) {
    std::string s = std::string(AdFormatName(e.format)) + " " + AdEventTypeName(e.type);
    // With a message the result reads like "rewarded failed to load: No fill"; without one there
    // is no colon.
    return e.message.empty() ? s : s + ": " + e.message;
}

class AdNetworkTest : public testing_support::EngineFixture {
protected:
    services_test::Reports reports;
    std::unique_ptr<SimulatedAdNetwork> ads;

    void Make(SimulatedAdSettings settings = {}) {
        // Replaces the network but keeps the recorded reports. A test that compares two runs has
        // to clear them in between.
        ads = std::make_unique<SimulatedAdNetwork>(settings);
        // Runs on the client's thread. Arrived with a text adds an entry; without one it returns
        // the list.
        ads->SetListener([this](const AdEvent& e) { reports.Arrived(Name(e)); });
    }
    void SetUp() override { Make(); }
    void TearDown() override { ads.reset(); } // before the engine
};

TEST_F(AdNetworkTest, ARewardedAdWatchedToTheEndEarnsThenCloses) {
    ads->Load(AdFormat::Rewarded, "unit");
    EXPECT_FALSE(ads->IsLoaded(AdFormat::Rewarded));
    // Loading takes about half a second: nothing at 0.4, done by 0.6.
    Seconds(0.4);
    EXPECT_THAT(reports.Arrived(), IsEmpty());
    Seconds(0.2);
    EXPECT_TRUE(ads->IsLoaded(AdFormat::Rewarded));
    EXPECT_THAT(reports.Arrived(), ElementsAre("rewarded loaded"));

    ASSERT_TRUE(ads->Show(AdFormat::Rewarded));
    EXPECT_FALSE(ads->IsLoaded(AdFormat::Rewarded)); // shown once
    Time::SetTimeScale(0); // the game stops while the ad plays; the ad does not
    // The ad runs for 10 seconds of real time. 9.5 have passed, so about 0.5 is left although game
    // time stands still.
    Seconds(9.5);
    EXPECT_TRUE(ads->IsShowing());
    EXPECT_NEAR(ads->SecondsLeft(), 0.5f, 0.05f);
    Seconds(0.6);
    EXPECT_FALSE(ads->IsShowing());
    Frame(); // the close lands the frame after
    EXPECT_THAT(reports.Arrived(), ElementsAre("rewarded loaded", "rewarded opened",
                                               "rewarded reward earned", "rewarded closed"));
    // Every report came from the client's thread and was handled on the main thread, in order.
    EXPECT_THAT(reports.onMainThread, IsEmpty());
    // The same list in the same order: passing reports to the main thread neither loses nor
    // reorders them.
    EXPECT_EQ(reports.handled, reports.Arrived());
    // The one loaded ad has been used, and a new one needs another Load.
    EXPECT_FALSE(ads->Show(AdFormat::Rewarded));
}

TEST_F(AdNetworkTest, NoFillFailsEveryLoad) {
    // FromMode returns an optional. It may be read without a check here because "nofill" is a
    // known mode.
    Make(*SimulatedAdSettings::FromMode("nofill"));
    ads->Load(AdFormat::Interstitial, "unit");
    ads->Load(AdFormat::Rewarded, "unit");
    Seconds(1);
    EXPECT_THAT(reports.Arrived(), ElementsAre("interstitial failed to load: No fill",
                                               "rewarded failed to load: No fill"));
    EXPECT_FALSE(ads->IsLoaded(AdFormat::Rewarded));
    EXPECT_FALSE(ads->Show(AdFormat::Rewarded));
    EXPECT_THAT(reports.onMainThread, IsEmpty());
    EXPECT_EQ(reports.handled.size(), 2u);
}

TEST_F(AdNetworkTest, ClosingARewardedAdEarlyEarnsNothing) {
    ads->Load(AdFormat::Rewarded, "unit");
    Seconds(1);
    ASSERT_TRUE(ads->Show(AdFormat::Rewarded));
    Seconds(3);
    EXPECT_TRUE(ads->CanClose());
    EXPECT_TRUE(ads->Close());
    // Runs past the 10 seconds a full view would take, so a reward that came late in spite of the
    // close would be noticed.
    Seconds(15);
    EXPECT_THAT(reports.Arrived(),
                ElementsAre("rewarded loaded", "rewarded opened", "rewarded closed"));
}

TEST_F(AdNetworkTest, AnInterstitialOffersItsCloseButtonAfterAWhile) {
    SimulatedAdSettings s;
    s.autoClose = false; // a windowed run: the player closes it
    Make(s);
    Screen::Set(540, 960);
    // The close button is placed from the corner of the safe area, so the area has to be known
    // before a press can be aimed at it.
    Screen::SetSafeArea({0, 0, 540, 960});
    ads->Load(AdFormat::Interstitial, "unit");
    Seconds(1);
    ASSERT_TRUE(ads->Show(AdFormat::Interstitial));
    Seconds(1);
    // Too early: after one second the ad cannot be closed yet. By 3.5 seconds it can.
    EXPECT_FALSE(ads->Close());
    EXPECT_TRUE(ads->HandleBack());            // taken, but not closed yet
    EXPECT_TRUE(ads->HandlePress({270, 480})); // a press on the ad belongs to it
    EXPECT_TRUE(ads->IsShowing());
    Seconds(2.5);
    EXPECT_TRUE(ads->CanClose());
    EXPECT_TRUE(ads->HandlePress({270, 480}));
    EXPECT_TRUE(ads->IsShowing()); // not on the button
    Seconds(10);
    EXPECT_TRUE(ads->IsShowing());                           // waits for the player
    // The button is 44 pixels wide and 12 from the top and right edges, so its centre is at x =
    // 540 - 12 - 22 = 506 and y = 34.
    EXPECT_TRUE(ads->HandlePress({540 - 12 - 22, 12 + 22})); // the close button
    EXPECT_FALSE(ads->IsShowing());
    Frame();
    EXPECT_THAT(reports.Arrived(),
                ElementsAre("interstitial loaded", "interstitial opened", "interstitial closed"));
    EXPECT_FALSE(ads->HandlePress({270, 480})); // nothing on show: the game gets its presses
}

TEST_F(AdNetworkTest, SlowLoadsOutlastTheGamesWait) {
    Make(*SimulatedAdSettings::FromMode("slow"));
    ads->Load(AdFormat::Rewarded, "unit");
    Seconds(3.5);
    EXPECT_FALSE(ads->IsLoaded(AdFormat::Rewarded));
    // 5.1 seconds in all, against the half second of a normal load.
    Seconds(1.6);
    EXPECT_TRUE(ads->IsLoaded(AdFormat::Rewarded));
    // An unknown mode gives an empty optional, not default settings.
    EXPECT_FALSE(SimulatedAdSettings::FromMode("sometimes"));
}

TEST_F(AdNetworkTest, ALoadStartedFromAReportWorksAndTheLatestLoadIsTheOneReported) {
    // A handler that loads the next ad straight from the close report, on the client's thread.
    ads->SetListener([this](const AdEvent& e) {
        reports.Arrived(Name(e));
        // Load is called while the network is still delivering a report, so it has to be callable
        // from inside the listener.
        if (e.type == AdEventType::Closed) ads->Load(AdFormat::Interstitial, "unit");
    });
    ads->Load(AdFormat::Interstitial, "unit");
    Seconds(0.2);
    // The first load is 0.2 seconds old and unfinished. It is dropped without a report, so only
    // one "loaded" comes before the ad opens.
    ads->Load(AdFormat::Interstitial, "unit"); // replaces the first
    Seconds(1);
    ASSERT_TRUE(ads->Show(AdFormat::Interstitial));
    // Long enough for the ad to close by itself and for the load started from that report to
    // finish.
    Seconds(6);
    EXPECT_TRUE(ads->IsLoaded(AdFormat::Interstitial));
    EXPECT_THAT(reports.Arrived(), ElementsAre("interstitial loaded", "interstitial opened",
                                               "interstitial closed", "interstitial loaded"));
}

TEST_F(AdNetworkTest, PartialFillRepeatsForASeedAndBadUnitsFail) {
    auto outcomes = [this](uint64_t seed) {
        SimulatedAdSettings s;
        s.fillRate = 0.5f;
        s.seed = seed;
        Make(s);
        for (int i = 0; i < 12; ++i) {
            ads->Load(AdFormat::Banner, "unit");
            // Each load must finish before the next begins, as a new load replaces a pending one
            // and its result would be missing from the list.
            Seconds(0.6);
        }
        return reports.Arrived();
    };
    auto first = outcomes(5);
    reports.Clear();
    auto second = outcomes(5);
    EXPECT_EQ(first, second);
    // Both results have to occur among the twelve, or two equal runs would say nothing about the
    // seed.
    EXPECT_NE(std::count(first.begin(), first.end(), "banner loaded"), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), "banner failed to load: No fill"), 0);

    reports.Clear();
    Make();
    ads->Load(AdFormat::Rewarded, "");
    // The refusal comes within one frame, without the usual loading time.
    Frame();
    EXPECT_THAT(reports.Arrived(), ElementsAre("rewarded failed to load: Invalid ad unit id"));
}

TEST_F(AdNetworkTest, BannersShowHideAndGo) {
    ads->Load(AdFormat::Banner, "unit");
    EXPECT_FALSE(ads->Show(AdFormat::Banner));
    Seconds(1);
    EXPECT_TRUE(ads->Show(AdFormat::Banner));
    EXPECT_TRUE(ads->BannerVisible());
    ads->Hide(AdFormat::Banner);
    EXPECT_FALSE(ads->BannerVisible());
    // Hiding keeps the banner loaded, unlike a full-screen ad, which is used up by Show. Only
    // Destroy lets it go.
    EXPECT_TRUE(ads->IsLoaded(AdFormat::Banner));
    ads->Destroy(AdFormat::Banner);
    EXPECT_FALSE(ads->IsLoaded(AdFormat::Banner));
}

TEST_F(AdNetworkTest, InitialisationReportsItsAdapterFromTheClientsThread) {
    std::vector<AdAdapterStatus> statuses;
    // Starts as true so that the last check fails if the callback never runs.
    bool onMain = true;
    ads->Initialize([&](const std::vector<AdAdapterStatus>& s) {
        statuses = s;
        onMain = MainThread::IsMainThread();
    });
    Seconds(0.5);
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_TRUE(statuses[0].ready);
    EXPECT_FALSE(onMain);
}

TEST_F(AdNetworkTest, AnAdDestroyedWithReportsInFlightReportsNothing) {
    ads->Load(AdFormat::Rewarded, "unit");
    // The load is still pending here. The second that follows outlasts it, so a report sent after
    // the network's end would show up.
    ads.reset();
    Seconds(1);
    EXPECT_THAT(reports.Arrived(), IsEmpty());
}

TEST_F(AdNetworkTest, TheAdCoversTheScreenWithItsCountdownAndCloseButton) {
    SimulatedAdSettings quick;
    quick.interstitialSeconds = 1;
    // The button appears halfway through a one second ad, which leaves a frame to sample on either
    // side of that moment.
    quick.interstitialCloseAfter = 0.5f;
    Make(quick);
    RenderSystem* render = RenderSystem::Get(engine);
    // A small screen keeps software drawing quick: 108 x 192, the close button at 52..96.
    if (!render->CreateHeadlessTarget(108, 192)) GTEST_SKIP() << "no software renderer";
    // With the area 108 wide the button ends at 108 - 12 = 96 and starts 44 earlier, at 52. The
    // point (94, 14) lies just inside its top right corner.
    Screen::SetSafeArea({0, 0, 108, 192});
    Frame();
    auto pixel = [&](int x, int y) {
        uint8_t rgba[4] = {};
        EXPECT_TRUE(render->ReadPixel(x, y, rgba));
        return std::vector<int>{rgba[0], rgba[1], rgba[2]};
    };
    // Taken before the ad opens and compared at the end, to show that the game's picture comes
    // back.
    auto before = pixel(2, 96);
    ads->Load(AdFormat::Interstitial, "unit");
    Seconds(0.6);
    ASSERT_TRUE(ads->Show(AdFormat::Interstitial));
    Frame();
    EXPECT_EQ(pixel(2, 96), (std::vector<int>{18, 20, 32}));     // the backdrop covers the game
    EXPECT_EQ(pixel(15, 100), (std::vector<int>{60, 80, 150}));  // the ad's card
    EXPECT_NE(pixel(94, 14), (std::vector<int>{240, 240, 240})); // no close button yet
    Seconds(0.5);
    EXPECT_EQ(pixel(94, 14), (std::vector<int>{240, 240, 240}));
    // Brings the time on show to 1.1 seconds, past the ad's length, so it closes without a press.
    Seconds(0.6);
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_EQ(pixel(2, 96), before); // gone again
}

} // namespace
