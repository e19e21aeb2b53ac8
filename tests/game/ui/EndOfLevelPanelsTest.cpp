#include "../MainSceneFixture.h"
#include "engine/content/PrefabData.h"
#include "engine/content/Resources.h"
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
#include "game/economy/CoinManager.h"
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
#include "game/ui/MessagePanel.h"
#include "game/ui/RandomLevelPanel.h"
#include "game/ui/RatePanel.h"
#include "game/ui/ResultPanel.h"
#include "game/ui/ResultPanelFail.h"
#include "game/ui/RewardPanel.h"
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
    void SetUp() override {
        MainSceneFixture::SetUp();
        Localization::Reset();
    }
    void TearDown() override {
        engine::Device::Reset();
        Localization::Reset();
        engine::Resources::SetRoot(TWINEXIT_CONTENT_DIR); // forgets the fixture levels
        MainSceneFixture::TearDown();
    }
    void Boot() {
        MainSceneFixture::Boot();
        if (HasFatalFailure()) return;
        LevelManager::Instance->totalLevels = {275, 70, 70, 60, 60, 0, 3};
    }
    static void FixtureLevel(int level, GameMode mode) {
        engine::Resources::Add<engine::PrefabData>(
            LevelManager::GetPlainLevelPath(level, mode),
            engine::Resources::LoadPrefab("levels/IQ/Level 1"));
    }
    std::string TextOf(const std::string& path) const {
        auto* t = FindComponent<engine::Text>(path);
        return t ? t->GetText() : "<missing " + path + ">";
    }
    // A target of the loaded level's working copy.
    void Tap(const std::string& target) {
        LevelMap* map = LevelManager::Instance->selectedLevelMap.Get();
        ASSERT_NE(map, nullptr);
        engine::Transform* t = map->transform->Find(target);
        ASSERT_NE(t, nullptr) << target;
        t->gameObject->GetComponent<SelectionHandler>()->Select();
    }
    void Start(int level, GameMode mode) {
        Controller::Instance->PlayChallenge(level, mode);
        Seconds(0.6);
    }
    // Plays the fixture level to its result panel.
    void Win(int level) {
        Start(level, GameMode::Block);
        Tap("map" + std::to_string(Attempts()) + "/Square");
        Seconds(3);
    }
    int Attempts() const {
        LevelMap* map = LevelManager::Instance->selectedLevelMap.Get();
        return map ? map->t - 1 : 0;
    }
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
    EXPECT_EQ(Prefs::GetInt("Rate"), 0);

    // Level 10 cleared again while the player has not rated: asked again.
    Win(10);
    ResultPanel::Instance->Next();
    Seconds(0.5);
    ASSERT_TRUE(rate->IsShown());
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
    EXPECT_EQ(Count("OUTOFHEART_001"), 0);

    ResultPanelFail::Instance->Retry();
    ResultPanelFail::Instance->Retry(); // one press per showing
    Seconds(0.5);
    EXPECT_FALSE(ResultPanelFail::Instance->IsShown());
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
    for (const char* hidden : {"Retry", "Skip", "PlayNormal", "RetrySmall"})
        EXPECT_FALSE(Shown(std::string("Canvas/Panels/ResultPanelFail/Box/") + hidden)) << hidden;
    EXPECT_TRUE(Shown("Canvas/Panels/ResultPanelFail/Box/Normal"));
    EXPECT_EQ(TextOf("Canvas/Panels/ResultPanelFail/Box/Normal/Level"), "LEVEL 004");
    EXPECT_EQ(Count("OUTOFHEART_004"), 1);

    Seconds(1);
    Back();
    Seconds(0.5);
    EXPECT_TRUE(ResultPanelFail::Instance->IsShown());
    // Retry with no heart keeps the heart offers up.
    ResultPanelFail::Instance->Retry();
    EXPECT_TRUE(ResultPanelFail::Instance->IsShown());
    EXPECT_TRUE(ResultPanelFail::Instance->canClick);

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
    Seconds(2);
    EXPECT_FALSE(Shown("Canvas/Panels/ResultPanel")) << "the result waits for the offer";

    offer->Close(); // declined
    Seconds(0.5);
    EXPECT_TRUE(Shown("Canvas/Panels/ResultPanel/Box/Win"));
    EXPECT_EQ(Count("SkinRescue_Close_Lose_it"), 1);
    EXPECT_FALSE(Prefs::HasKey("Lock_0_7"));

    // Taken: the skin is owned and worn, and a running trial ends.
    Prefs::SetInt("TrialSkin", 3);
    offer->SetUp(7, true);
    offer->OnClaim();
    EXPECT_EQ(Prefs::GetInt("Lock_0_7"), 1);
    EXPECT_EQ(Prefs::GetInt("Skin0"), 7);
    EXPECT_EQ(Prefs::GetInt("TrialSkin"), -1);
}

