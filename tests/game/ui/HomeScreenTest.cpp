/*
 * Checks the home screen and the panels that lead from it into a level: labels and buttons that
 * follow stored progress, the two level selections, and the refusals for a locked mode, an empty
 * heart count or a second press. BootAt stores the Block progress, boots if needed, sets the level
 * counts and rebuilds the home screen, so a loop of cases can reuse the scene. Actions go through
 * the panels' methods or through injected input; a start is read from the logged events and the
 * controllers, a refusal from the panel shown instead.
 */
#include "../MainSceneFixture.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/content/PrefabData.h"
#include "engine/content/Resources.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/device/detail/DesktopUrlOpener.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/ItemList.h"
#include "game/flow/Controller.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelManager.h"
#include "game/level/LevelMap.h"
#include "game/localization/Localization.h"
#include "game/ui/BackButtonController.h"
#include "game/ui/FinishChallengePanel.h"
#include "game/ui/FinishEndlessPanel.h"
#include "game/ui/HeartPanel.h"
#include "game/ui/Home.h"
#include "game/ui/LevelButton.h"
#include "game/ui/LevelChallengePanel.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/ModeButton.h"
#include "game/ui/NewChallengePanel.h"
#include "game/ui/NewGamePanel.h"
#include "game/ui/PlayNormalModePanel.h"
#include "game/ui/SelectLevelPanel.h"

#include <string>
#include <vector>

using namespace game;
using engine::Prefs;

