#include "DirectorFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Services.h"
#include "game/base/LevelInPlay.h"
#include "game/base/PrefInfo.h"
#include "game/economy/CoinManager.h"
#include "game/flow/Controller.h"
#include "game/services/FireBaseManager.h"

#include "CoreFixture.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

using namespace game;
using engine::Prefs;

namespace {

// The level director's bookkeeping with the Block count of the full game (275) and the IQ
// levels that ship; Block levels have no assets yet, so their set-ups only move the identity.
class GameControllerTest : public game_core_test::DirectorFixture {
protected:
    void Playing(int level, GameMode mode, int coins = 0) {
        controller->currentLevel = level;
        controller->currentMode = mode;
        controller->isLevelDone = false;
        controller->currentEarnedCoin = coins;
    }
    int Count(const std::string& name) const {
        return int(std::count(events.begin(), events.end(), name));
    }
};

TEST_F(GameControllerTest, AFirstClearMovesProgressOnAndAReplayDoesNot) {
    Prefs::SetInt("TotalUnlockedLevel_Block", 7);
    Playing(7, GameMode::Block, 2);
    controller->FinishLevel();
    controller->FinishLevel(); // a second win signal of the same attempt
    EXPECT_EQ(Prefs::GetInt("TotalUnlockedLevel_Block"), 8);
    EXPECT_EQ(Prefs::GetInt("GiftProgress"), 1);
    EXPECT_EQ(Prefs::GetString("Stats_7_Block"), "31");
    EXPECT_EQ(Prefs::GetString("Stats_8_Block"), "01");
    EXPECT_EQ(controller->currentEarnedCoin, 200);
    EXPECT_FALSE(controller->isReplayLevel);
    std::string version = engine::Device::App().Version();
    std::erase(version, '.');
    EXPECT_EQ(Count("Version_" + version + "_Tut_Level_007"), 1);

    Playing(7, GameMode::Block, 2);
    controller->FinishLevel();
    EXPECT_EQ(Prefs::GetInt("TotalUnlockedLevel_Block"), 8);
    EXPECT_EQ(Prefs::GetInt("GiftProgress"), 1);
    EXPECT_EQ(controller->currentEarnedCoin, 2);
    EXPECT_TRUE(controller->isReplayLevel);
}

// Stored counters at the ends of the int range, as a hostile or damaged save may hold them:
// a start-up and a first clear keep every counter inside its range instead of wrapping.
TEST_F(GameControllerTest, HostileStoredCountersStayInRangeAtStartUpAndOnAWin) {
    struct Case {
        const char* key;
        int stored;
        const char* checked; // the key read back after the start-up and the win
        int expected;
    };
    const std::vector<Case> cases = {
        // Progress below 1 counts as 1: no gem for no cleared level (2147483647 before), then
        // the level's own.
        {"TotalUnlockedLevel_Block", INT_MIN, "Gem", 1},
        {"TotalUnlockedLevel_Block", INT_MIN, "TotalUnlockedLevel_Block", 2},
        {"TotalUnlockedLevel_Block", -5, "Gem", 1},
        {"TotalUnlockedLevel_Block", 0, "TotalUnlockedLevel_Block", 2},
        // A win at the top stays at the top instead of going to -2147483648.
        {"TotalUnlockedLevel_Block", INT_MAX, "TotalUnlockedLevel_Block", INT_MAX},
        {"TotalUnlockedLevel_Block", INT_MAX, "Gem", INT_MAX},
        {"GiftProgress", INT_MAX, "GiftProgress", INT_MAX},
        {"GiftProgress", INT_MIN, "GiftProgress", 1},
        {"GiftProgress", -1, "GiftProgress", 1},
        {"Coin", INT_MAX, "Coin", INT_MAX},
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        Prefs::SetInt(c.key, c.stored);
        auto* object = engine::GameObject::Create("Controller");
        object->AddComponent<Controller>();
        Frames(2);
        // The level the player stands at, cleared for the first time, with its pickups.
        Playing(1, GameMode::Block, 5);
        controller->currentEarnedGem = 1;
        PrefInfo::SetLevelStats(1, GameMode::Block, 0, true);
        controller->FinishLevel();
        CoinManager::Credit(controller->currentEarnedCoin);
        CoinManager::CreditGem(controller->currentEarnedGem);
        engine::Destroy(object);
        Frame();
        EXPECT_EQ(Prefs::GetInt(c.checked), c.expected)
            << c.key << " = " << c.stored << ", read " << c.checked;
        EXPECT_GE(Prefs::GetInt("Coin"), 0) << c.key << " = " << c.stored;
        EXPECT_GE(Prefs::GetInt("Gem"), 0) << c.key << " = " << c.stored;
    }
}

TEST_F(GameControllerTest, NextLevelStopsAtEveryModesLastLevel) {
    struct Case {
        GameMode mode;
        int level;
        int after; // the level being played after Next
    };
    const Case cases[] = {
        {GameMode::Block, 10, 11}, {GameMode::Block, 274, 275}, {GameMode::Block, 275, 275},
        {GameMode::IQ, 2, 3},      {GameMode::IQ, 3, 3},        {GameMode::Dungeon, 70, 70},
        {GameMode::Sword, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(GameModeName(c.mode)) + " " + std::to_string(c.level));
        Playing(c.level, c.mode);
        controller->isLevelDone = true;
        controller->NextLevel();
        EXPECT_EQ(controller->currentLevel, c.after);
        EXPECT_FALSE(controller->isLevelDone);
        if (c.after == c.level) {
            EXPECT_EQ(manager->selectedLevelMap.Get(), nullptr);
        }
    }
    // The IQ level after level 2 is real content and loaded.
    Playing(2, GameMode::IQ);
    controller->isLevelDone = true;
    controller->NextLevel();
    EXPECT_NE(manager->selectedLevelMap.Get(), nullptr);
    EXPECT_EQ(Count("LEVEL_6_003"), 2);
}

TEST_F(GameControllerTest, NextWithoutAWinReplaysAndRandomPlayPicksInsideTheCampaign) {
    Playing(3, GameMode::IQ);
    controller->NextLevel();
    EXPECT_EQ(controller->currentLevel, 3);
    EXPECT_EQ(Count("LEVEL_6_003"), 1);

    game::LevelInPlay::isRandom = true;
    engine::Random::Seed(7);
    for (int i = 0; i < 200; ++i) {
        Playing(275, GameMode::Block);
        controller->NextLevel();
        ASSERT_GE(controller->currentLevel, 2);
        ASSERT_LE(controller->currentLevel, 274);
    }
}

TEST_F(GameControllerTest, TheSkipRewardCountsAsAClearAndCreditsTheWallet) {
    Playing(1, GameMode::IQ);
    controller->QuickSkip2();
    EXPECT_EQ(Prefs::GetInt("TotalUnlockedLevel_IQ"), 2);
    EXPECT_EQ(Prefs::GetInt("Coin"), 30);
    EXPECT_EQ(Prefs::GetInt("Gem"), 1);
    EXPECT_EQ(Prefs::GetString("Stats_1_IQ"), "31");
    EXPECT_EQ(controller->currentLevel, 2);
    EXPECT_EQ(Count("SKIP_002"), 1);

    Playing(1, GameMode::IQ);
    controller->QuickSkip2();
    EXPECT_EQ(Prefs::GetInt("TotalUnlockedLevel_IQ"), 2);
    EXPECT_EQ(Prefs::GetInt("Coin"), 32);
    EXPECT_EQ(Prefs::GetInt("Gem"), 1);
}

TEST_F(GameControllerTest, LeavingLevelOneBeforeClearingItShowsItsTutorialsAgain) {
    Prefs::SetInt("MoveTut", 1);
    Prefs::SetInt("SwitchTut", 1);
    Playing(1, GameMode::IQ);
    controller->ToHome();
    EXPECT_EQ(Prefs::GetInt("MoveTut"), 0);
    EXPECT_EQ(Prefs::GetInt("SwitchTut"), 0);

    Prefs::SetInt("MoveTut", 1);
    Prefs::SetInt("TotalUnlockedLevel_Block", 2);
    Playing(1, GameMode::IQ);
    controller->Lose();
    EXPECT_EQ(Prefs::GetInt("MoveTut"), 1);
}

TEST_F(GameControllerTest, SetUpStartsAFreshAttempt) {
    controller->SetUp(2, GameMode::IQ);
    controller->isInstantWin = true;
    LevelInPlay::rescueID = 4;
    controller->currentEarnedCoin = 3;
    controller->isLevelDone = true;
    controller->Retry();
    EXPECT_FALSE(controller->isInstantWin);
    EXPECT_EQ(LevelInPlay::rescueID, -1);
    EXPECT_EQ(controller->currentEarnedCoin, 0);
    EXPECT_FALSE(controller->isLevelDone);
    EXPECT_EQ(Count("LEVEL_6_002"), 2);
    // Level 2 is below the progress of 3: a replay.
    Prefs::SetInt("TotalUnlockedLevel_IQ", 3);
    controller->Retry();
    EXPECT_TRUE(controller->isReplayLevel);
}

} // namespace
