/*
 * Ends a level as won or lost and stores the progress a win brings. FinishLevel and GameOver share
 * isLevelDone: whichever runs first decides the result, and later calls to either do nothing while
 * the flag stays set. A win reads the level's stored star to tell a first clear from a replay,
 * then writes the stats of this level and the next.
 */
#include "game/core/GameController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/LevelManager.h"

#include <algorithm>
#include <string>

namespace game {

namespace {
// The stored progress texts, written as the preference table gives them.
std::string StatsKey(int level, GameMode mode) {
    return "Stats_" + std::to_string(level) + "_" + GameModeName(mode);
}

std::string TotalUnlockedKey(GameMode mode) {
    return std::string("TotalUnlockedLevel_") + GameModeName(mode);
}

// The star mark, the first character of the stats text; a missing or unreadable one reads
// as the level's default ('0': never cleared).
int LevelStar(int level, GameMode mode) {
    // Both defaults begin with '0', so a level with nothing stored reads as star 0. The second
    // character is the unlocked mark, which only level 1 has from the start.
    std::string stats = engine::Prefs::GetString(StatsKey(level, mode), level == 1 ? "01" : "00");
    if (stats.empty() || stats[0] < '0' || stats[0] > '9') return 0;
    return stats[0] - '0';
}

void SetLevelStats(int level, GameMode mode, int star, bool unlocked) {
    // The star must stay within 0 to 9, because LevelStar reads a single character: a 10 would
    // read back as 1.
    engine::Prefs::SetString(StatsKey(level, mode), std::to_string(star) + (unlocked ? "1" : "0"));
}
} // namespace

void GameController::Describe(engine::ComponentTypeBuilder<GameController>& b) {
    b.Field("levelManager", &GameController::levelManager);
    b.Method("FinishLevel", &GameController::FinishLevel)
        .Method("GameOver", &GameController::GameOver);
}

void GameController::Awake() {
    if (Instance) return;
    Instance = this;
    Init();
}

void GameController::OnDestroy() {
    // A controller that lost the claim in Awake must not clear the reference to the one that holds
    // it.
    if (Instance.Get() == this) Instance.Reset();
}

void GameController::Init() {
    if (auto* manager = levelManager.Get()) manager->Init();
}

void GameController::FinishLevel() {
    if (isLevelDone) return;
    isLevelDone = true;
    // Read before the stats are written below, or a first clear would already look like a replay.
    int star = LevelStar(currentLevel, currentMode);
    engine::Log::Debug("FINISH LEVEL ", currentLevel);
    if (star != 0) {
        isReplayLevel = true;
    } else {
        isReplayLevel = false;
        engine::Prefs::SetInt("GiftProgress", engine::Prefs::GetInt("GiftProgress", 0) + 1);
        std::string unlocked = TotalUnlockedKey(currentMode);
        engine::Prefs::SetInt(unlocked, engine::Prefs::GetInt(unlocked, 1) + 1);
        currentEarnedCoin *= 100;
    }
    // A star never goes down. A first clear of level 3 turns its "00" into "31" and level 4's "00"
    // into "01"; if level 4 already held "31", it stays "31".
    SetLevelStats(currentLevel, currentMode, std::max(star, 3), true);
    int nextStar = LevelStar(currentLevel + 1, currentMode);
    SetLevelStats(currentLevel + 1, currentMode, std::max(nextStar, 0), true);
}

void GameController::GameOver() {
    if (isLevelDone) return;
    isLevelDone = true;
    engine::Log::Debug("GAME OVER ", currentLevel);
}

} // namespace game