namespace {

const char* const kHome = "Canvas/Menu/Home";
const char* const kSelect = "Canvas/Panels/SelectLevelPanel";
const char* const kChallenge = "Canvas/Panels/LevelChallengePanel";

// The shipped main scene with the full game's level counts (Block 275, Dungeon 70; Dig and
// Goblin without levels, Tower with a few that never open).
class HomeScreenTest : public game_test::MainSceneFixture {
protected:
    // Localization keeps global state, so it is reset on both sides of a test.
    void SetUp() override {
        MainSceneFixture::SetUp();
        Localization::Reset();
    }
    void TearDown() override {
        Localization::Reset();
        engine::Resources::SetRoot(TWINEXIT_CONTENT_DIR); // forgets the fixture levels
        MainSceneFixture::TearDown();
    }
    // Boots (once) with `blockProgress` stored, then rebuilds the home screen with the counts
    // set.
    void BootAt(int blockProgress) {
        Prefs::SetInt("TotalUnlockedLevel_Block", blockProgress);
        // Boots only while no controller exists; later calls keep the scene and renew the home
        // screen, so tests can loop over progress values. A failed boot returns before the
        // instances are followed.
        if (!Controller::Instance.Get()) Boot();
        if (HasFatalFailure()) return;
        // Indexed by mode number: 0 is Block, 1 Dungeon and 6 the IQ levels. The counts have to be
        // written before SetUpHome, whose texts depend on them, and each later BootAt puts them
        // back to these values.
        LevelManager::Instance->totalLevels = {275, 70, 0, 5, 0, 0, 3};
        Controller::Instance->SetUpHome();
        Frame();
    }
    std::string TextOf(const std::string& path) const {
        auto* t = FindComponent<engine::Text>(path);
        return t ? t->GetText() : "<missing " + path + ">";
    }
    std::string SkinOf(const std::string& path) const {
        auto* s = FindComponent<engine::SkeletonGraphic>(path);
        return s ? s->SkinName() : "<missing " + path + ">";
    }
    // i is the place on the page, from 1 to 10, and not a level: with page 3 open, Tile(3) is
    // level 23.
    std::string Tile(int i) const {
        return std::string(kSelect) + "/Box/Tiles/Tile" + std::to_string(i);
    }
    void PressBackKey() {
        Seconds(1.1); // an opening holds the back key for a second
        engine::Input::InjectKey("Escape", true);
        Frame();
        engine::Input::InjectKey("Escape", false);
        Frame();
    }
    LevelButton* TileButton(int i) const { return FindComponent<LevelButton>(Tile(i)); }
    // A finger from the middle of `path` moved by `dx` pixels, as a player's swipe or tap.
    void Swipe(const std::string& path, float dx) {
        auto* rect = FindComponent<engine::RectTransform>(path);
        ASSERT_NE(rect, nullptr) << path;
        engine::Rect r = rect->ScreenRect();
        engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
        engine::Input::InjectPointer(1, engine::PointerPhase::Began, at);
        Frame();
        // The way is split in four with a frame for each part: -120 passes through -30, -60 and
        // -90, so the panel sees a moving finger and not a jump. With dx at 0 the same sequence is
        // a tap.
        for (int step = 1; step <= 4; ++step) {
            engine::Input::InjectPointer(1, engine::PointerPhase::Moved,
                                         {at.x + dx * float(step) / 4, at.y});
            Frame();
        }
        engine::Input::InjectPointer(1, engine::PointerPhase::Ended, {at.x + dx, at.y});
        Frame();
        Frame();
    }
};

TEST_F(HomeScreenTest, AFreshInstallShowsLevelOneTheHandOnceAndNoSpinOrGift) {
    // Boots without BootAt, so no progress is stored and the level count is the one the scene
    // comes with; the expected label is therefore built from GetTotalLevel and not from a fixed
    // number.
    Boot();
    EXPECT_EQ(TextOf(std::string(kHome) + "/Level"),
              "LEVEL 1 / " + std::to_string(LevelManager::Instance->GetTotalLevel(0)));
    EXPECT_TRUE(Shown(std::string(kHome) + "/Hand"));
    EXPECT_TRUE(Shown(std::string(kHome) + "/Blur"));
    EXPECT_FALSE(Shown(std::string(kHome) + "/Spin"));
    EXPECT_FALSE(Shown(std::string(kHome) + "/DailyGift"));
    EXPECT_FALSE(Shown(std::string(kHome) + "/Heroes/Left")) << "nothing else is owned";
    EXPECT_FALSE(Shown(std::string(kHome) + "/Heroes/Try"));
    for (const char* counter : {"HeartCounter", "CoinCounter", "GemCounter"})
        EXPECT_TRUE(Shown(std::string(kHome) + "/" + counter)) << counter;
    // Hero looks are named by skin id and hero number: the starting skin 0 gives 0_1 and 0_2.
    EXPECT_EQ(SkinOf(std::string(kHome) + "/Heroes/Hero1"), "0_1");
    EXPECT_EQ(SkinOf(std::string(kHome) + "/Heroes/Hero2"), "0_2");
    EXPECT_EQ(SkinOf(std::string(kHome) + "/Heroes/Fairy1"), "1");
    EXPECT_EQ(SkinOf(std::string(kHome) + "/Heroes/Fairy2"), "2");
    // Stored by the first showing; the second visit below leaves the hand out because of it.
    EXPECT_EQ(Prefs::GetInt("FirstTut"), 1);

    // Back home again: the hint has been shown.
    Controller::Instance->SetUpHome();
    Frame();
    EXPECT_FALSE(Shown(std::string(kHome) + "/Hand"));
}

TEST_F(HomeScreenTest, SpinAndDailyGiftButtonsFollowTheProgress) {
    // The rows sit on both sides of the thresholds: Spin appears from a progress of 4, the daily
    // gift from 7.
    struct Case {
        int progress;
        bool spin, daily;
    };
    for (Case c : {Case{3, false, false}, Case{4, true, false}, Case{6, true, false},
                   Case{7, true, true}, Case{275, true, true}}) {
        SCOPED_TRACE(c.progress);
        BootAt(c.progress);
        EXPECT_EQ(Shown(std::string(kHome) + "/Spin"), c.spin);
        EXPECT_EQ(Shown(std::string(kHome) + "/DailyGift"), c.daily);
        EXPECT_EQ(TextOf(std::string(kHome) + "/Level"),
                  "LEVEL " + std::to_string(std::min(c.progress, 275)) + " / 275");
    }
}

TEST_F(HomeScreenTest, ComingFeaturesSayTheyAreComing) {
    BootAt(10);
    for (const char* button : {"Spin", "DailyGift", "Achievements", "Settings"}) {
        SCOPED_TRACE(button);
        Home::Instance->ShowComing();
        Frame();
        EXPECT_TRUE(MessagePanel::Instance->IsShown());
        // Closed again before the next round, which would otherwise pass on the message still
        // showing.
        MessagePanel::Instance->Close();
        Seconds(0.5);
    }
}

TEST_F(HomeScreenTest, SkinArrowsStepThroughOwnedSkinsAndStopAfterOneLap) {
    Prefs::SetInt("Lock_0_7", 1);
    Prefs::SetInt("Lock_0_101", 1);
    BootAt(5);
    Home* home = Home::Instance.Get();
    EXPECT_TRUE(Shown(std::string(kHome) + "/Heroes/Left"));
    EXPECT_TRUE(Shown(std::string(kHome) + "/Heroes/Right"));

    // 0, 7 and 101 can be worn, so four steps to the right make one lap and one more: 7, 101, back
    // to 0, and 7 again. Two steps left from there pass 0 and end at 101.
    std::vector<int> worn;
    for (int i = 0; i < 4; ++i) {
        home->Right();
        worn.push_back(Prefs::GetInt("Skin0"));
    }
    EXPECT_EQ(worn, (std::vector<int>{7, 101, 0, 7}));
    EXPECT_EQ(SkinOf(std::string(kHome) + "/Heroes/Hero1"), "7_1");
    EXPECT_EQ(SkinOf(std::string(kHome) + "/Heroes/Hero2"), "7_2");
    home->Left();
    home->Left();
    EXPECT_EQ(Prefs::GetInt("Skin0"), 101);
    EXPECT_EQ(SkinOf(std::string(kHome) + "/Heroes/Fairy1"), "101_1");

    // A trial skin may be worn while browsing, as an owned one.
    Prefs::SetInt("TrialSkin", 12);
    Prefs::SetInt("Skin0", 7);
    // Before the trial this step led from 7 to 101; now it stops at 12, though no lock entry marks
    // that skin as owned.
    home->Right();
    EXPECT_EQ(Prefs::GetInt("Skin0"), 12);

    // A catalogue in which nothing may be worn: one lap, then nothing changes.
    Prefs::SetInt("TrialSkin", -1);
    // Neither 2 nor 104 is owned, there is no trial, and the worn 999 is not in the list, so the
    // search for a wearable skin finds nothing and has to give up instead of going round for ever.
    ItemList::Instance->skinList.resize(2);
    ItemList::Instance->skinList[0].id = 2;
    ItemList::Instance->skinList[1].id = 104;
    Prefs::SetInt("Skin0", 999);
    home->Right();
    home->Left();
    EXPECT_EQ(Prefs::GetInt("Skin0"), 999);
    // A skin the skeleton has no look for wears the starting one.
    home->SetSkin();
    EXPECT_EQ(SkinOf(std::string(kHome) + "/Heroes/Hero1"), "0_1");
}

TEST_F(HomeScreenTest, PlayPressedTwiceStartsOneLevel) {
    BootAt(1);
    // Two presses in one frame and a third a frame later: the first has to block both, even before
    // the level has had time to load.
    Home::Instance->PlayNow();
    Home::Instance->PlayNow();
    Frame();
    Home::Instance->PlayNow();
    Seconds(1);
    EXPECT_EQ(Count("LEVEL_0_001"), 1);
    EXPECT_FALSE(Shown(kHome));
    EXPECT_EQ(GameController::Instance->currentLevel, 1);
}

TEST_F(HomeScreenTest, ModeButtonsReadTheirProgressOrWhatOpensThem) {
    // Both numbers are stored progress, one above the levels cleared: Dungeon at 4 reads 03. At
    // Block 12 level 12 is still to be cleared, so Dungeon is locked; 13 opens five levels, 19 ten
    // and 100 forty. The badge shows while open levels remain to be cleared, so 10/10 has none.
    struct Case {
        int block, dungeon;
        const char* mode;
        std::string text;
        bool badge;
    };
    const Case cases[] = {
        {1, 1, "Dungeon", "<sprite=4>Lv.12", false}, {12, 1, "Dungeon", "<sprite=4>Lv.12", false},
        {13, 1, "Dungeon", "00/05", true},           {19, 1, "Dungeon", "00/10", true},
        {19, 4, "Dungeon", "03/10", true},           {19, 11, "Dungeon", "10/10", false},
        {100, 41, "Dungeon", "40/40", false},        {100, 1, "Tower", "<sprite=4>Lv.9999", false},
        {100, 1, "Dig", "Coming soon", false},       {100, 1, "Goblin", "Coming soon", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.block) + " " + c.mode);
        Prefs::SetInt("TotalUnlockedLevel_Dungeon", c.dungeon);
        BootAt(c.block);
        std::string button = std::string(kHome) + "/Modes/" + c.mode;
        EXPECT_EQ(TextOf(button + "/Progress"), c.text);
        EXPECT_EQ(Shown(button + "/Badge"), c.badge);
        // In these rows a mode can be chosen when its text is a count. The lock text begins with
        // the sprite tag and Coming soon with a C, so the first character settles what to expect.
        EXPECT_EQ(FindComponent<ModeButton>(button)->canSelect,
                  c.text[0] != '<' && c.text[0] != 'C');
    }
}

