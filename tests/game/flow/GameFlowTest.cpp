/*
 * Plays the main scene from boot to result and back home, as a player would. The cases start
 * levels through the Home and Controller singletons, tap shapes by their scene path, and run the
 * clock forward so that delays, fades and counts can finish. Outcomes are then read from which
 * panels are shown, from the prefs store and from the number of times an event was logged. Waits
 * matter: a level begins only some time after it is asked for, and its result follows later still.
 * The final case starts from the loading scene instead and follows it into the main one.
 */
#include "../MainSceneFixture.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/Controller.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelManager.h"
#include "game/level/LevelMap.h"
#include "game/level/SelectionHandler.h"
#include "game/services/FireBaseManager.h"
#include "game/ui/FinishEndlessPanel.h"
#include "game/ui/GameUI.h"
#include "game/ui/Home.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/ResultPanel.h"
#include "game/ui/ResultPanelFail.h"
#include "game/ui/UiHooks.h"
#include "support/SceneHarness.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace game;
using engine::Prefs;

namespace {

// The shipped main scene on a fresh store, booted to its home screen.
class GameFlowTest : public game_test::MainSceneFixture {
protected:
    // The target path names the loaded level and its working copy, as in "Level 1/map0/Square".
    // Select is called directly, so no pointer input is involved. A failed assert leaves only this
    // helper; the calling test runs on.
    void Tap(const std::string& target) {
        engine::GameObject* o = Find("GameController/LevelManager/" + target);
        ASSERT_NE(o, nullptr) << target;
        o->GetComponent<SelectionHandler>()->Select();
    }
};

TEST_F(GameFlowTest, BootBuildsTheHomeScreenAndFadesTheOverlayOut) {
    Boot();
    Controller* director = Controller::Instance.Get();
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(director->backHomeCount, 1);
    EXPECT_TRUE(Shown("Canvas/Menu/Home"));
    EXPECT_FALSE(Shown("Canvas/StartOverlay"));
    int blockLevels = LevelManager::Instance->GetTotalLevel(0);
    // The expected number is capped by the count, so a build with no Block levels would expect
    // "LEVEL 0 / 0".
    EXPECT_EQ(FindComponent<engine::Text>("Canvas/Menu/Home/Level")->GetText(),
              "LEVEL " + std::to_string(std::min(1, blockLevels)) + " / " +
                  std::to_string(blockLevels));
    // A fresh install: the gem migration ran with nothing cleared, the first launch is counted.
    EXPECT_EQ(Prefs::GetInt("GemCheck"), 1);
    EXPECT_EQ(Prefs::GetInt("Gem"), 0);
    EXPECT_EQ(Count("Count_Session_001"), 1);
    // The stored counter is already one past the session just logged: event 001 goes with a stored
    // 2.
    EXPECT_EQ(Prefs::GetInt("CountSession"), 2);
}

TEST_F(GameFlowTest, IQLevelsArePlayedWonAndFollowedToTheEnd) {
    Boot();
    Home::Instance->PlayIQMode(0);
    // Two quick presses start one attempt.
    Home::Instance->PlayIQMode(0);
    // The two 0.3 s steps bracket the delayed start: not yet begun at 0.3 s, running by 0.6 s.
    // Other cases wait 0.6 s for the same reason.
    Seconds(0.3);
    EXPECT_EQ(Count("LEVEL_6_001"), 0) << "the opening sound plays first";
    Seconds(0.3);
    // The event name holds the mode number, 6 for IQ, and the level padded to three digits. A
    // count of 1 also proves that the second press started nothing.
    EXPECT_EQ(Count("LEVEL_6_001"), 1);
    EXPECT_FALSE(Shown("Canvas/Menu/Home"));
    EXPECT_TRUE(Shown("Canvas/Panels/GameUI"));
    EXPECT_EQ(FindComponent<engine::Text>("Canvas/Panels/GameUI/Top/Level")->GetText(),
              "LEVEL 001");

    Tap("Level 1/map0/Square");
    Seconds(4); // past the reward meter's count, which holds the buttons
    EXPECT_TRUE(Shown("Canvas/Panels/ResultPanel/Box/Win"));
    EXPECT_FALSE(Shown("Canvas/Panels/GameUI"));
    EXPECT_EQ(Prefs::GetInt("TotalUnlockedLevel_IQ"), 2);
    EXPECT_EQ(Prefs::GetString("Stats_1_IQ"), "31");
    // Winning level 1 also writes an entry for level 2, which has not been played yet.
    EXPECT_EQ(Prefs::GetString("Stats_2_IQ"), "01");
    std::string version = engine::Device::App().Version();
    // The event carries the version without its dots, so a version such as 1.2.3 would be logged
    // as 123.
    std::erase(version, '.');
    EXPECT_EQ(Count("Version_" + version + "_Tut_Level_001"), 1);

    ResultPanel::Instance->Next();
    ResultPanel::Instance->Next(); // a second press of the same showing counts once
    Seconds(0.5);
    EXPECT_EQ(Count("LEVEL_6_002"), 1);
    // Had both presses counted, the level would now be 3.
    EXPECT_EQ(GameController::Instance->currentLevel, 2);

    // The last IQ level: Next past it shows the endless-finish panel and the home screen.
    GameController::Instance->currentLevel = 3;
    // Together with the level number above, this puts the controller in the state of having just
    // finished level 3, without playing levels 2 and 3.
    GameController::Instance->isLevelDone = true;
    GameController::Instance->NextLevel();
    Seconds(0.5);
    EXPECT_TRUE(Shown("Canvas/Panels/FinishEndlessPanel"));
    EXPECT_TRUE(Shown("Canvas/Menu/Home"));
    EXPECT_FALSE(Shown("Canvas/Panels/GameUI"));
    EXPECT_EQ(LevelManager::Instance->selectedLevelMap.Get(), nullptr);
    // One return home comes from boot, the other from running out of levels.
    EXPECT_EQ(Controller::Instance->backHomeCount, 2);
}

TEST_F(GameFlowTest, AWrongTapLosesAndReplayStartsTheSameLevelAfresh) {
    // A wrong tap costs one heart, so starting with two leaves one for the retry.
    Prefs::SetInt("Heart", 2);
    Boot();
    Controller::Instance->PlayChallenge(1, GameMode::IQ);
    Seconds(0.6);
    Tap("Level 1/map0/Circle 1");
    // The loss is reported a second after the wrong tap, so two seconds are well past it.
    Seconds(2);
    EXPECT_TRUE(GameController::Instance->isLevelDone);
    EXPECT_TRUE(ResultPanelFail::Instance->IsShown());
    EXPECT_EQ(Prefs::GetInt("TotalUnlockedLevel_IQ", 1), 1);
    EXPECT_FALSE(Prefs::HasKey("Stats_1_IQ"));

    ResultPanelFail::Instance->Retry();
    Seconds(0.5);
    EXPECT_EQ(GameController::Instance->currentLevel, 1);
    EXPECT_FALSE(GameController::Instance->isLevelDone);
    // A retry keeps the loaded level and clones its template again, so the copy's number goes from
    // map0 to map1.
    EXPECT_NE(Find("GameController/LevelManager/Level 1/map1/Square"), nullptr);
    // The replay is logged as a start of its own, hence two events for the same level.
    EXPECT_EQ(Count("LEVEL_6_001"), 2);
}

TEST_F(GameFlowTest, LevelsThatCannotBePlayedBringTheHomeScreenBack) {
    Boot();
    // Below 1: nothing starts.
    Controller::Instance->PlayChallenge(0, GameMode::IQ);
    Seconds(1);
    EXPECT_EQ(GameController::Instance->levelManager->selectedLevelMap.Get(), nullptr);
    EXPECT_TRUE(Shown("Canvas/Menu/Home"));
    EXPECT_FALSE(Home::Instance->isStarted);

    // Past the count: the endless-finish panel, never a load.
    Controller::Instance->PlayChallenge(4, GameMode::IQ);
    Seconds(0.6);
    EXPECT_TRUE(Shown("Canvas/Panels/FinishEndlessPanel"));
    EXPECT_TRUE(Shown("Canvas/Menu/Home"));
    FinishEndlessPanel::Instance->Close();
    Seconds(0.5);

    // Counted but missing on disk: logged, the manager left cleared, coming-soon and home.
    LevelManager::Instance->totalLevels[6] = 5;
    // With the count raised to 5, level 4 passes the range check that stopped it above, and the
    // request gets as far as loading the file.
    Controller::Instance->PlayChallenge(4, GameMode::IQ);
    Seconds(0.6);
    EXPECT_EQ(LevelManager::Instance->selectedLevelMap.Get(), nullptr);
    EXPECT_TRUE(MessagePanel::Instance->IsShown());
    EXPECT_TRUE(Shown("Canvas/Menu/Home"));
    EXPECT_FALSE(Shown("Canvas/Panels/GameUI"));
    // The start event belongs to a level that really loaded, so a failed load must not log one.
    EXPECT_EQ(Count("LEVEL_6_004"), 0);
}

TEST_F(GameFlowTest, ASecondLevelStartWhileOneIsPendingIsIgnored) {
    Boot();
    // Both calls come before a frame has run, so the first is still pending when the second
    // arrives. The second is dropped, not queued: after a full second level 2 has still not
    // started.
    Controller::Instance->PrepareLevel(1, GameMode::IQ);
    Controller::Instance->PrepareLevel(2, GameMode::IQ);
    Seconds(1);
    EXPECT_EQ(Count("LEVEL_6_001"), 1);
    EXPECT_EQ(Count("LEVEL_6_002"), 0);
    // Once it has started, the next start is taken.
    Controller::Instance->PrepareLevel(2, GameMode::IQ);
    Seconds(1);
    EXPECT_EQ(Count("LEVEL_6_002"), 1);
}

TEST_F(GameFlowTest, ShowLoadingFadesTheOverlayInToOpaqueBlack) {
    Boot();
    auto* image = FindComponent<engine::Image>("Canvas/LoadingOverlay/Image");
    ASSERT_NE(image, nullptr);
    Controller::Instance->ShowLoading();
    EXPECT_TRUE(Shown("Canvas/LoadingOverlay"));
    Seconds(0.25);
    // Partway through the fade the alpha is only held to a band around one half, which leaves room
    // for frame steps.
    EXPECT_GT(image->Alpha(), 0.3f);
    EXPECT_LT(image->Alpha(), 0.7f);
    Seconds(0.5);
    // An exact comparison: the fade has to end on 1 itself, not on a value just short of it.
    EXPECT_EQ(image->Alpha(), 1.0f);
    EXPECT_EQ(image->GetColor().r, 0.0f);
}

TEST_F(GameFlowTest, TheBackKeyClosesTheEndlessPanelButNotTheResult) {
    Boot();
    // Press and release each get their own frame, so the game sees the key go down, and it is up
    // again before the next use.
    auto back = [this] {
        engine::Input::InjectKey("Escape", true);
        Frame();
        engine::Input::InjectKey("Escape", false);
        Frame();
    };
    // Level 9 lies past the IQ count, which is a quick way to open the endless-finish panel.
    Controller::Instance->PlayChallenge(9, GameMode::IQ);
    Seconds(1.1); // an opening blocks the back key for a second
    back();
    Seconds(0.5);
    EXPECT_FALSE(Shown("Canvas/Panels/FinishEndlessPanel"));

    Controller::Instance->PlayChallenge(1, GameMode::IQ);
    Seconds(0.6);
    Tap("Level 1/map0/Square");
    Seconds(4);
    // The result has been up for more than a second by now, so it stays because it ignores the
    // key, not because the opening block still holds.
    back();
    Seconds(0.5);
    EXPECT_TRUE(Shown("Canvas/Panels/ResultPanel"));
}

TEST_F(GameFlowTest, HomeFromTheResultRebuildsTheHomeScreen) {
    Boot();
    Controller::Instance->PlayChallenge(1, GameMode::IQ);
    Seconds(0.6);
    Tap("Level 1/map0/Square");
    Seconds(4); // past the reward meter's count
    ResultPanel::Instance->ToHome();
    Seconds(0.5);
    EXPECT_TRUE(Shown("Canvas/Menu/Home"));
    EXPECT_FALSE(Shown("Canvas/Panels/ResultPanel"));
    EXPECT_EQ(LevelManager::Instance->selectedLevelMap.Get(), nullptr);
    // Boot counted the first return home and ToHome the second.
    EXPECT_EQ(Controller::Instance->backHomeCount, 2);
}

TEST_F(GameFlowTest, TheLoadingSceneShowsItsDotsThenReadyAndOpensTheMainScene) {
    ASSERT_TRUE(LoadSceneFile("scenes/Loading.json"));
    // Handles: the scene switch destroys both.
    engine::Ref<engine::Text> label = FindComponent<engine::Text>("Canvas/Label");
    engine::Ref<engine::Image> bar = FindComponent<engine::Image>("Canvas/Bar/Fill");
    ASSERT_TRUE(label && bar);
    std::vector<std::string> seen;
    float lastFill = 0;
    // The loop ends when the scene switch destroys the label; 180 frames is the limit that keeps a
    // stuck load from hanging the test.
    for (int i = 0; i < 180 && label; ++i) {
        std::string before = label->GetText();
        if (before != "Ready!!!") {
            EXPECT_EQ(bar->FillAmount(), 0) << "the bar moved while loading, frame " << i;
        }
        // Only changes of text are kept, so a label that stands for many frames gives one entry.
        if (seen.empty() || seen.back() != before) seen.push_back(before);
        // Read before the frame runs, because that frame may destroy the bar. The value left after
        // the loop is the last fill seen before the switch.
        lastFill = bar->FillAmount();
        Frame();
    }
    ASSERT_FALSE(label) << "still loading";
    // Four entries are the least that fit the checks below: three loading texts and the ready one.
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen[0], "Loading");
    EXPECT_EQ(seen[1], "Loading.");
    EXPECT_EQ(seen[2], "Loading..");
    EXPECT_EQ(seen.back(), "Ready!!!");
    EXPECT_GT(lastFill, 0.9f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Main");
    EXPECT_NE(Find("Controller"), nullptr);
}

} // namespace
