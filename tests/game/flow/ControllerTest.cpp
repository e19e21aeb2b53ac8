/*
 * Tests what the Controller works out from stored Block progress and what it does once per start
 * of the game. The static queries are called directly after writing progress, while the migration
 * and session tests go through Launch, which creates and destroys a director. Stored progress is
 * the next level to play, so a value of 40 means 39 cleared. Logged events collect in the
 * fixture's list and are counted by prefix.
 */
#include "game/flow/Controller.h"
#include "CoreFixture.h"
#include "DirectorFixture.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Services.h"
#include "game/services/FireBaseManager.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace game;
using engine::Prefs;

namespace {

// The director beside the level manager, with the analytics hub it logs through.
class ControllerTest : public game_core_test::DirectorFixture {
protected:
    // One start of the game: a director made, its first frame run, then gone again.
    void Launch() {
        auto* object = engine::GameObject::Create("Controller");
        object->AddComponent<Controller>();
        Frames(2);
        engine::Destroy(object);
        Frame();
    }
    // Searching backwards from position 0 can match only at the start of the text, so "Count_"
    // takes in the session and the connection events together.
    int Count(const std::string& prefix) const {
        return int(std::count_if(events.begin(), events.end(),
                                 [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
    }
};

TEST_F(ControllerTest, ChallengeModesOpenFiveLevelsPerThresholdPassed) {
    struct Case {
        // Dungeon gains five levels at each threshold: progress 13 opens 5, 19 opens 10, and 55
        // opens 40, where it stays even at 276. IQ has its 3 levels open from the start.
        int blockProgress;
        GameMode mode;
        int maxLevel;
    };
    const Case cases[] = {
        {12, GameMode::Dungeon, 0},  {13, GameMode::Dungeon, 5},   {19, GameMode::Dungeon, 10},
        {55, GameMode::Dungeon, 40}, {276, GameMode::Dungeon, 40}, {276, GameMode::Dig, 0},
        {276, GameMode::Tower, 0},   {276, GameMode::Goblin, 0},   {1, GameMode::IQ, 3},
        {1, GameMode::Sword, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.blockProgress) + " " + GameModeName(c.mode));
        Prefs::SetInt("TotalUnlockedLevel_Block", c.blockProgress);
        EXPECT_EQ(Controller::GetMaxLevel(c.mode), c.maxLevel);
    }
}

TEST_F(ControllerTest, UnlockLevelsAreFoundInTheDungeonRow) {
    // Both variables are outputs. They begin with values the first call must overwrite, so an
    // output left untouched would fail the checks.
    bool isFirst = true;
    int index = 7;
    EXPECT_EQ(Controller::IsAtUnlockLevel(18, isFirst, index), 0);
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(isFirst);
    // Level 12 is the first unlock level because clearing it makes the progress 13, the first
    // threshold of the table above.
    EXPECT_EQ(Controller::IsAtUnlockLevel(12, isFirst, index), 0);
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(isFirst);
    EXPECT_EQ(Controller::IsAtUnlockLevel(13, isFirst, index), -1);
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(isFirst);
}

TEST_F(ControllerTest, NormalLevelsClearedStayWithinTheCount) {
    EXPECT_EQ(Controller::GetMaxNormalLevel(), 0);
    Prefs::SetInt("TotalUnlockedLevel_Block", 276);
    // Progress 276 is one past the 275 levels, and the answer is held at 274, one below the count.
    EXPECT_EQ(Controller::GetMaxNormalLevel(), 274);
    // Before Block has levels, nothing counts as cleared rather than -1.
    manager->totalLevels[0] = 0;
    EXPECT_EQ(Controller::GetMaxNormalLevel(), 0);
}

TEST_F(ControllerTest, TheGemMigrationRunsOnceWithOneGemPerClearedLevel) {
    Launch();
    EXPECT_EQ(Prefs::GetInt("Gem"), 0);
    EXPECT_EQ(Prefs::GetInt("GemCheck"), 1);

    // Also removes the "GemCheck" mark, so the next launch migrates again: progress 40 gives 39
    // gems. The launch after that finds the mark and leaves the 5 gems alone.
    Prefs::DeleteAll();
    Prefs::SetInt("TotalUnlockedLevel_Block", 40);
    Launch();
    EXPECT_EQ(Prefs::GetInt("Gem"), 39);
    Prefs::SetInt("Gem", 5);
    Launch();
    EXPECT_EQ(Prefs::GetInt("Gem"), 5);
}

TEST_F(ControllerTest, ANewUsersFirstFourLaunchesAreCounted) {
    for (int i = 0; i < 5; ++i)
        Launch();
    EXPECT_EQ(Count("Count_Session_"), 4);
    EXPECT_EQ(Count("Count_InternetConnected_"), 4);
    EXPECT_EQ(Count("Count_Session_001"), 1);
    EXPECT_EQ(Count("Count_Session_004"), 1);
    // Counting goes on after the logging has stopped at four.
    EXPECT_EQ(Prefs::GetInt("CountSession"), 5);

    // A player from before the counting: not a new user, nothing logged.
    Prefs::DeleteAll();
    // The list belongs to the fixture and is not touched by DeleteAll.
    events.clear();
    Prefs::SetInt("TotalUnlockedLevel_Block", 30);
    Launch();
    EXPECT_EQ(Count("Count_"), 0);
    // One launch leaves 2 here, not 1, so this player never passes through the count of a first
    // session.
    EXPECT_EQ(Prefs::GetInt("CountSession"), 2);
}

TEST_F(ControllerTest, DeveloperSwitchesFollowTheBuild) {
    auto* object = engine::GameObject::Create("Controller");
    // Kept inactive until the switches are set, so the start-up on activation finds them on and
    // can clear them where the build does not allow them.
    object->SetActive(false);
    auto* director = object->AddComponent<Controller>();
    director->isTest = director->testLevel = director->testAD = true;
    object->SetActive(true);
    EXPECT_EQ(director->isTest, Controller::kDeveloperSwitchesAllowed);
    EXPECT_EQ(director->testAD, Controller::kDeveloperSwitchesAllowed);
    EXPECT_EQ(Prefs::GetInt("TESTTESTLEVEL"), Controller::kDeveloperSwitchesAllowed ? 1 : 0);
}

TEST_F(ControllerTest, LevelNumbersInEventsHaveThreeDigits) {
    // Three digits is a minimum width: 1000 keeps all four.
    const std::pair<int, const char*> cases[] = {
        {1, "001"}, {7, "007"}, {42, "042"}, {275, "275"}, {1000, "1000"}};
    for (auto [n, text] : cases)
        EXPECT_EQ(FireBaseManager::GetLevel(n), text) << n;
}

} // namespace