TEST_F(HomeScreenTest, ModesWithoutOpenLevelsNeverStartOne) {
    BootAt(19);
    // Tower has levels that never open: the no-more-levels panel.
    FindComponent<ModeButton>(std::string(kHome) + "/Modes/Tower")->OnSelected();
    Frame();
    EXPECT_TRUE(FinishEndlessPanel::Instance->IsShown());
    FinishEndlessPanel::Instance->Close();
    Seconds(0.5);

    // Dungeon at progress 19: its selection, ten open of seventy, level 4 to play next.
    Prefs::SetInt("TotalUnlockedLevel_Dungeon", 4);
    FindComponent<ModeButton>(std::string(kHome) + "/Modes/Dungeon")->OnSelected();
    Frame();
    LevelChallengePanel* panel = LevelChallengePanel::Instance.Get();
    ASSERT_TRUE(panel->IsShown());
    EXPECT_TRUE(Shown(std::string(kChallenge) + "/Box/Unlocked"));
    EXPECT_FALSE(Shown(std::string(kChallenge) + "/Box/Locked"));
    // The six pages span the seventy levels, not just the ten open ones. On this page 4 is next, 3
    // can be replayed, and 5 stays locked until 4 is cleared, although it is among the ten.
    EXPECT_EQ(TextOf(std::string(kChallenge) + "/Box/Unlocked/Page"), "1/6");
    std::string tiles = std::string(kChallenge) + "/Box/Unlocked/Tiles/Tile";
    EXPECT_TRUE(FindComponent<LevelButton>(tiles + "4")->isSelected);
    EXPECT_FALSE(FindComponent<LevelButton>(tiles + "3")->isLocked);
    EXPECT_TRUE(FindComponent<LevelButton>(tiles + "5")->isLocked);
    panel->Close();
    Seconds(0.5);
    EXPECT_FALSE(Home::Instance->isStarted) << "closing the selection frees the home screen";

    // Past the open levels: the challenge-finished panel, never a load.
    for (int ask : {11, 40}) {
        SCOPED_TRACE(ask);
        // With Block progress at 19 ten levels are open, so 11 is the first beyond them and 40
        // lies well past, though both are within the mode's seventy.
        Controller::Instance->PlayChallenge(ask, GameMode::Dungeon);
        Seconds(0.6);
        EXPECT_TRUE(FinishChallengePanel::Instance->IsShown());
        EXPECT_EQ(Count("LEVEL_1_0" + std::to_string(ask)), 0);
        EXPECT_TRUE(Shown(kHome));
        // Switched off directly, so the next ask has to bring the panel up by itself.
        FinishChallengePanel::Instance->gameObject->SetActive(false);
    }
}

