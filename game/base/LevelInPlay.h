#pragma once

#include "game/base/GameMode.h"

namespace game {

// The level being played, as the level director (GameController) set it up: gameplay, the
// panels and analytics read it here, so none of them asks the director. Only the director
// writes it; without one it holds the defaults.
struct LevelInPlay {
    // The level's number in its mode, from 1.
    static inline int level = 1;
    // Its mode.
    static inline GameMode mode = GameMode::Block;
    // The player chose random replays of the Block levels (home or the random-level panel
    // turns it on).
    static inline bool isRandom = false;
    // Won or lost: nothing may kill a hero any more.
    static inline bool isDone = false;
    // The skin of a prisoner freed in this level (offered before the result), or -1.
    static inline int rescueID = -1;
    // How many times the home screen was built in this run (1: the game was just opened).
    static inline int backHomeCount = 0;

    static void Reset() {
        level = 1;
        mode = GameMode::Block;
        isRandom = false;
        isDone = false;
        rescueID = -1;
        backHomeCount = 0;
    }
};

} // namespace game
