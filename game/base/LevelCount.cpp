/*
 * Answers level counts through the list registered in `current`.
 */
#include "game/base/LevelCount.h"

#include "engine/core/Log.h"
#include "game/base/PrefInfo.h"

#include <algorithm>

namespace game {

int LevelCount::Of(GameMode mode) {
    const LevelCount* list = current.Get();
    if (!list) {
        engine::Log::Warning("LevelCount: no level manager; mode ", GameModeName(mode),
                             " has no levels");
        return 0;
    }
    return list->CountOf(mode);
}

int LevelCount::NormalLevel() {
    // With no list the count is 0, so this gives 0 even though stored progress reads as at least
    // 1.
    return std::min(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), Of(GameMode::Block));
}

} // namespace game