TEST_F(HomeScreenTest, ALockedChallengeModeShowsWhereItOpens) {
    // 12 is the last value that keeps Dungeon locked: level 12 is reached but not yet cleared. The
    // panel then offers that very level in place of the tiles.
    BootAt(12);
    LevelChallengePanel::Instance->SetUp(GameMode::Dungeon);
    Frame();
    EXPECT_TRUE(Shown(std::string(kChallenge) + "/Box/Locked"));
    EXPECT_FALSE(Shown(std::string(kChallenge) + "/Box/Unlocked"));
    EXPECT_EQ(TextOf(std::string(kChallenge) + "/Box/Locked/Message"), "Reach level 12 to unlock");
    EXPECT_EQ(TextOf(std::string(kChallenge) + "/Box/Locked/Play/Label"), "LEVEL 12");
    LevelChallengePanel::Instance->Close();
    Seconds(0.5);

    // Asked for directly, with nothing open: the lock message, nothing loads.
    Home::Instance->PlayChallenge(int(GameMode::Dungeon));
    Seconds(0.6);
    EXPECT_TRUE(MessagePanel::Instance->IsShown());
    EXPECT_EQ(TextOf("Canvas/Panels/MessagePanel/Box/Message"), "Reach level 12 to unlock");
    EXPECT_EQ(Count("LEVEL_1_001"), 0);
    EXPECT_EQ(LevelManager::Instance->selectedLevelMap.Get(), nullptr);
    // A refusal must leave the started flag down, or the home screen would ignore the next press.
    EXPECT_FALSE(Home::Instance->isStarted);
}

