#pragma once

namespace game {

// The level being played, as the level director (GameController) set it up: gameplay, the
// panels and analytics read it here, so none of them asks the director. Only the director
// writes it; without one it holds the defaults.
struct LevelInPlay {
    // The level's number in its mode, from 1.
    static inline int level = 1;
    // Won or lost: nothing may kill a hero any more.
    static inline bool isDone = false;

    static void Reset() {
        level = 1;
        isDone = false;
    }
};

} // namespace game
