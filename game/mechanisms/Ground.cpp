/*
 * Measures the level's ground for the camera and dresses ground shapes in the current chapter's
 * look. Awake turns the outline's points into a world-space box, hands it to CameraShake, then
 * passes its own object to ApplyLookBelow. Looks are chosen by one path: LookIndex turns the level
 * number into a list position, PickLook fetches the entry, and ApplyLookBelow or ApplyLook puts it
 * on shapes. These helpers are static, so HiddenLayer can use them with a list of its own.
 */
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
    // Levels 1 to 10 give chapter 0 and 11 to 20 give 1; level 27 with two looks gives 26 / 10 =
    // 2, then 2 % 2 = 0. Clamping at 0 keeps a level below 1 from yielding a negative index.
    int chapter = std::max(0, level - 1) / 10;
    return chapter % count;
}

void Ground::Awake() {
    // Other objects may carry the component for its look; only the level's own ground sets
    // the camera's bounds.
    if (gameObject->name != "Ground") return;

    auto* outline = GetComponentInChildren<engine::SpriteShapeRenderer>(true);
    if (!outline || outline->PointCount() == 0) {
        engine::Log::Error("Ground ", gameObject->name,
                           ": no ground outline below it; the camera keeps its bounds");
    } else {
        // The box starts inside out so that the first point replaces all four sides; this holds
        // for points within 999 units of the world origin.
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

    ApplyLookBelow(fillTextures, *gameObject);
}

void Ground::ApplyLookBelow(const std::vector<std::shared_ptr<engine::SpriteShapeProfile>>& looks,
                            engine::GameObject& root) {
    // Picked once for the whole tree, so an absent look is logged once and not per shape.
    std::shared_ptr<engine::SpriteShapeProfile> look = PickLook(looks, root.name);
    if (!look) return;
    std::vector<engine::SpriteShapeRenderer*> shapes;
    root.GetComponentsInChildren<engine::SpriteShapeRenderer>(shapes, true);
    for (engine::SpriteShapeRenderer* shape : shapes)
        shape->profile = look;
}

std::shared_ptr<engine::SpriteShapeProfile>
Ground::PickLook(const std::vector<std::shared_ptr<engine::SpriteShapeProfile>>& looks,
                 const std::string& who) {
    int index = LookIndex(LevelInPlay::level, int(looks.size()));
    if (index < 0) {
        engine::Log::Warning(who, ": no fill textures; it keeps its own look");
        return nullptr;
    }
    if (!looks[size_t(index)])
        engine::Log::Warning(who, ": fill texture ", index, " is missing; it keeps its own look");
    return looks[size_t(index)];
}

void Ground::ApplyLook(const std::vector<std::shared_ptr<engine::SpriteShapeProfile>>& looks,
                       engine::SpriteShapeRenderer* shape, const std::string& who) {
    if (!shape) return;
    if (auto look = PickLook(looks, who)) shape->profile = look;
}

} // namespace game
