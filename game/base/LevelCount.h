#pragma once

#include "engine/core/Ref.h"
#include "game/base/GameMode.h"

namespace game {

// How many levels a mode has, as the level list (game/flow's LevelManager) answers it, so
// services and panels ask here instead of including the directors.
class LevelCount {
public:
    // The live list's count for `mode`; 0, with a warning, when there is no list.
    static int Of(GameMode mode);
    // The Block level the player plays on with: the first not cleared yet, at most the last.
    static int NormalLevel();

protected:
    virtual ~LevelCount() = default;
    virtual int CountOf(GameMode mode) const = 0;

    // The list that answers: the level manager registers itself while it is the instance.
    static void Serve(LevelCount* list) { current = list; }

private:
    static inline engine::Ref<LevelCount> current;
};

} // namespace game
