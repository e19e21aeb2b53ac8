#include "../MainSceneFixture.h"
#include "engine/content/PrefabData.h"
#include "engine/content/Resources.h"
#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/LevelInPlay.h"
#include "game/base/PrefInfo.h"
#include "game/economy/CoinManager.h"
#include "game/economy/HeartManager.h"
#include "game/flow/Controller.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelManager.h"
#include "game/level/LevelMap.h"
#include "game/level/SelectionHandler.h"
#include "game/localization/Localization.h"
#include "game/services/FireBaseManager.h"
#include "game/services/MasterAdsController.h"
#include "game/services/MasterControl.h"
#include "game/ui/FinishChallengePanel.h"
#include "game/ui/HeartPanel.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/RandomLevelPanel.h"
#include "game/ui/RatePanel.h"
#include "game/ui/ResultPanel.h"
#include "game/ui/ResultPanelFail.h"
#include "game/ui/RewardPanel.h"
#include "game/ui/SpinPanel.h"
#include "game/ui/UiHooks.h"
#include "support/SceneHarness.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace game;
using engine::Prefs;

namespace {

// The shipped main scene on a fresh store with the full game's level counts (Block 275,
// Dungeon 70). Block levels that have no file yet are played as a small fixture: the layout of
// IQ level 1 (one right target "Square", wrong targets "Circle 1" to "Circle 3").
class EndOfLevelPanelsTest : public game_test::MainSceneFixture {
protected:
    // The base set-up runs first, then localization is reset. It is reset again in TearDown,
    // because the tests compare label text literally and must not depend on what another test did
    // to it.
    void SetUp() override {
        MainSceneFixture::SetUp();
        Localization::Reset();
    }
    // The test's own state goes first and the base fixture is torn down last. One test hands the
    // device a consent object that points at a local variable of the test body; that variable is
    // gone by now, so the device is reset before anything else runs.
    void TearDown() override {
        engine::Device::Reset();
        Localization::Reset();
        engine::Resources::SetRoot(TWINEXIT_CONTENT_DIR); // forgets the fixture levels
        MainSceneFixture::TearDown();
    }
    void Boot() {
        MainSceneFixture::Boot();
        // A fatal assertion in the base Boot ends just that function, not this one. Without this
        // check the next line would go on to use LevelManager::Instance after a failed boot.
        if (HasFatalFailure()) return;
        // Level totals by mode, with Block first and Dungeon second. The tests of the last Block
        // level and of the random range (2 to 274) depend on the 275.
        LevelManager::Instance->totalLevels = {275, 70, 70, 60, 60, 0, 3};
    }
    // Registers a copy of IQ level 1 under the path the game uses for the given level and mode.
    // Call it before that level is loaded, and also for a level the game moves on to by itself: a
    // test that wins level 10 and presses Next needs level 11 registered too.
    static void FixtureLevel(int level, GameMode mode) {
        engine::Resources::Add<engine::PrefabData>(
            LevelManager::GetPlainLevelPath(level, mode),
            engine::Resources::LoadPrefab("levels/IQ/Level 1"));
    }
    // A missing object yields a marker string holding its path, so a failed comparison names the
    // label that was not found instead of crashing on a null pointer.
    std::string TextOf(const std::string& path) const {
        auto* t = FindComponent<engine::Text>(path);
        return t ? t->GetText() : "<missing " + path + ">";
    }
    // A target of the loaded level's working copy.
    void Tap(const std::string& target) {
        LevelMap* map = LevelManager::Instance->selectedLevelMap.Get();
        ASSERT_NE(map, nullptr);
        // The path is relative to the level map and starts with the working copy's name:
        // "map0/Square" on the first play, "map1/Square" after a retry. The target's handler is
        // called directly, so no screen position or touch is involved. A failed assertion here
        // leaves Tap but not the test that called it.
        engine::Transform* t = map->transform->Find(target);
        ASSERT_NE(t, nullptr) << target;
        t->gameObject->GetComponent<SelectionHandler>()->Select();
    }
    // Goes through PlayChallenge for Block levels as well as for challenge modes. The 0.6 seconds
    // give the level time to be in place before a test taps a target in it.
    void Start(int level, GameMode mode) {
        Controller::Instance->PlayChallenge(level, mode);
        Seconds(0.6);
    }
    // Plays the fixture level to its result panel, past the reward meter's count.
    void Win(int level) {
        // The target's path is built from Attempts() after the start, so Win also works when the
        // same level is played several times in one test. The win is not asserted here; callers
        // check the panel they expect.
        Start(level, GameMode::Block);
        Tap("map" + std::to_string(Attempts()) + "/Square");
        Seconds(4);
    }
    // Number in the name of the current working copy, as Tap needs it for its path. With no level
    // loaded it gives 0, and Tap's own assertion then reports the missing map.
    int Attempts() const {
        LevelMap* map = LevelManager::Instance->selectedLevelMap.Get();
        return map ? map->t - 1 : 0;
    }
    // The key is held for one frame and released for the next, so the game sees a full press and a
    // later call counts as a new one.
    void Back() {
        engine::Input::InjectKey("Escape", true);
        Frame();
        engine::Input::InjectKey("Escape", false);
        Frame();
    }
};

TEST_F(EndOfLevelPanelsTest, RatePanelAfterBlockLevelTenUntilThePlayerRates) {
    Boot();
    FixtureLevel(10, GameMode::Block);
    FixtureLevel(11, GameMode::Block);
    // Progress equal to the level played makes the win a first clear of the newest open level.
    Prefs::SetInt("TotalUnlockedLevel_Block", 10);
    Win(10);
    ASSERT_TRUE(Shown("Canvas/Panels/ResultPanel/Box/Win"));
    ResultPanel::Instance->Next();
    Seconds(0.5);
    RatePanel* rate = RatePanel::Instance.Get();
    ASSERT_TRUE(rate->IsShown()) << "the rate panel comes before level 11";
    EXPECT_EQ(GameController::Instance->currentLevel, 10);
    // No star chosen yet: the rate button cannot be pressed.
    EXPECT_FALSE(rate->rateBtn->interactable);
    rate->Later();
    Seconds(0.5);
    EXPECT_EQ(GameController::Instance->currentLevel, 11);
    EXPECT_EQ(Count("LEVEL_0_011"), 1);
    // Later stores no rating, which is why the same win can ask again below.
    EXPECT_EQ(Prefs::GetInt("Rate"), 0);

    // Level 10 cleared again while the player has not rated: asked again.
    Win(10);
    ResultPanel::Instance->Next();
    Seconds(0.5);
    ASSERT_TRUE(rate->IsShown());
    // The star index counts from zero while currentStar counts from one: SetStar(3) gives
    // currentStar 4, so images 0 to 3 are lit and image 4 is the first unlit one.
    rate->SetStar(3);
    EXPECT_TRUE(rate->rateBtn->interactable);
    EXPECT_EQ(rate->currentStar, 4);
    EXPECT_EQ(rate->starImgs[3]->sprite, rate->starActiveSprite);
    EXPECT_EQ(rate->starImgs[4]->sprite, rate->starDeactivesSprite2);
    rate->RateNow();
    Seconds(0.5);
    EXPECT_EQ(Prefs::GetInt("Rate"), 1);
    // Rated: thanked first, level 11 once the message is closed.
    EXPECT_TRUE(MessagePanel::Instance->IsShown());
    EXPECT_EQ(TextOf("Canvas/Panels/MessagePanel/Box/Message"), "Thank you for your review!");
    EXPECT_EQ(GameController::Instance->currentLevel, 10);
    // Closing the message is what moves the game on. Up to here the current level is still 10,
    // although the rating is already stored.
    MessagePanel::Instance->Close();
    Seconds(0.5);
    EXPECT_EQ(GameController::Instance->currentLevel, 11);

    // Rated: level 10 goes straight on.
    Win(10);
    ResultPanel::Instance->Next();
    Seconds(0.5);
    EXPECT_FALSE(rate->IsShown());
    EXPECT_EQ(GameController::Instance->currentLevel, 11);
}

TEST_F(EndOfLevelPanelsTest, AWrongTapOpensTheFailurePanelWhoseRetryCostsNothingMore) {
    // Stored before Boot, so the scene comes up with three hearts. One wrong tap brings them to 2,
    // and the rest of the test checks that they stay there.
    Prefs::SetInt("Heart", 3);
    Boot();
    Start(1, GameMode::IQ);
    Tap("map0/Circle 1");
    Seconds(2);
    ASSERT_TRUE(ResultPanelFail::Instance->IsShown());
    EXPECT_FALSE(Shown("Canvas/Panels/ResultPanel"));
    EXPECT_EQ(Prefs::GetInt("Heart"), 2);
    // IQ is played as a challenge: the small retry and the play-normal-mode offer.
    EXPECT_TRUE(Shown("Canvas/Panels/ResultPanelFail/Box/RetrySmall"));
    EXPECT_TRUE(Shown("Canvas/Panels/ResultPanelFail/Box/PlayNormal"));
    EXPECT_FALSE(Shown("Canvas/Panels/ResultPanelFail/Box/Live"));
    EXPECT_FALSE(Shown("Canvas/Panels/ResultPanelFail/Box/Skip"));
    EXPECT_EQ(TextOf("Canvas/Panels/ResultPanelFail/Box/Challenge/Level"), "LEVEL 001");
    // Two hearts are left, so this failure must not be counted as running out.
    EXPECT_EQ(Count("OUTOFHEART_001"), 0);

    ResultPanelFail::Instance->Retry();
    ResultPanelFail::Instance->Retry(); // one press per showing
    Seconds(0.5);
    EXPECT_FALSE(ResultPanelFail::Instance->IsShown());
    // The first start and one retry make two. If the second Retry call had acted as well, the
    // count would be 3 and the working copy below would be map2 instead of map1.
    EXPECT_EQ(Count("LEVEL_6_001"), 2);
    EXPECT_NE(Find("GameController/LevelManager/Level 1/map1/Square"), nullptr);
    EXPECT_EQ(Prefs::GetInt("Heart"), 2);
}

TEST_F(EndOfLevelPanelsTest, WithoutHeartsOnlyTheHeartOffersShowAndTheBackKeyDoesNothing) {
    Boot();
    Prefs::SetInt("TotalUnlockedLevel_Block", 4);
    FixtureLevel(4, GameMode::Block);
    Start(4, GameMode::Block); // the fresh store's one heart
    Tap("map0/Circle 2");
    Seconds(2);
    ASSERT_TRUE(ResultPanelFail::Instance->IsShown());
    EXPECT_EQ(Prefs::GetInt("Heart"), 0);
    EXPECT_TRUE(Shown("Canvas/Panels/ResultPanelFail/Box/Live"));
    EXPECT_TRUE(Shown("Canvas/Panels/ResultPanelFail/Box/NoHeart"));
    // The ways to play on are all hidden with no heart left, leaving the heart offers and the way
    // home.
    for (const char* hidden : {"Retry", "Skip", "PlayNormal", "RetrySmall"})
        EXPECT_FALSE(Shown(std::string("Canvas/Panels/ResultPanelFail/Box/") + hidden)) << hidden;
    EXPECT_TRUE(Shown("Canvas/Panels/ResultPanelFail/Box/Normal"));
    EXPECT_EQ(TextOf("Canvas/Panels/ResultPanelFail/Box/Normal/Level"), "LEVEL 004");
    EXPECT_EQ(Count("OUTOFHEART_004"), 1);

    Seconds(1);
    Back();
    Seconds(0.5);
    EXPECT_TRUE(ResultPanelFail::Instance->IsShown());
    // Retry with no heart keeps the heart offers up and opens the heart shop over them.
    ResultPanelFail::Instance->Retry();
    EXPECT_TRUE(ResultPanelFail::Instance->IsShown());
    // A refused retry must not use up the showing's one press. If canClick were false here, Home
    // further down would be ignored and the player would be stuck on the panel.
    EXPECT_TRUE(ResultPanelFail::Instance->canClick);
    EXPECT_TRUE(HeartPanel::Instance->IsShown());
    HeartPanel::Instance->Close();
    Seconds(0.5);

    // Home leaves the level and brings the home screen back.
    ResultPanelFail::Instance->Home();
    Seconds(0.5);
    EXPECT_FALSE(ResultPanelFail::Instance->IsShown());
    EXPECT_TRUE(Shown("Canvas/Menu/Home"));
    EXPECT_EQ(LevelManager::Instance->selectedLevelMap.Get(), nullptr);
}

TEST_F(EndOfLevelPanelsTest, ARescuedSkinIsOfferedBeforeTheResult) {
    Boot();
    FixtureLevel(1, GameMode::Block);
    Start(1, GameMode::Block);
    LevelInPlay::rescueID = 7; // as a prison sets it for a skin not owned
    // The rescued skin's id has to be in place by the time the level is won, because the win
    // decides whether the offer comes before the result.
    Tap("map0/Square");
    Seconds(3);
    RewardPanel* offer = RewardPanel::Instance.Get();
    ASSERT_TRUE(offer->IsShown());
    EXPECT_FALSE(Shown("Canvas/Panels/ResultPanel"));
    EXPECT_EQ(offer->skin, 7);
    EXPECT_TRUE(Shown("Canvas/Panels/RewardPanel/Box/Get"));
    EXPECT_TRUE(Shown("Canvas/Panels/RewardPanel/Box/Skip"));
    EXPECT_FALSE(Shown("Canvas/Panels/RewardPanel/Box/Claim"));
    EXPECT_EQ(TextOf("Canvas/Panels/RewardPanel/Box/Skip/Label"), "Lose it");
    // Waits well beyond the time a result normally takes to appear, to show that the result is
    // held back by the open offer and not just slow.
    Seconds(2);
    EXPECT_FALSE(Shown("Canvas/Panels/ResultPanel")) << "the result waits for the offer";

    offer->Close(); // declined
    Seconds(0.5);
    EXPECT_TRUE(Shown("Canvas/Panels/ResultPanel/Box/Win"));
    EXPECT_EQ(Count("SkinRescue_Close_Lose_it"), 1);
    // Ownership of skin 7 is kept under "Lock_0_7". A declined offer leaves the key absent, not
    // stored as 0.
    EXPECT_FALSE(Prefs::HasKey("Lock_0_7"));

    // Taken: the skin is owned and worn, and a running trial ends.
    Prefs::SetInt("TrialSkin", 3);
    // The panel is set up and claimed directly, so this part checks the grant alone, without
    // playing a level again. TrialSkin going from 3 to -1 means no trial is running.
    offer->SetUp(7, true);
    offer->OnClaim();
    EXPECT_EQ(Prefs::GetInt("Lock_0_7"), 1);
    EXPECT_EQ(Prefs::GetInt("Skin0"), 7);
    EXPECT_EQ(Prefs::GetInt("TrialSkin"), -1);
}

TEST_F(EndOfLevelPanelsTest, ASkinGrantedTwiceBecomesCoins) {
    Boot();
    RewardPanel* panel = RewardPanel::Instance.Get();
    // Marks skin 4 as owned before it is granted. The grant then turns into coins: skin becomes
    // -1, so there is nothing to unlock, and the claim pays 1000.
    Prefs::SetInt("Lock_0_4", 1);
    panel->SetUpGrant(4);
    EXPECT_EQ(panel->skin, -1);
    EXPECT_TRUE(Shown("Canvas/Panels/RewardPanel/Box/Coins"));
    EXPECT_TRUE(Shown("Canvas/Panels/RewardPanel/Box/Claim"));
    panel->OnClaim();
    // Both the manager's balance and the stored value are checked, since a payment that reached
    // just one of them would leave the two apart.
    EXPECT_EQ(CoinManager::Instance->GetCoin(), 1000);
    EXPECT_EQ(Prefs::GetInt("Coin"), 1000);
}

TEST_F(EndOfLevelPanelsTest, AfterTheLastBlockLevelTheRandomLevelPanelOffersReplays) {
    Boot();
    FixtureLevel(275, GameMode::Block);
    Prefs::SetInt("TotalUnlockedLevel_Block", 275);
    Win(275);
    ResultPanel::Instance->Next();
    Seconds(0.5);
    ASSERT_TRUE(RandomLevelPanel::Instance->IsShown());
    EXPECT_EQ(LevelManager::Instance->selectedLevelMap.Get(), nullptr) << "the level is closed";
    // Progress goes one past the last level. The value 276 therefore means that all 275 are
    // cleared, not that a level 276 exists.
    EXPECT_EQ(Prefs::GetInt("TotalUnlockedLevel_Block"), 276);

    // Seeded so that a failure can be repeated. The checks ask for the range and not for a
    // particular level, so they do not depend on the order the generator gives.
    engine::Random::Seed(3);
    for (int level = 2; level <= 274; ++level)
        FixtureLevel(level, GameMode::Block);
    // All levels from 2 to 274 are registered beforehand because the pick may land on any of them.
    // Level 1 and the last level, 275, lie outside the range.
    RandomLevelPanel::Instance->PlayRandom();
    Seconds(0.6);
    EXPECT_TRUE(game::LevelInPlay::isRandom);
    int first = GameController::Instance->currentLevel;
    EXPECT_GE(first, 2);
    EXPECT_LE(first, 274);
    EXPECT_EQ(Count("RANDOM_0_" + FireBaseManager::GetLevel(first)), 1);
    // Next after a random level picks another one.
    for (int i = 0; i < 5; ++i) {
        // Marks the level as done by hand, so that NextLevel acts as it does after a win without
        // five more levels being played.
        GameController::Instance->isLevelDone = true;
        GameController::Instance->NextLevel();
        ASSERT_GE(GameController::Instance->currentLevel, 2);
        ASSERT_LE(GameController::Instance->currentLevel, 274);
    }

    // The panel's other button goes home.
    GameController::Instance->currentLevel = 275;
    GameController::Instance->isLevelDone = true;
    // With the current level put back to 275, NextLevel opens the panel again instead of picking
    // another random level.
    GameController::Instance->NextLevel();
    Seconds(0.5);
    ASSERT_TRUE(RandomLevelPanel::Instance->IsShown());
    RandomLevelPanel::Instance->Close();
    Seconds(0.5);
    EXPECT_FALSE(RandomLevelPanel::Instance->IsShown());
    EXPECT_TRUE(Shown("Canvas/Menu/Home"));
}

TEST_F(EndOfLevelPanelsTest, TheLastOpenChallengeLevelEndsOnTheChallengeFinishedPanel) {
    Boot();
    Prefs::SetInt("TotalUnlockedLevel_Block", 13); // Dungeon opens 5 levels
    // Level 5 is both the player's next Dungeon level and the last of the five that are open.
    // Winning it takes progress to 6, past what is open, so the finished panel replaces the usual
    // result.
    Prefs::SetInt("TotalUnlockedLevel_Dungeon", 5);
    FixtureLevel(5, GameMode::Dungeon);
    // Block level 13 is registered because leaving the panel starts it: it is the level at which
    // the player's Block progress stands.
    FixtureLevel(13, GameMode::Block);
    Start(5, GameMode::Dungeon);
    Tap("map0/Square");
    Seconds(3);
    ASSERT_TRUE(FinishChallengePanel::Instance->IsShown());
    EXPECT_FALSE(Shown("Canvas/Panels/ResultPanel"));
    EXPECT_EQ(Prefs::GetInt("TotalUnlockedLevel_Dungeon"), 6);
    EXPECT_EQ(TextOf("Canvas/Panels/FinishChallengePanel/Box/Mode"), "TREASURE MODE");
    // Searches for the level inside the label instead of comparing the whole text, as the label
    // may hold other words around it.
    EXPECT_NE(TextOf("Canvas/Panels/FinishChallengePanel/Box/Play/Label").find("LEVEL 13"),
              std::string::npos);

    // The back key plays the normal mode where the player is.
    Seconds(1);
    Back();
    Seconds(0.6);
    EXPECT_FALSE(FinishChallengePanel::Instance->IsShown());
    EXPECT_EQ(GameController::Instance->currentMode, GameMode::Block);
    EXPECT_EQ(GameController::Instance->currentLevel, 13);
}

TEST_F(EndOfLevelPanelsTest, CoinsOfAWinAreCreditedOnceThroughTheWallet) {
    Boot();
    FixtureLevel(3, GameMode::Block);
    Prefs::SetInt("TotalUnlockedLevel_Block", 3);
    Start(3, GameMode::Block);
    // Set between the start and the winning tap. Each coin picked up is worth 100, so 2 gives the
    // "+200" label and a balance of 200.
    GameController::Instance->currentEarnedCoin = 2; // two coins picked up
    Tap("map0/Square");
    Seconds(3);
    ASSERT_TRUE(Shown("Canvas/Panels/ResultPanel/Box/Win"));
    EXPECT_EQ(TextOf("Canvas/Panels/ResultPanel/Box/Win/Earned/Coins"), "+200");
    EXPECT_EQ(CoinManager::Instance->GetCoin(), 200);
    EXPECT_EQ(Prefs::GetInt("Coin"), 200);
    // Lets the result stay up for longer: a second credit, for instance at the end of the coin
    // display, would show as 400.
    Seconds(2);
    EXPECT_EQ(Prefs::GetInt("Coin"), 200);
}

TEST_F(EndOfLevelPanelsTest, AmbientParticlesRunDuringALevelAndStopWhenItIsLeft) {
    Boot();
    auto* particles = FindComponent<engine::ParticleSystem>("GameController/Ambient");
    ASSERT_NE(particles, nullptr);
    EXPECT_FALSE(particles->IsEmitting());
    Start(1, GameMode::IQ);
    EXPECT_TRUE(particles->IsEmitting());
    GameController::Instance->ToHome();
    // Checked with no frame in between, so leaving the level has to stop the particles at once.
    EXPECT_FALSE(particles->IsEmitting());

    // Low effects: they stay stopped.
    GameController::Instance->isLowSettings = true;
    Start(1, GameMode::IQ);
    EXPECT_FALSE(particles->IsEmitting());
}

// A platform that asks for tracking consent, counting the asks.
class CountingConsent : public engine::TrackingConsent {
public:
    // Not owned. The object itself is given away to the device, so the count lives in the test's
    // own variable, which has to stay alive as long as asks can arrive.
    int* asked;
    explicit CountingConsent(int* asked) : asked(asked) {}
    // Stays undetermined even after Request has answered Denied. An earlier answer therefore does
    // not hide a repeated ask, and the counter shows each one.
    engine::ConsentStatus Status() const override { return engine::ConsentStatus::NotDetermined; }
    void Request(std::function<void(engine::ConsentStatus)> done) override {
        ++*asked;
        // The answer is given at once, inside the call, and an empty callback is allowed.
        if (done) done(engine::ConsentStatus::Denied);
    }
};

TEST_F(EndOfLevelPanelsTest, EveryStartCountsForAdPacingAndARefusedInterstitialAsksForConsent) {
    int asked = 0;
    // Installed before Boot, so that asks made while the scene starts up would be counted too.
    engine::Device::SetConsent(std::make_unique<CountingConsent>(&asked));
    Boot();
    MasterControl* hub = MasterControl::Instance.Get();
    ASSERT_TRUE(hub && hub->adsController);
    // Taken after Boot, so the test measures the increase and does not rely on the counter
    // starting at zero.
    int before = hub->adsController->countGame;
    Start(1, GameMode::IQ);
    EXPECT_EQ(hub->adsController->countGame, before + 1);
    // Level 1 of a new player: the pacing lets no interstitial through, so the prompt asks.
    GameController::Instance->Retry();
    EXPECT_EQ(hub->adsController->countGame, before + 2);
    // One ask in total, over the boot, the start and the retry.
    EXPECT_EQ(asked, 1);
}

} // namespace

