/*
 * Exercises the in-level display in two ways: the chapter bar alone on a bare canvas, and the
 * whole HUD in the booted main scene. HudTest stores progress and hearts first, then Play boots,
 * starts a Block level and keeps the HUD it finds. From there the tests inject pointer and key
 * events or call the HUD's methods, let frames run, and look at the panels shown, the logged event
 * names, the stored progress and the time scale. Tests that call Play in a loop clear the events
 * first, so that counts belong to one row.
 */
#include "../MainSceneFixture.h"
#include "PanelFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/LevelInPlay.h"
#include "game/flow/Controller.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelManager.h"
#include "game/level/LevelMap.h"
#include "game/ui/GameUI.h"
#include "game/ui/KeyPanel.h"
#include "game/ui/LevelProgress.h"
#include "game/ui/PausePanel.h"
#include "game/ui/ResultPanel.h"

#include <functional>
#include <memory>
#include <string>

using namespace game;
using engine::Prefs;

namespace {

// The chapter bar alone: a filled image and seven markers, as the HUD holds them.
class LevelProgressTest : public game_ui_test::PanelFixture {
protected:
    LevelProgress* bar = nullptr;
    engine::Image* fill = nullptr;

    void SetUp() override {
        PanelFixture::SetUp();
        auto* go = engine::GameObject::Create("Chapter", canvas->transform);
        bar = go->AddComponent<LevelProgress>();
        fill = engine::GameObject::Create("Fill", go->transform)->AddComponent<engine::Image>();
        bar->progress = fill;
        for (int i = 0; i < 7; ++i)
            bar->mileStones.emplace_back(
                engine::GameObject::Create("Star" + std::to_string(i), go->transform));
    }
    // Counts markers by their own active flag, not by whether they can be seen, so the count still
    // holds when the bar's object is switched off, as in the hidden-bar test.
    int Lit() const {
        int n = 0;
        for (const auto& stone : bar->mileStones)
            n += stone->ActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(LevelProgressTest, TheBarFillsToTheLevelsPlaceInItsChapterLightingMarkersOneByOne) {
    // The expected place is (level - 1) % 8 out of 7: level 12 gives 11 % 8 = 3, hence 3/7 and
    // three markers, while 8 and 16 give 7 and a full bar. Zero and negative levels read as the
    // start. Some rows follow a full bar with a lower target, so leftovers would show.
    struct Case {
        int level;
        float fill;
        int lit;
    } cases[] = {{1, 0, 0}, {9, 0, 0},         {12, 3.0f / 7, 3}, {16, 1, 7},
                 {8, 1, 7}, {10, 1.0f / 7, 1}, {0, 0, 0},         {-5, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        bar->SetUp(c.level);
        // From empty: at most the first step is taken.
        EXPECT_LE(Lit(), 1);
        // One step adds at most 1/speed of the width. As the row before may have left the bar
        // full, this also shows that SetUp emptied it.
        EXPECT_LE(fill->FillAmount(), 1 / bar->speed);
        int seen = Lit();
        // Looks after each frame, since a bar that jumped to its target or flickered on the way
        // would end with the same numbers.
        for (int f = 0; f < 120; ++f) {
            Frame();
            EXPECT_LE(Lit(), seen + 1) << "one marker a step";
            EXPECT_GE(Lit(), seen) << "a lit marker stays lit";
            seen = Lit();
        }
        EXPECT_FLOAT_EQ(fill->FillAmount(), c.fill);
        EXPECT_EQ(Lit(), c.lit);
    }
}

TEST_F(LevelProgressTest, AnotherLevelStartsTheBarAgainFromEmpty) {
    bar->SetUp(16);
    Seconds(0.5);
    // More than two markers must be lit here, so that the count of two for level 11 (10 % 8 = 2)
    // can only come from a restart.
    ASSERT_GT(Lit(), 2);
    bar->SetUp(11);
    EXPECT_LE(Lit(), 1);
    Seconds(2);
    EXPECT_EQ(Lit(), 2);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 2.0f / 7);
}

TEST_F(LevelProgressTest, OddContentStillEndsWhereTheLevelIs) {
    // Level 14 lies at 13 % 8 = 5, so the fill ends at 5/7 whatever the rate or the number of
    // markers, and the lit count is cut to the markers there are. With a rate of zero or less,
    // 1/speed gives no usable step, yet the bar must still arrive.
    struct Case {
        const char* what;
        float speed;
        size_t markers;
        int lit;
    } cases[] = {{"no fill rate", 0, 7, 5},
                 {"a negative rate", -3, 7, 5},
                 {"one step fills it", 1, 7, 5},
                 {"fewer markers", 50, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar->speed = c.speed;
        // The shrinking row has to stay last: resize drops the tail, and growing back to seven
        // would append default entries instead of those objects, which Lit would then dereference.
        bar->mileStones.resize(c.markers);
        bar->SetUp(14);
        Seconds(2);
        EXPECT_FLOAT_EQ(fill->FillAmount(), 5.0f / 7);
        EXPECT_EQ(Lit(), c.lit);
    }
}

TEST_F(LevelProgressTest, AHiddenBarShowsWhereItEndsAtOnce) {
    bar->gameObject->SetActive(false);
    // No frame runs between this call and the checks, so a bar that is switched off must reach 4/7
    // (12 % 8 = 4) without later updates.
    bar->SetUp(13);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 4.0f / 7);
    EXPECT_EQ(Lit(), 4);
}

TEST(PausePanelLabelTest, FourLevelsMakeAChapter) {
    // The label counts chapters in fours, (level - 1) / 4 + 1, unlike the bar's groups of eight:
    // 12 gives 11 / 4 = 2, so chapter 3, and 13 begins chapter 4. The level number does not
    // restart within a chapter, and 0 is raised to 1.
    struct Case {
        int level;
        const char* label;
    } cases[] = {{1, "Chapter 1-Level 1"},   {4, "Chapter 1-Level 4"},   {5, "Chapter 2-Level 5"},
                 {12, "Chapter 3-Level 12"}, {13, "Chapter 4-Level 13"}, {0, "Chapter 1-Level 1"}};
    for (const Case& c : cases)
        EXPECT_EQ(PausePanel::ChapterLabel(c.level), c.label) << c.level;
}

// The shipped main scene, with every level component, in Block level 12.
class HudTest : public game_test::MainSceneFixture {
protected:
    GameUI* hud = nullptr;

    // Services takes ownership of the network. The skip test calls this ahead of Play, so the
    // scene boots with it in place.
    void UseAds(engine::SimulatedAdSettings settings) {
        engine::Services::SetAds(std::make_unique<engine::SimulatedAdNetwork>(settings));
    }
    void SetUp() override {
        MainSceneFixture::SetUp();
        game_test::RegisterGameComponents();
        FreshStore();
    }
    // Block levels 1 to 12 cleared, hearts to spare.
    void FreshStore() {
        Prefs::SetStore(nullptr);
        // Baseline of the skip and win tests: a counted clear moves it to 14, a level left
        // unfinished keeps 13.
        Prefs::SetInt("TotalUnlockedLevel_Block", 13);
        Prefs::SetInt("Heart", 5);
    }
    void TearDown() override {
        // The time scale is global and pausing sets it to zero; a test that ends paused would
        // otherwise freeze game time for the next one.
        engine::Time::SetTimeScale(1);
        MainSceneFixture::TearDown();
    }
    // Finds the HUD anew after each boot, so a pointer from an earlier Play is not carried on. The
    // asserts return from this helper alone; a caller's later steps still run after a failure.
    void Play(int level = 12) {
        Boot();
        Controller::Instance->PlayChallenge(level, GameMode::Block);
        Seconds(1);
        hud = GameUI::Instance.Get();
        ASSERT_NE(hud, nullptr);
        ASSERT_TRUE(Shown("Canvas/Panels/GameUI"));
        ASSERT_NE(LevelMap::loaded.Get(), nullptr);
    }
    void Click(const std::string& path) {
        engine::GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->ActiveInHierarchy()) << path;
        ClickObject(o);
    }
    // Press and release at the centre of a UI object, as a finger would.
    void ClickObject(engine::GameObject* o);
    bool InLevel(int level) const {
        return LevelMap::loaded.Get() && LevelInPlay::level == level &&
               Shown("Canvas/Panels/GameUI");
    }
};

void HudTest::ClickObject(engine::GameObject* o) {
    // The centre is in screen coordinates: a button at x 100 and 40 wide is touched at 120. Press
    // and release share that point, with a frame after each, so the input system sees two separate
    // phases and no drag.
    engine::Rect r = o->GetComponent<engine::RectTransform>()->ScreenRect();
    engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    engine::Input::InjectPointer(1, engine::PointerPhase::Began, at);
    Frame();
    engine::Input::InjectPointer(1, engine::PointerPhase::Ended, at);
    Frame();
}

TEST_F(HudTest, TheHudNamesTheLevelAndFillsItsChapter) {
    Play(12);
    EXPECT_EQ(FindComponent<engine::Text>("Canvas/Panels/GameUI/Top/Level")->GetText(),
              "LEVEL 012");
    EXPECT_TRUE(Shown("Canvas/Panels/GameUI/Top/Normal/Chapter"));
    Seconds(2);
    EXPECT_FLOAT_EQ(
        FindComponent<engine::Image>("Canvas/Panels/GameUI/Top/Normal/Chapter/Fill")->FillAmount(),
        3.0f / 7);
    EXPECT_FALSE(Shown("Canvas/Panels/GameUI/QuickMessage"));
}

// A challenge level names itself and its mode only, and keeps the key display of its keys.
TEST_F(HudTest, AChallengeLevelShowsItsOwnLabelAndTheKeys) {
    Boot();
    // Started without Play, which passes Block as the mode.
    Controller::Instance->PlayChallenge(2, GameMode::Dungeon);
    Seconds(1);
    ASSERT_TRUE(Shown("Canvas/Panels/GameUI"));
    EXPECT_FALSE(Shown("Canvas/Panels/GameUI/Top/Level"));
    EXPECT_TRUE(Shown("Canvas/Panels/GameUI/Top/Challenge/Mode"));
    EXPECT_EQ(FindComponent<engine::Text>("Canvas/Panels/GameUI/Top/Challenge/Level")->GetText(),
              "LEVEL 002");
    EXPECT_TRUE(KeyPanel::Instance.Get() && KeyPanel::Instance->gameObject->ActiveInHierarchy());
    // Back in Block the Block label returns.
    Controller::Instance->PlayChallenge(12, GameMode::Block);
    Seconds(1.5);
    EXPECT_TRUE(Shown("Canvas/Panels/GameUI/Top/Level"));
    EXPECT_FALSE(Shown("Canvas/Panels/GameUI/Top/Challenge"));
}

// The wallets show in the HUD; a press on them leaves the level running, no shop over it.
TEST_F(HudTest, TheHudShowsHeartsAndCoinsWithoutOpeningTheShops) {
    // Stored before Play so that it is there when the scene boots. The 5 hearts come from
    // FreshStore and show that starting the level has not taken one.
    Prefs::SetInt("Coin", 1234);
    Play(12);
    EXPECT_EQ(FindComponent<engine::Text>("Canvas/Panels/GameUI/HeartCounter/Amount")->GetText(),
              "5");
    EXPECT_EQ(FindComponent<engine::Text>("Canvas/Panels/GameUI/CoinCounter/Amount")->GetText(),
              "1234");
    for (const char* counter : {"HeartCounter", "CoinCounter"}) {
        SCOPED_TRACE(counter);
        Click(std::string("Canvas/Panels/GameUI/") + counter);
        Seconds(0.5);
        EXPECT_FALSE(Shown("Canvas/Panels/HeartPanel"));
        EXPECT_FALSE(Shown("Canvas/Panels/CoinShopPanel"));
        EXPECT_EQ(engine::Time::TimeScale(), 1);
    }
}

TEST_F(HudTest, PauseStopsGameTimeAndResumingRestoresIt) {
    // The ways out are functions run in the middle of the same checks, so the buttons and the key
    // must leave the level in the same state. One level serves the three rows, which also shows
    // that pausing can be repeated.
    struct Case {
        const char* how;
        std::function<void()> resume;
    } cases[] = {
        {"Resume", [this] { Click("Canvas/Panels/PausePanel/Box/Resume"); }},
        {"the close button", [this] { Click("Canvas/Panels/PausePanel/Box/Close"); }},
        {"the back key",
         [this] {
             engine::Input::InjectKey("Escape", true);
             Frame();
             engine::Input::InjectKey("Escape", false);
             Frame();
         }},
    };
    Play(12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Seconds(1); // the back key's guard after the last panel
        Click("Canvas/Panels/GameUI/Top/Pause");
        ASSERT_TRUE(Shown("Canvas/Panels/PausePanel"));
        EXPECT_EQ(FindComponent<engine::Text>("Canvas/Panels/PausePanel/Box/Level")->GetText(),
                  "Chapter 3-Level 12");
        EXPECT_EQ(engine::Time::TimeScale(), 0);
        // Taken while paused, since the clock ran until then. Frames go on with the scale at zero,
        // so equality shows that they added no game time, and the later comparison that the clock
        // moved again.
        double before = engine::Time::Now();
        Seconds(1);
        EXPECT_EQ(engine::Time::Now(), before) << "game time stands still";
        c.resume();
        Seconds(1);
        EXPECT_FALSE(Shown("Canvas/Panels/PausePanel"));
        EXPECT_EQ(engine::Time::TimeScale(), 1);
        EXPECT_GT(engine::Time::Now(), before);
        EXPECT_TRUE(InLevel(12));
    }
}

TEST_F(HudTest, TheEscapeKeyPausesTheLevel) {
    Play(12);
    // With the second inside Play this outlasts the hold on the back key, which could otherwise
    // swallow the press.
    Seconds(1);
    engine::Input::InjectKey("Escape", true);
    Frame();
    engine::Input::InjectKey("Escape", false);
    Frame();
    EXPECT_TRUE(Shown("Canvas/Panels/PausePanel"));
    EXPECT_EQ(engine::Time::TimeScale(), 0);
}

TEST_F(HudTest, ThePauseMenuLeadsHomeOrStartsTheLevelAgain) {
    struct Case {
        const char* button;
        bool home;
        bool selection;
    } cases[] = {{"Home", true, false}, {"SelectLevel", true, true}, {"Retry", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        events.clear();
        Play(12);
        Click("Canvas/Panels/GameUI/Top/Pause");
        Click(std::string("Canvas/Panels/PausePanel/Box/") + c.button);
        Seconds(1);
        EXPECT_EQ(engine::Time::TimeScale(), 1);
        EXPECT_FALSE(Shown("Canvas/Panels/PausePanel"));
        if (c.home) {
            EXPECT_TRUE(Shown("Canvas/Menu/Home"));
            EXPECT_FALSE(Shown("Canvas/Panels/GameUI"));
            EXPECT_EQ(LevelManager::Instance->selectedLevelMap.Get(), nullptr);
            EXPECT_EQ(Shown("Canvas/Panels/SelectLevelPanel"), c.selection);
        } else {
            EXPECT_TRUE(InLevel(12));
            // One start from Play and one from Retry. The name holds the mode number, 0 for Block,
            // and the level in three digits.
            EXPECT_EQ(Count("LEVEL_0_012"), 2);
        }
    }
}

// Another level started under the pause menu (a menu of the game, a script) takes it away.
TEST_F(HudTest, ThePauseMenuGoesWithTheLevelItPaused) {
    Play(12);
    hud->OpenPause();
    ASSERT_TRUE(Shown("Canvas/Panels/PausePanel"));
    // Goes straight to the controller, past the menu's buttons, so the level change itself has to
    // close the menu and release the time scale.
    GameController::Instance->SetUp(11, GameMode::Block);
    Seconds(1);
    EXPECT_FALSE(Shown("Canvas/Panels/PausePanel"));
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_TRUE(InLevel(11));
}

TEST_F(HudTest, HomeBuildsTheHomeScreen) {
    Play(12);
    Click("Canvas/Panels/GameUI/Top/Home");
    Seconds(1);
    EXPECT_TRUE(Shown("Canvas/Menu/Home"));
    EXPECT_FALSE(Shown("Canvas/Panels/GameUI"));
    EXPECT_EQ(LevelManager::Instance->selectedLevelMap.Get(), nullptr);
    // The count stands at two after the boot and one return; a press handled twice would raise it
    // further.
    EXPECT_EQ(Controller::Instance->backHomeCount, 2);
}

TEST_F(HudTest, ThePaidSkipWinsTheLevelAtOnce) {
    Play(12);
    Click("Canvas/Panels/GameUI/Top/Skip");
    Seconds(15); // the rewarded ad watched to its end
    EXPECT_EQ(Count("REWARDAD_SKIP_012"), 1);
    EXPECT_EQ(Prefs::GetInt("TotalUnlockedLevel_Block"), 14) << "a clear of level 12";
    EXPECT_TRUE(Shown("Canvas/Panels/ResultPanel"));
    EXPECT_FALSE(Shown("Canvas/Panels/GameUI"));
}

TEST_F(HudTest, ASkipThatDoesNotPayLeavesTheLevelRunning) {
    // When told is false an ad comes on screen and the test closes it; when true, none comes up.
    struct Case {
        const char* what;
        engine::SimulatedAdSettings ads;
        bool told;
    } cases[] = {
        {"no ad to be had",
         [] {
             engine::SimulatedAdSettings s;
             s.fillRate = 0;
             return s;
         }(),
         true},
        {"closed before its end",
         [] {
             engine::SimulatedAdSettings s;
             // Keeps the ad on screen until Close is called, so the test can end it before its
             // reward is due.
             s.autoClose = false;
             return s;
         }(),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        UseAds(c.ads);
        Play(12);
        Seconds(2); // the ads are loaded (or have failed)
        Click("Canvas/Panels/GameUI/Top/Skip");
        Seconds(3);
        if (!c.told) {
            auto& network = static_cast<engine::SimulatedAdNetwork&>(engine::Services::Ads());
            ASSERT_TRUE(network.IsShowing());
            EXPECT_TRUE(network.Close()); // early: its reward forfeit
        }
        // Leaves time for a late reward to arrive, so the zero below means no payment and not one
        // still on its way.
        Seconds(6);
        EXPECT_EQ(Count("REWARDAD_SKIP_012"), 0);
        EXPECT_FALSE(LevelInPlay::isDone);
        EXPECT_TRUE(InLevel(12));
        EXPECT_FALSE(Shown("Canvas/Panels/ResultPanel"));
        EXPECT_EQ(Prefs::GetInt("TotalUnlockedLevel_Block"), 13);
    }
}

// Once the heroes are home, the HUD's buttons do nothing: the result comes as usual.
TEST_F(HudTest, TheHudButtonsAreInertOnceTheLevelIsWon) {
    struct Case {
        const char* what;
        // Takes the HUD as an argument because Play finds it anew for each row. Calling the
        // methods directly tests their own refusal, whatever the state of the buttons.
        std::function<void(GameUI&)> press;
    } cases[] = {
        {"Retry", [](GameUI& h) { h.Retry(); }},
        {"Home", [](GameUI& h) { h.ToHome(); }},
        {"Pause", [](GameUI& h) { h.OpenPause(); }},
        {"Skip", [](GameUI& h) { h.Skip(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        FreshStore();
        Play(12);
        // Ends the level as won without playing it. The first press follows a frame later and the
        // second after 0.6 seconds more, so both sides of the hand-over to the director are
        // covered.
        LevelMap::loaded->Finish();
        Frame();
        c.press(*hud);
        Seconds(0.6);
        EXPECT_FALSE(Shown("Canvas/Panels/PausePanel"));
        c.press(*hud); // and again, once the director has the win
        Seconds(4);
        EXPECT_EQ(engine::Time::TimeScale(), 1);
        EXPECT_EQ(Count("LEVEL_0_012"), 1);
        EXPECT_FALSE(Shown("Canvas/Menu/Home"));
        EXPECT_FALSE(Shown("Canvas/Panels/PausePanel"));
        EXPECT_TRUE(Shown("Canvas/Panels/ResultPanel"));
        EXPECT_EQ(Prefs::GetInt("TotalUnlockedLevel_Block"), 14) << "one clear";
        EXPECT_EQ(Count("REWARDAD_SKIP_012"), 0);
    }
}

TEST_F(HudTest, AQuickMessageShowsForAWhile) {
    Play(12);
    hud->ShowQuickMessage("Hello");
    EXPECT_TRUE(Shown("Canvas/Panels/GameUI/QuickMessage"));
    EXPECT_EQ(FindComponent<engine::Text>("Canvas/Panels/GameUI/QuickMessage/Text")->GetText(),
              "Hello");
    // Waits by the HUD's own setting plus a tenth, so the test still holds if the duration is
    // changed.
    Seconds(hud->quickMessageTime + 0.1);
    EXPECT_FALSE(Shown("Canvas/Panels/GameUI/QuickMessage"));
}

} // namespace
