/*
 * Picks a backdrop index from the level in play when the component starts and puts that index's
 * sprite on three layers. The index wraps by the length of backGroundSprites alone, so Set checks
 * it again against each layer's own list.
 */
#include "game/ui/BackGroundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/base/LevelInPlay.h"

namespace game {

void BackGroundManager::Describe(engine::ComponentTypeBuilder<BackGroundManager>& b) {
    ENGINE_FIELDS(b, backGroundImg, backLightImg, backLight2Img, backGroundSprites,
                  backLightSprites, backLight2Sprites);
    ENGINE_METHODS(b, SetUp, Set);
}

void BackGroundManager::Start() {
    SetUp();
}

int BackGroundManager::IndexFor(int level) const {
    int count = int(backGroundSprites.size());
    if (count == 0) return -1;
    // Integer division groups levels by ten: 1 to 10 give 0, 11 to 20 give 1. With three backdrops
    // level 31 gives 30 / 10 % 3 = 0 again. Levels below 1 count as 1.
    int index = ((level < 1 ? 1 : level) - 1) / 10 % count;
    return index;
}

void BackGroundManager::SetUp() {
    int index = IndexFor(LevelInPlay::level);
    if (index >= 0) Set(index);
}

void BackGroundManager::Set(int id) {
    auto put = [&](const engine::Ref<engine::SpriteRenderer>& layer, const SpriteList& list,
                   const char* what) {
        engine::SpriteRenderer* renderer = layer.Get();
        if (!renderer) return;
        // A list shorter than the backdrops costs only its own layer the change: that layer keeps
        // its sprite and the others are still set.
        if (id < 0 || id >= int(list.size())) {
            engine::Log::Warning("BackGroundManager on ", gameObject->name, ": no ", what, " ", id,
                                 " of ", list.size());
            return;
        }
        renderer->sprite = list[size_t(id)];
    };
    put(backGroundImg, backGroundSprites, "backGroundSprites");
    put(backLightImg, backLightSprites, "backLightSprites");
    put(backLight2Img, backLight2Sprites, "backLight2Sprites");
}

} // namespace game