// What a win of Block level `level` offers, with `picked` coins picked up on its first clear.
struct MultiplierCase {
    int level;
    int picked;
    const char* shown;  // the offer button shown
    const char* labels; // every amount label of the offers
    int paid;           // what the paid-out ad adds
    const char* after;  // the earned label after it
    bool marksShown;    // the "x2" / "x3" marks
};

TEST_F(EndOfLevelPanelsTest, TheWinOffersAMultipleOrAFlatBonusForSmallWinsAndPaysItOnce) {
    // First row: 2 coins picked up earn 200, so doubling is labelled +400 and tripling +600, and
    // the ad adds the missing 200. Second row: 1 coin earns 100, which is a small win, so all four
    // labels show the flat +3000 and the total afterwards is 3000 + 100 = 3100. The labels stand
    // in the order X2, X2Used, X3, X3Used.
    const MultiplierCase cases[] = {
        {3, 2, "X2", "+400|+400|+600|+600", 200, "+400", true},
        {4, 1, "X2", "+3000|+3000|+3000|+3000", 3000, "+3100", false},
    };
    Boot();
    for (const MultiplierCase& c : cases) {
        SCOPED_TRACE(c.level);
        FixtureLevel(c.level, GameMode::Block);
        Prefs::SetInt("TotalUnlockedLevel_Block", c.level);
        // Coins carry over from one case to the next. The first case leaves 200 + 200 = 400, so
        // the checks are made against this starting value.
        int before = Prefs::GetInt("Coin");
        Start(c.level, GameMode::Block);
        GameController::Instance->currentEarnedCoin = c.picked;
        Tap("map" + std::to_string(Attempts()) + "/Square");
        Seconds(4);
        const std::string win = "Canvas/Panels/ResultPanel/Box/Win/";
        ASSERT_TRUE(Shown(win + c.shown));
        EXPECT_FALSE(Shown(win + "X3"));
        EXPECT_EQ(TextOf(win + "X2/Amount") + "|" + TextOf(win + "X2Used/Amount") + "|" +
                      TextOf(win + "X3/Amount") + "|" + TextOf(win + "X3Used/Amount"),
                  c.labels);
        EXPECT_EQ(Shown(win + "X2/Mark"), c.marksShown);
        int credited = Prefs::GetInt("Coin");
        EXPECT_EQ(credited, before + c.picked * 100);

        FindComponent<engine::Button>(win + c.shown)->Press();
        Seconds(15); // the rewarded ad, watched to its end
        // The level's own coins were credited before the ad, so the ad adds just the difference to
        // the offer, not the whole multiple again.
        EXPECT_EQ(Prefs::GetInt("Coin"), credited + c.paid);
        EXPECT_EQ(TextOf(win + "Earned/Coins"), c.after);
        EXPECT_TRUE(Shown(win + "X2Used"));
        EXPECT_FALSE(Shown(win + "X2"));
        // Paid once: the offer cannot be asked for again in this showing.
        ResultPanel::Instance->MultiplyCoin(2);
        Seconds(15);
        EXPECT_EQ(Prefs::GetInt("Coin"), credited + c.paid);
        // The event count runs on across the cases, so the expected value is the case's index plus
        // one: 1 after the first, 2 after the second. A refused second request must not be counted
        // either. The subtraction needs c to be a reference into the array; with a copy it would
        // be meaningless.
        EXPECT_EQ(Count("REWARDAD_DOUBLECOIN"), int(&c - cases) + 1);
        // Leaves the result before the next case, which needs a fresh showing for its offer to be
        // open again.
        ResultPanel::Instance->ToHome();
        Seconds(1);
    }
}

