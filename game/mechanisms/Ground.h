#pragma once

#include "engine/core/Component.h"
#include "engine/render/SpriteShapeProfile.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class SpriteShapeRenderer;
} // namespace engine

namespace game {

// A level's ground. On the object named "Ground" it reports the level's extent to the camera:
// the outline of the first ground shape below it gives the bounds. Every ground shape below it
// wears the look of the level's chapter (one look per ten levels).
class Ground : public engine::Component {
public:
    // One look per chapter of ten levels, repeating; empty keeps each shape's own look.
    std::vector<std::shared_ptr<engine::SpriteShapeProfile>> fillTextures;

    static void Describe(engine::ComponentTypeBuilder<Ground>& b);

    void Awake() override;

    // The chapter's entry of `fillTextures` for a level (numbers from 1): ((level - 1) / 10)
    // mod count; -1 when there are none.
    static int LookIndex(int level, int count);
    // The look of the level in play from `looks`; null, logged with `who`, when the list is
    // empty or the entry is missing, so the shape keeps its own look.
    static std::shared_ptr<engine::SpriteShapeProfile>
    PickLook(const std::vector<std::shared_ptr<engine::SpriteShapeProfile>>& looks,
             const std::string& who);
    // PickLook's look put on every shape on `root` and below it (logged with its name).
    static void
    ApplyLookBelow(const std::vector<std::shared_ptr<engine::SpriteShapeProfile>>& looks,
                   engine::GameObject& root);
    // PickLook's look put on `shape` (nothing without a look or a shape).
    static void ApplyLook(const std::vector<std::shared_ptr<engine::SpriteShapeProfile>>& looks,
                          engine::SpriteShapeRenderer* shape, const std::string& who);
};

} // namespace game