TEST_F(HomeScreenTest, AChallengeLevelNeedsAHeart) {
    Prefs::SetInt("Heart", 0);
    // Progress 13 opens the mode, so the empty heart count is what is left to stop the start.
    BootAt(13);
    Home::Instance->PlayChallenge(int(GameMode::Dungeon));
    Seconds(0.6);
    EXPECT_TRUE(HeartPanel::Instance->IsShown());
    EXPECT_EQ(Count("LEVEL_1_001"), 0);
    EXPECT_EQ(LevelManager::Instance->selectedLevelMap.Get(), nullptr);
}

TEST_F(HomeScreenTest, AnOpenChallengeLevelStartsFromItsSelection) {
    BootAt(13);
    // Lends an IQ level's prefab to the path where the game looks for Dungeon level 2, so the
    // start has something to load. The SetRoot call in TearDown drops it again.
    engine::Resources::Add<engine::PrefabData>(
        LevelManager::GetPlainLevelPath(2, GameMode::Dungeon),
        engine::Resources::LoadPrefab("levels/IQ/Level 1"));
    Prefs::SetInt("TotalUnlockedLevel_Dungeon", 2);
    LevelChallengePanel::Instance->SetUp(GameMode::Dungeon);
    Frame();
    FindComponent<LevelButton>(std::string(kChallenge) + "/Box/Unlocked/Tiles/Tile2")->Select();
    Seconds(1);
    EXPECT_EQ(Count("LEVEL_1_002"), 1);
    EXPECT_EQ(GameController::Instance->currentMode, GameMode::Dungeon);
    EXPECT_FALSE(LevelChallengePanel::Instance->IsShown());
}

TEST_F(HomeScreenTest, TheBlockSelectionOpensOnThePageOfTheLevelReached) {
    // Ten levels make a page: 23 lies on page (23 - 1) / 10 + 1 = 3 of 28, the page begins at 21,
    // and the level to play next is tile 3. Tiles 4 to 10 are levels 24 to 30, not yet reached.
    BootAt(23);
    Home::Instance->ShowLevelSelection();
    Frame();
    SelectLevelPanel* panel = SelectLevelPanel::Instance.Get();
    ASSERT_TRUE(panel->IsShown());
    EXPECT_EQ(Count("PANEL_SelectLevel_Open"), 1);
    EXPECT_EQ(TextOf(std::string(kSelect) + "/Box/Page"), "3/28");
    EXPECT_EQ(TextOf(Tile(1) + "/Number"), "21");
    EXPECT_TRUE(TileButton(3)->isSelected);
    EXPECT_FALSE(TileButton(2)->isLocked);
    for (int i = 4; i <= 10; ++i)
        EXPECT_TRUE(TileButton(i)->isLocked) << i;

    // The chosen tile pulses; the others stay still.
    Frames(10);
    EXPECT_GT(TileButton(3)->transform->LocalScale().x, 1.01f);
    EXPECT_EQ(TileButton(2)->transform->LocalScale().x, 1.0f);

    // A locked tile says to keep playing and starts nothing.
    TileButton(4)->Select();
    Frame();
    EXPECT_TRUE(MessagePanel::Instance->IsShown());
    EXPECT_EQ(TextOf("Canvas/Panels/MessagePanel/Box/Message"),
              "Keep playing to unlock this level!");
    MessagePanel::Instance->Close();
    Seconds(0.5);
    EXPECT_TRUE(panel->IsShown());

    // A second opening while it is up is ignored.
    Home::Instance->ShowLevelSelection();
    // Checked through the open event, since a second opening would look the same on screen.
    EXPECT_EQ(Count("PANEL_SelectLevel_Open"), 1);
}