TEST_F(EndOfLevelPanelsTest, InTheSecondHalfOfTenLevelsTheOfferIsSometimesTripleAndSaysWhich) {
    Boot();
    ResultPanel* panel = ResultPanel::Instance.Get();
    // No level is played in this test. The level number is put where the panel can read it, and
    // the panel is then set up directly.
    LevelInPlay::level = 16;
    int doubles = 0;
    int triples = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        // Twelve fixed seeds give the same twelve picks on each run. The checks ask just that both
        // kinds occur and that doubles are more frequent, so no exact split is pinned down.
        engine::Random::Seed(uint64_t(seed));
        panel->SetUp(16, 500, 0);
        bool triple = Shown("Canvas/Panels/ResultPanel/Box/Win/X3");
        EXPECT_NE(triple, Shown("Canvas/Panels/ResultPanel/Box/Win/X2")) << "one offer";
        (triple ? triples : doubles)++;
        // The event counts match the tallies after each round, so a showing records exactly one
        // event and it names the offer that is visible.
        EXPECT_EQ(Count("Mone_X3Reward_Move"), triples);
        EXPECT_EQ(Count("Mone_X2Reward_Move"), doubles);
    }
    EXPECT_GT(doubles, triples);
    EXPECT_GT(triples, 0);

    // The pay-out of a triple credits twice the level's coins more.
    int before = Prefs::GetInt("Coin");
    // Calls the pay-out itself without an ad. With 500 coins for the level, a factor of 3 adds 500
    // x 2 = 1000, and the label shows 500 + 1000 = 1500.
    panel->OnMultiplyCoin(3);
    EXPECT_EQ(Prefs::GetInt("Coin"), before + 1000);
    EXPECT_EQ(TextOf("Canvas/Panels/ResultPanel/Box/Win/Earned/Coins"), "+1500");
}

