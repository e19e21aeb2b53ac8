#pragma once

#include "engine/anim/SkeletonPlayer.h"
#include "engine/render/Renderer.h"

#include <string>

namespace engine {

// A skeleton in the world: plays animations of a skeleton file on track 0 and draws them at
// the object's pose, sorted with the other renderers (sortingOrder may change at run time:
// the selected hero is drawn over the other) and culled by the bounds of what it shows.
//
// Content fields: "skeletonData" (a content path), "skin", "animationName" and "loop" (what
// plays from the start), "color" (a tint over everything, alpha included), "timeScale",
// "unscaledTime", and the renderer's fields.
class SkeletonAnimation : public Renderer, public SkeletonPlayer {
public:
    std::string animationName;
    bool loop = true;
    Color color = Color::White();

    SkeletonAnimation();
    static void Describe(ComponentTypeBuilder<SkeletonAnimation>& b);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    bool Prepare(Rect& worldBounds) override;
    void Draw(const DrawContext& context) override;
};

} // namespace engine
