#pragma once

#include "game/base/GameMode.h"

namespace game {

// Which levels of the challenge modes (Dungeon to Goblin) the Block progress has opened, so
// the home screen and the directors read one table.
struct ChallengeUnlock {
    static constexpr int kColumns = 11;
    // Never opens.
    static constexpr int kNever = 9999;
    // One row per challenge mode, Dungeon to Goblin: the Block progress past which each next
    // five levels open.
    static constexpr int table[4][kColumns] = {
        {12, 18, 24, 30, 36, 42, 48, 54, kNever, kNever, kNever},
        {kNever, kNever, kNever, kNever, kNever, kNever, kNever, kNever, kNever, kNever, kNever},
        {kNever, kNever, kNever, kNever, kNever, kNever, kNever, kNever, kNever, kNever, kNever},
        {kNever, kNever, kNever, kNever, kNever, kNever, kNever, kNever, kNever, kNever, kNever}};

    static constexpr bool HasRow(GameMode mode) {
        return static_cast<int>(mode) >= 1 && static_cast<int>(mode) <= 4;
    }
    // Levels `mode` offers at the stored Block progress, capped by its level count; a mode
    // without a row offers all its levels.
    static int MaxLevel(GameMode mode);
    // The Block progress past which `mode` first opens (kNever for a mode without a row).
    static int FirstThreshold(GameMode mode);
};

} // namespace game