TEST_F(EndOfLevelPanelsTest, TheFirstClearOfAThresholdOffersTheNewModeInsteadOfCoins) {
    Boot();
    FixtureLevel(12, GameMode::Block);
    // Registered because the offer at the end of the test starts Dungeon at level 1, where a
    // player new to that mode stands.
    FixtureLevel(1, GameMode::Dungeon);
    Prefs::SetInt("TotalUnlockedLevel_Block", 12);
    Win(12); // Block progress 13: Dungeon opens its first five levels
    const std::string win = "Canvas/Panels/ResultPanel/Box/Win/";
    EXPECT_FALSE(Shown(win + "X2"));
    EXPECT_TRUE(Shown(win + "ChallengeOffer"));
    // Stored as soon as the offer is shown, not when it is accepted. This is what brings the coin
    // offer back on the next win.
    EXPECT_EQ(Prefs::GetInt("DidShow_0_0"), 1);
    ResultPanel::Instance->Retry();
    Seconds(1);

    Win(12); // shown once: the coins' offer is back
    EXPECT_TRUE(Shown(win + "X2"));
    EXPECT_FALSE(Shown(win + "ChallengeOffer"));

    // The offer starts the new mode where the player is in it.
    ResultPanel::Instance->PlayChallengeMode();
    Seconds(1);
    EXPECT_EQ(GameController::Instance->currentMode, GameMode::Dungeon);
    EXPECT_EQ(GameController::Instance->currentLevel, 1);
    EXPECT_EQ(Count("ENDGAMEWIN_Dungeon_PLAYCHALLENGEMODE"), 1);
}

