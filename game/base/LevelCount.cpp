#include "game/base/LevelCount.h"

#include "engine/core/Log.h"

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

} // namespace game