TEST_F(HomeScreenTest, PagesTurnRoundByArrowsAndSwipes) {
    // Progress at the last level opens the selection on its last page, where a step forward has to
    // wrap.
    BootAt(275);
    Home::Instance->ShowLevelSelection();
    Seconds(0.5);
    SelectLevelPanel* panel = SelectLevelPanel::Instance.Get();
    EXPECT_EQ(TextOf(std::string(kSelect) + "/Box/Page"), "28/28");
    // The last page holds levels 271 to 275 only.
    EXPECT_TRUE(Shown(Tile(5)));
    EXPECT_FALSE(Shown(Tile(6)));

    // Swiping left on the last page shows the first; the tile under the finger is not pressed.
    Swipe(Tile(3), -120);
    EXPECT_EQ(TextOf(std::string(kSelect) + "/Box/Page"), "1/28");
    EXPECT_TRUE(panel->IsShown());
    // After the page turn the finger is over level 3's tile, so a release taken as a press would
    // start that level.
    EXPECT_EQ(Count("LEVEL_0_003"), 0);
    Swipe(Tile(3), 120);
    EXPECT_EQ(TextOf(std::string(kSelect) + "/Box/Page"), "28/28");
    // Too short to be a swipe.
    Swipe(Tile(1), -20);
    EXPECT_EQ(TextOf(std::string(kSelect) + "/Box/Page"), "28/28");
    // From page 28 two steps forward pass 1 and end at 2, and two steps back pass 1 and end at 28,
    // so both directions wrap.
    panel->Next();
    panel->Next();
    EXPECT_EQ(TextOf(std::string(kSelect) + "/Box/Page"), "2/28");
    panel->Previous();
    panel->Previous();
    EXPECT_EQ(TextOf(std::string(kSelect) + "/Box/Page"), "28/28");
    EXPECT_TRUE(Shown(std::string(kSelect) + "/Box/Next"));
}

TEST_F(HomeScreenTest, ATileReplaysAnEarlierLevel) {
    BootAt(23);
    engine::Resources::Add<engine::PrefabData>(LevelManager::GetPlainLevelPath(3, GameMode::Block),
                                               engine::Resources::LoadPrefab("levels/IQ/Level 1"));
    Home::Instance->ShowLevelSelection();
    Frame();
    // The selection opens on page 3, so two steps back reach page 1, where tile 3 is level 3.
    SelectLevelPanel::Instance->Previous();
    SelectLevelPanel::Instance->Previous();
    Swipe(Tile(3), 0); // a tap
    Seconds(1);
    EXPECT_EQ(Count("LEVEL_0_003"), 1);
    EXPECT_EQ(GameController::Instance->currentLevel, 3);
    EXPECT_FALSE(SelectLevelPanel::Instance->IsShown());
    EXPECT_FALSE(Shown(kHome));
}

TEST_F(HomeScreenTest, AnIqPackResumesInsideItselfOrStartsAtItsFirstLevel) {
    BootAt(100);
    LevelManager::Instance->totalLevels[6] = 40;
    // The game's own thresholds, whatever the shipped scene opens early.
    Controller::Instance->iqUnlockLevel = {150, 200, 250, 999};
    // Pack 1 needs 200 Block levels cleared.
    Home::Instance->PlayIQMode(1);
    Frame();
    EXPECT_TRUE(MessagePanel::Instance->IsShown());
    EXPECT_EQ(TextOf("Canvas/Panels/MessagePanel/Box/Message"), "This mode opens at level 200");
    EXPECT_FALSE(Home::Instance->isStarted);
    MessagePanel::Instance->Close();
    Seconds(0.5);

    struct Case {
        int stored, played;
    };
    // Pack 1 spans levels 11 to 20. A stored level inside it is resumed, both ends included; 10
    // and 25 lie outside and are replaced by the pack's first level, 11. The store is read back
    // before a frame runs, so the value must be written at once.
    for (Case c : {Case{14, 14}, Case{25, 11}, Case{11, 11}, Case{10, 11}, Case{20, 20}}) {
        SCOPED_TRACE(c.stored);
        BootAt(250);
        // Set again because BootAt has just put the count back to 3, fewer than pack 1 needs for
        // its first level.
        LevelManager::Instance->totalLevels[6] = 40;
        Prefs::SetInt("TotalUnlockedLevel_IQ", c.stored);
        Home::Instance->PlayIQMode(1);
        EXPECT_EQ(Prefs::GetInt("TotalUnlockedLevel_IQ"), c.played);
        EXPECT_EQ(Controller::Instance->iqPack, 1);
        Seconds(1);
    }
}