TEST_F(EndOfLevelPanelsTest, ALevelsCoinsAreCreditedOnceWhicheverWayTheWinIsLeft) {
    Boot();
    FixtureLevel(3, GameMode::Block);
    FixtureLevel(4, GameMode::Block);
    Prefs::SetInt("TotalUnlockedLevel_Block", 3);
    Start(3, GameMode::Block);
    GameController::Instance->currentEarnedCoin = 2;
    Tap("map0/Square");
    Seconds(4);
    // Fatal on purpose: the balances checked below build on these 200 coins.
    ASSERT_EQ(Prefs::GetInt("Coin"), 200);

    // The new-challenge panel's way on skips the result's end: nothing is left to credit.
    ResultPanel::Instance->SkipEndGame();
    EXPECT_EQ(Prefs::GetInt("Coin"), 200);

    // The multiplier's ad answered after the player moved on pays what it offered, once, and
    // leaves the next result alone.
    ResultPanel::Instance->MultiplyCoin(2);
    // Next comes right after the ad is asked for, so the ad finishes when level 4 is already
    // running. The balance goes 200 + 200 = 400, and the doubled amount belongs to level 3.
    ResultPanel::Instance->Next();
    Seconds(15);
    EXPECT_EQ(GameController::Instance->currentLevel, 4);
    EXPECT_EQ(Prefs::GetInt("Coin"), 400);
    Tap("map0/Square");
    Seconds(3);
    // No coins were picked up on level 4, so "+0" shows that nothing from level 3 has leaked into
    // this result.
    EXPECT_EQ(TextOf("Canvas/Panels/ResultPanel/Box/Win/Earned/Coins"), "+0");
    EXPECT_EQ(Prefs::GetInt("Coin"), 400);
    EXPECT_TRUE(Shown("Canvas/Panels/ResultPanel/Box/Win/X2")) << "its own offer stands";
}

