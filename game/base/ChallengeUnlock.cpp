/*
 * Turns the stored Block progress into the number of levels a challenge mode offers, five for each
 * threshold passed.
 */
#include "game/base/ChallengeUnlock.h"

#include "game/base/LevelCount.h"
#include "game/base/PrefInfo.h"

#include <algorithm>

namespace game {

int ChallengeUnlock::MaxLevel(GameMode mode) {
    int total = LevelCount::Of(mode);
    if (!HasRow(mode)) return total;
    int progress = PrefInfo::GetTotalUnlockedLevel(GameMode::Block);
    int open = 0;
    // The comparison is strict: progress 18 passes only 12 and opens 5 Dungeon levels, 19 opens
    // 10.
    for (int threshold : table[static_cast<int>(mode) - 1])
        if (threshold < progress) ++open;
    return std::min(5 * open, total);
}

int ChallengeUnlock::FirstThreshold(GameMode mode) {
    return HasRow(mode) ? table[static_cast<int>(mode) - 1][0] : kNever;
}

} // namespace game