TEST_F(HomeScreenTest, TheOtherGamePanelHoldsTheBackKeyAndOpensOnlyAStoreId) {
    std::vector<std::string> opened;
    // The opener gets a function that notes the link and reports success, so no browser starts. It
    // refers to the local list, which is why the Reset at the end has to run before that list goes
    // out of scope.
    engine::Device::SetUrls(std::make_unique<engine::DesktopUrlOpener>([&](const std::string& url) {
        opened.push_back(url);
        return true;
    }));
    BootAt(5);
    NewGamePanel* panel = NewGamePanel::Instance.Get();
    panel->SetUp();
    Frame();
    std::string skip = "Canvas/Panels/NewGamePanel/Box/Skip";
    EXPECT_FALSE(Shown(skip));
    EXPECT_FALSE(BackButtonController::Instance->canBack);
    // 1.5 seconds outlast the usual hold of one second but not this panel's own, which has ended
    // by 2.1. The Skip button and the back key become usable by then.
    Seconds(1.5);
    EXPECT_FALSE(BackButtonController::Instance->canBack) << "held past the usual second";
    Seconds(0.6);
    EXPECT_TRUE(Shown(skip));
    EXPECT_TRUE(BackButtonController::Instance->canBack);
    EXPECT_EQ(Count("NewGamePanel_Skipclick"), 1);

    // The stored id is a remote value: a link or a command line is never opened.
    for (const char* id : {"https://elsewhere.example/x", "com.app; rm -rf", ""}) {
        Prefs::SetString("NewGame", id);
        panel->Open();
    }
    EXPECT_TRUE(opened.empty());
    Prefs::SetString("NewGame", "com.example.nextgame");
    panel->Open();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("id=com.example.nextgame"), std::string::npos);
    engine::Device::Reset();
}

TEST_F(HomeScreenTest, ModePanelsSendThePlayerOnInTheRightMode) {
    BootAt(19);
    NewChallengePanel::Instance->SetUp(GameMode::Dungeon);
    Frame();
    EXPECT_EQ(TextOf("Canvas/Panels/NewChallengePanel/Box/Message"), "More levels are unlocked!");
    EXPECT_EQ(TextOf("Canvas/Panels/NewChallengePanel/Box/Header/Title"), "TREASURE MODE");
    PressBackKey();
    EXPECT_TRUE(NewChallengePanel::Instance->IsShown()) << "the player must choose";
    // 13 is the value at which Dungeon first opens, so the message speaks of a new mode, where 19
    // had merely added levels. It is also the Block level that the last step of this test expects.
    Prefs::SetInt("TotalUnlockedLevel_Block", 13);
    NewChallengePanel::Instance->SetUp(GameMode::Dungeon);
    EXPECT_EQ(TextOf("Canvas/Panels/NewChallengePanel/Box/Message"), "A new mode is unlocked!");

    engine::Resources::Add<engine::PrefabData>(
        LevelManager::GetPlainLevelPath(3, GameMode::Dungeon),
        engine::Resources::LoadPrefab("levels/IQ/Level 1"));
    Prefs::SetInt("TotalUnlockedLevel_Dungeon", 3);
    NewChallengePanel::Instance->PlayNow();
    Seconds(0.5);
    EXPECT_EQ(Count("NEWCHALLENGEPANEL_Dungeon_PLAYNOW"), 1);
    EXPECT_EQ(GameController::Instance->currentMode, GameMode::Dungeon);
    EXPECT_EQ(GameController::Instance->currentLevel, 3);

    engine::Resources::Add<engine::PrefabData>(LevelManager::GetPlainLevelPath(13, GameMode::Block),
                                               engine::Resources::LoadPrefab("levels/IQ/Level 1"));
    // The second opening comes while the panel is still up, so its text has to replace the first.
    for (bool gems : {true, false}) {
        if (gems)
            PlayNormalModePanel::Instance->SetUp();
        else
            PlayNormalModePanel::Instance->SetUpNormal();
        Frame();
        EXPECT_EQ(TextOf("Canvas/Panels/PlayNormalModePanel/Box/Message"),
                  gems ? "Play the normal mode\nto earn more gems!"
                       : "Keep going in the normal mode!");
    }
    // A Dungeon level is running at this point, so the panel has to switch both the mode and the
    // level, taking 13 from the stored Block progress.
    PlayNormalModePanel::Instance->PlayNormalLevel();
    Seconds(0.5);
    EXPECT_EQ(GameController::Instance->currentMode, GameMode::Block);
    EXPECT_EQ(GameController::Instance->currentLevel, 13);
}

} // namespace