TEST_F(EndOfLevelPanelsTest, ASkipOfTheLastOpenChallengeLevelPaysItsCoinsOnce) {
    Boot();
    Prefs::SetInt("TotalUnlockedLevel_Block", 13);
    Prefs::SetInt("TotalUnlockedLevel_Dungeon", 5);
    FixtureLevel(5, GameMode::Dungeon);
    Start(5, GameMode::Dungeon);
    // Clears the level without a tap. The skip pays 30 coins and 1 gem on its way to the finished
    // panel, and the extra SkipEndGame call below must find nothing left to pay.
    GameController::Instance->QuickSkip2();
    Seconds(1);
    ASSERT_TRUE(FinishChallengePanel::Instance->IsShown());
    EXPECT_EQ(Prefs::GetInt("Coin"), 30);
    EXPECT_EQ(Prefs::GetInt("Gem"), 1);
    ResultPanel::Instance->SkipEndGame();
    EXPECT_EQ(Prefs::GetInt("Coin"), 30);
    EXPECT_EQ(Prefs::GetInt("Gem"), 1);
}

TEST_F(EndOfLevelPanelsTest, AFullRewardMeterHoldsTheButtonsOpensTheOfferAndEmpties) {
    Boot();
    FixtureLevel(5, GameMode::Block);
    FixtureLevel(6, GameMode::Block);
    Prefs::SetInt("TotalUnlockedLevel_Block", 5);
    // One step short of a full meter, so the single first clear below fills it: 3 + 1 = 4, shown
    // as 100%.
    Prefs::SetInt("GiftProgress", 3);
    Start(5, GameMode::Block);
    Tap("map0/Square"); // a first clear counts the fourth step
    // Shorter than the wait in Win, so that the test arrives while the meter is still counting.
    Seconds(3);
    ASSERT_TRUE(Shown("Canvas/Panels/ResultPanel/Box/Win/Meter"));
    EXPECT_EQ(Prefs::GetInt("GiftProgress"), 4);
    // Next over a counting meter does nothing: the level stays on its result.
    ResultPanel::Instance->Next();
    Frame();
    EXPECT_TRUE(ResultPanel::Instance->IsShown());
    EXPECT_EQ(GameController::Instance->currentLevel, 5);

    Seconds(3);
    RewardPanel* reward = RewardPanel::Instance.Get();
    ASSERT_TRUE(reward->IsShown());
    // The stored progress is emptied as the offer opens, while the label keeps showing 100% until
    // the offer is closed. The two differ on purpose during this time.
    EXPECT_EQ(Prefs::GetInt("GiftProgress"), 0);
    EXPECT_EQ(TextOf("Canvas/Panels/ResultPanel/Box/Win/Meter/Percent"), "100%");
    EXPECT_FALSE(ResultPanel::Instance->CanClick());
    reward->Close();
    // Time for the meter to run back to 0%, after which the buttons answer again.
    Seconds(1.5);
    EXPECT_EQ(TextOf("Canvas/Panels/ResultPanel/Box/Win/Meter/Percent"), "0%");
    EXPECT_TRUE(ResultPanel::Instance->CanClick());
    ResultPanel::Instance->Next();
    Seconds(1);
    EXPECT_EQ(GameController::Instance->currentLevel, 6);

    // A replay counts nothing on the meter.
    Win(5);
    // Progress stays at 0 because level 5 was already cleared; a first clear would have made it 1.
    EXPECT_EQ(Prefs::GetInt("GiftProgress"), 0);
    Seconds(1);
    EXPECT_TRUE(ResultPanel::Instance->CanClick()) << "a meter that is not full lets go";
}

