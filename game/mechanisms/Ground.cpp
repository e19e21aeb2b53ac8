#include "game/mechanisms/Ground.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "game/base/LevelInPlay.h"
#include "game/player/CameraShake.h"

#include <algorithm>

namespace game {

void Ground::Describe(engine::ComponentTypeBuilder<Ground>& b) {
    ENGINE_FIELDS(b, fillTextures);
}

int Ground::LookIndex(int level, int count) {
    if (count <= 0) return -1;
    int chapter = std::max(0, level - 1) / 10;
    return chapter % count;
}

void Ground::Awake() {
    // Other objects may carry the component for its look; only the level's own ground sets
    // the camera's bounds.
    if (gameObject->name != "Ground") return;

    int level = LevelInPlay::level;

    auto* outline = GetComponentInChildren<engine::SpriteShapeRenderer>(true);
    if (!outline || outline->PointCount() == 0) {
        engine::Log::Error("Ground ", gameObject->name,
                           ": no ground outline below it; the camera keeps its bounds");
    } else {
        float left = 999, right = -999, top = -999, bottom = 999;
        for (const engine::Vector2& p : outline->Points()) {
            // In the world, where the camera lives: a level placed anywhere keeps its view.
            engine::Vector3 w = outline->transform->TransformPoint({p.x, p.y, 0});
            left = std::min(left, w.x);
            right = std::max(right, w.x);
            bottom = std::min(bottom, w.y);
            top = std::max(top, w.y);
        }
        if (CameraShake* camera = CameraShake::Instance.Get())
            camera->RegisterBound(left, right, top, bottom);
        else
            engine::Log::Warning("Ground ", gameObject->name, ": no level camera to bound");
    }

    int index = LookIndex(level, int(fillTextures.size()));
    if (index < 0 || !fillTextures[size_t(index)]) return;
    std::vector<engine::SpriteShapeRenderer*> shapes;
    gameObject->GetComponentsInChildren<engine::SpriteShapeRenderer>(shapes, true);
    for (engine::SpriteShapeRenderer* shape : shapes)
        shape->profile = fillTextures[size_t(index)];
}

} // namespace game