TEST_F(EndOfLevelPanelsTest, ASkinGrantedTwiceBecomesCoinsAndAnOfferWithoutASkinGrantsNothing) {
    Boot();
    RewardPanel* panel = RewardPanel::Instance.Get();
    Prefs::SetInt("Lock_0_4", 1);
    panel->SetUpGrant(4);
    EXPECT_EQ(panel->skin, -1);
    EXPECT_TRUE(Shown("Canvas/Panels/RewardPanel/Box/Coins"));
    EXPECT_TRUE(Shown("Canvas/Panels/RewardPanel/Box/Claim"));
    panel->OnClaim();
    EXPECT_EQ(CoinManager::Instance->GetCoin(), 1000);
    EXPECT_EQ(Prefs::GetInt("Coin"), 1000);

    Seconds(0.5);
    panel->SetUp(-1, true);
    panel->OnClaim();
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
    EXPECT_EQ(Prefs::GetInt("TotalUnlockedLevel_Block"), 276);

    engine::Random::Seed(3);
    for (int level = 2; level <= 274; ++level)
        FixtureLevel(level, GameMode::Block);
    RandomLevelPanel::Instance->PlayRandom();
    Seconds(0.6);
    EXPECT_TRUE(game::LevelInPlay::isRandom);
    int first = GameController::Instance->currentLevel;
    EXPECT_GE(first, 2);
    EXPECT_LE(first, 274);
    EXPECT_EQ(Count("RANDOM_0_" + FireBaseManager::GetLevel(first)), 1);
    // Next after a random level picks another one.
    for (int i = 0; i < 5; ++i) {
        GameController::Instance->isLevelDone = true;
        GameController::Instance->NextLevel();
        ASSERT_GE(GameController::Instance->currentLevel, 2);
        ASSERT_LE(GameController::Instance->currentLevel, 274);
    }

    // The panel's other button goes home.
    GameController::Instance->currentLevel = 275;
    GameController::Instance->isLevelDone = true;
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
    Prefs::SetInt("TotalUnlockedLevel_Dungeon", 5);
    FixtureLevel(5, GameMode::Dungeon);
    FixtureLevel(13, GameMode::Block);
    Start(5, GameMode::Dungeon);
    Tap("map0/Square");
    Seconds(3);
    ASSERT_TRUE(FinishChallengePanel::Instance->IsShown());
    EXPECT_FALSE(Shown("Canvas/Panels/ResultPanel"));
    EXPECT_EQ(Prefs::GetInt("TotalUnlockedLevel_Dungeon"), 6);
    EXPECT_EQ(TextOf("Canvas/Panels/FinishChallengePanel/Box/Mode"), "TREASURE MODE");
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
    GameController::Instance->currentEarnedCoin = 2; // two coins picked up
    Tap("map0/Square");
    Seconds(3);
    ASSERT_TRUE(Shown("Canvas/Panels/ResultPanel/Box/Win"));
    EXPECT_EQ(TextOf("Canvas/Panels/ResultPanel/Box/Win/Coins"), "+200");
    EXPECT_EQ(CoinManager::Instance->GetCoin(), 200);
    EXPECT_EQ(Prefs::GetInt("Coin"), 200);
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
    EXPECT_FALSE(particles->IsEmitting());

    // Low effects: they stay stopped.
    GameController::Instance->isLowSettings = true;
    Start(1, GameMode::IQ);
    EXPECT_FALSE(particles->IsEmitting());
}

// A platform that asks for tracking consent, counting the asks.
class CountingConsent : public engine::TrackingConsent {
public:
    int* asked;
    explicit CountingConsent(int* asked) : asked(asked) {}
    engine::ConsentStatus Status() const override { return engine::ConsentStatus::NotDetermined; }
    void Request(std::function<void(engine::ConsentStatus)> done) override {
        ++*asked;
        if (done) done(engine::ConsentStatus::Denied);
    }
};

TEST_F(EndOfLevelPanelsTest, EveryStartCountsForAdPacingAndARefusedInterstitialAsksForConsent) {
    int asked = 0;
    engine::Device::SetConsent(std::make_unique<CountingConsent>(&asked));
    Boot();
    MasterControl* hub = MasterControl::Instance.Get();
    ASSERT_TRUE(hub && hub->adsController);
    int before = hub->adsController->countGame;
    Start(1, GameMode::IQ);
    EXPECT_EQ(hub->adsController->countGame, before + 1);
    // Level 1 of a new player: the pacing lets no interstitial through, so the prompt asks.
    GameController::Instance->Retry();
    EXPECT_EQ(hub->adsController->countGame, before + 2);
    EXPECT_EQ(asked, 1);
}

} // namespace