TEST_F(EndOfLevelPanelsTest, EachRewardLayoutSetsItsOwnSkinAndCoinsSoAClaimPaysOnlyItsOwn) {
    Boot();
    RewardPanel* panel = RewardPanel::Instance.Get();
    // A duplicate grant leaves 1000 coins to claim; the offer that follows is a skin, not coins.
    Prefs::SetInt("Lock_0_4", 1);
    panel->SetUpGrant(4);
    panel->SetUp(7, true);
    // The offer of skin 7 has to clear the coin amount left by the duplicate grant. Otherwise the
    // claim below would unlock the skin and pay 1000 coins as well.
    EXPECT_EQ(panel->coin, -1);
    panel->OnClaim();
    EXPECT_EQ(Prefs::GetInt("Coin"), 0);
    EXPECT_EQ(Prefs::GetInt("Lock_0_7"), 1);
    Seconds(0.5);

    // A declined offer is not granted by the notice of another skin.
    panel->SetUp(12, true);
    panel->Close();
    Seconds(0.5);
    // Skin 12 was declined just before. Claiming the notice of skin 2 must therefore not fall back
    // on the skin of the earlier offer.
    panel->SetUp_Notify(2);
    panel->OnClaim();
    EXPECT_FALSE(Prefs::HasKey("Lock_0_12"));
    EXPECT_EQ(Prefs::GetInt("Coin"), 0);
    Seconds(0.5);

    // A new skin granted after a duplicate does not pay the old 1000 coins.
    panel->SetUpGrant(4);
    // Skin 4 is still owned, so the grant before this one has set 1000 coins again. Skin 100 is
    // new, and its grant has to replace that amount with -1.
    panel->SetUpGrant(100);
    EXPECT_EQ(panel->coin, -1);
    panel->OnClaim();
    EXPECT_EQ(Prefs::GetInt("Coin"), 0);
    EXPECT_EQ(Prefs::GetInt("Lock_0_100"), 1);
}

TEST_F(EndOfLevelPanelsTest, TheMetersOfferIsASkinThePlayerLacksOrCoinsOnceAllAreOwned) {
    Boot();
    RewardPanel* panel = RewardPanel::Instance.Get();
    // Every skin id the wardrobe may hold is owned but one.
    for (int id = 0; id < 200; ++id)
        if (id != 104) Prefs::SetInt("Lock_0_" + std::to_string(id), 1);
    // A skin of -1 asks the panel to choose one the player lacks. With 104 the only one left, the
    // choice is certain and needs no seed.
    panel->SetUp(-1, true);
    EXPECT_EQ(panel->skin, 104);
    panel->OnClaim();
    EXPECT_EQ(Prefs::GetInt("Lock_0_104"), 1);
    Seconds(0.5);
    // The claim above has unlocked 104, so the same request now finds no free skin and falls back
    // to 1000 coins.
    panel->SetUp(-1, true);
    EXPECT_EQ(panel->skin, -1);
    EXPECT_TRUE(Shown("Canvas/Panels/RewardPanel/Box/Coins"));
    panel->OnClaim();
    EXPECT_EQ(Prefs::GetInt("Coin"), 1000);
}

TEST_F(EndOfLevelPanelsTest, TheLoseLayoutOffersReplayAndAnAdSkipThatClearsTheLevel) {
    Boot();
    ResultPanel* panel = ResultPanel::Instance.Get();
    const std::string box = "Canvas/Panels/ResultPanel/Box/";
    LevelInPlay::level = 1;
    // Shows the lose layout directly. Level 1 is set by hand above because no level has been
    // started yet.
    panel->SetUp2();
    EXPECT_TRUE(Shown(box + "Lose"));
    EXPECT_FALSE(Shown(box + "Win"));
    EXPECT_FALSE(Shown(box + "Lose/Skip")) << "level 1 shows the hand instead";
    EXPECT_TRUE(Shown(box + "Hand"));
    EXPECT_EQ(TextOf(box + "Next/Label"), "Replay");

    FixtureLevel(5, GameMode::Block);
    FixtureLevel(6, GameMode::Block);
    Prefs::SetInt("TotalUnlockedLevel_Block", 5);
    Start(5, GameMode::Block);
    GameController::Instance->Lose();
    Seconds(0.5);
    ASSERT_TRUE(Shown(box + "Lose/Skip"));
    EXPECT_FALSE(Shown(box + "Hand"));
    EXPECT_EQ(TextOf(box + "Lose/Level"), "005");
    FindComponent<engine::Button>(box + "Lose/Skip")->Press();
    // Time for the ad to finish and the next level to load. The skip then counts as a clear:
    // progress goes from 5 to 6, level 6 is running and 30 coins are paid.
    Seconds(14);
    EXPECT_EQ(Prefs::GetInt("TotalUnlockedLevel_Block"), 6);
    EXPECT_EQ(GameController::Instance->currentLevel, 6);
    EXPECT_EQ(Prefs::GetInt("Coin"), 30);
}

TEST_F(EndOfLevelPanelsTest, WithoutAHeartTheChallengeFinishedPanelGoesHomeUnderTheHeartShop) {
    Boot();
    Prefs::SetInt("TotalUnlockedLevel_Block", 13);
    Prefs::SetInt("TotalUnlockedLevel_Dungeon", 5);
    FixtureLevel(5, GameMode::Dungeon);
    FixtureLevel(13, GameMode::Block);
    Start(5, GameMode::Dungeon);
    Tap("map0/Square");
    Seconds(3);
    ASSERT_TRUE(FinishChallengePanel::Instance->IsShown());
    // Winning left the player's one heart in place, so it is spent here to reach the panel's
    // button with none.
    HeartManager::Instance->UseHeart();
    ASSERT_EQ(HeartManager::Instance->GetHeart(), 0);
    FinishChallengePanel::Instance->PlayNormalLevel();
    Seconds(0.6);
    EXPECT_TRUE(HeartPanel::Instance->IsShown());
    EXPECT_TRUE(Shown("Canvas/Menu/Home"));
    EXPECT_EQ(LevelManager::Instance->selectedLevelMap.Get(), nullptr);
    // The label promises level 13, but with no heart the button must lead home, with the shop on
    // top and no level loaded.
    EXPECT_EQ(Count("LEVEL_0_013"), 0) << "no level starts without a heart";
}

// One hint at most on a win: the spin wheel's first, then the daily gift's.
struct HintCase {
    // The first five fields are the situation before the win, and the four bools after them say
    // what the panel should show. A button and its hint are separate, since a button can be there
    // without its hint.
    int level;
    bool spinTut;
    bool dailyTut;
    int firstSpinTut; // stored before the win
    int hoursSinceSpin;
    bool spinButton;
    bool spinHint;
    bool dailyButton;
    bool dailyHint;
};

TEST_F(EndOfLevelPanelsTest, AWinShowsAtMostOneHintAndEachOnlyTheFirstTime) {
    // Read across the rows, the wheel's button is there at levels 3 and 6 but not at 2, and the
    // daily button at 6 but not at 3. The last two rows reach the daily hint by different ways:
    // one has the spin hint switched off, the other has already used it up.
    const HintCase cases[] = {
        {3, true, false, 0, 25, true, true, false, false},
        {3, true, false, 0, 2, true, false, false, false},  // spun today: no hint, but used up
        {2, true, true, 0, 25, false, false, false, false}, // too early for either
        {6, false, true, 0, 25, true, false, true, true},
        {6, true, true, 1, 25, true, false, true, true}, // the spin hint was seen: the gift's turn
    };
    Boot();
    ResultPanel* panel = ResultPanel::Instance.Get();
    // Noon on a fixed day makes the hours in the table exact: 2 hours back is 10:00 on the same
    // day, 25 hours back is 11:00 on the day before.
    engine::DateTime now(2027, 1, 3, 12, 0, 0);
    engine::DateTime::SetNowForTests(now);
    const std::string box = "Canvas/Panels/ResultPanel/Box/";
    for (const HintCase& c : cases) {
        SCOPED_TRACE(&c - cases);
        Prefs::SetInt("FirstSpinTut", c.firstSpinTut);
        Prefs::SetInt("FirstDailyGiftTut", 0);
        // The table's hours become seconds before the fixed time, for example 25 x 3600 = 90000.
        PrefInfo::SetLastSpinTime(now.AddSeconds(-3600LL * c.hoursSinceSpin));
        panel->spinTut = c.spinTut;
        panel->dailyRewardTut = c.dailyTut;
        LevelInPlay::level = c.level;
        panel->SetUp(c.level, 500, 0);
        EXPECT_EQ(Shown(box + "Spin"), c.spinButton);
        EXPECT_EQ(Shown(box + "SpinHand"), c.spinHint);
        EXPECT_EQ(Shown(box + "SpinBlur"), c.spinHint);
        EXPECT_EQ(Shown(box + "Daily"), c.dailyButton);
        EXPECT_EQ(Shown(box + "DailyHand"), c.dailyHint);
        // Holds for the second row too, where the wheel was spun two hours ago: the hint stays
        // hidden but its one chance is stored as used.
        if (c.level >= 3 && c.spinTut) {
            EXPECT_EQ(Prefs::GetInt("FirstSpinTut"), 1);
        }
        // The next win shows the same hint no more.
        panel->SetUp(c.level, 500, 0);
        EXPECT_FALSE(Shown(box + "SpinHand"));
        EXPECT_FALSE(Shown(box + "DailyHand"));
    }
    // Lifts the fixed time again before the wheel is opened, so that nothing after the table runs
    // on it.
    engine::DateTime::SetNowForTests(std::nullopt);
    // The spin hint's button opens the wheel.
    panel->OpenSpin();
    ASSERT_NE(SpinPanel::Instance.Get(), nullptr);
    EXPECT_TRUE(SpinPanel::Instance->IsShown());
}

// Where the coins' offer shows outside the Block levels.
struct OfferByModeCase {
    // The Block progress decides how many Dungeon levels are open, 5 at 13 and 10 at 19, and so
    // whether the coin offer shows for a Dungeon win.
    GameMode mode;
    int level;
    int blockProgress;
    bool offerShown;
};

TEST_F(EndOfLevelPanelsTest, ChallengeWinsOfferCoinsOnlyOnceTheModeHasMoreThanFiveLevelsOpen) {
    const OfferByModeCase cases[] = {
        {GameMode::Dungeon, 3, 13, false}, // five levels open
        {GameMode::Dungeon, 3, 19, true},  // ten
        {GameMode::IQ, 12, 13, true},      // a Block threshold's number in IQ offers no mode
    };
    Boot();
    ResultPanel* panel = ResultPanel::Instance.Get();
    const std::string win = "Canvas/Panels/ResultPanel/Box/Win/";
    for (const OfferByModeCase& c : cases) {
        SCOPED_TRACE(&c - cases);
        Prefs::SetInt("TotalUnlockedLevel_Block", c.blockProgress);
        // Mode and level are set by hand because no level is played; they have to be in place
        // before SetUp builds the result from them.
        LevelInPlay::mode = c.mode;
        LevelInPlay::level = c.level;
        panel->SetUp(c.level, 500, 0);
        EXPECT_EQ(Shown(win + "X2"), c.offerShown);
        EXPECT_FALSE(Shown(win + "ChallengeOffer"));
        EXPECT_EQ(Shown(win + "TopChallenge"), c.mode == GameMode::Dungeon);
    }
    // None of the rows makes a new-mode offer, so the mark for having shown one must not be stored
    // either.
    EXPECT_FALSE(Prefs::HasKey("DidShow_0_0"));
}
