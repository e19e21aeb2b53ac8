#pragma once

#include "engine/anim/SkeletonPlayer.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

// A skeleton on a canvas (the heroes on the result panel, the home screen's characters): the
// same skeleton files and track as SkeletonAnimation, drawn in the element's local space with
// one unit of the file to one canvas unit, pivot at the skeleton's root, tinted by `color`
// and the canvas groups above it. It runs on unscaled time unless told otherwise, since
// panels are shown while the game is paused, and takes no pointers by default.
//
// Content fields: "skeletonData", "skin", "animationName", "loop", "timeScale",
// "unscaledTime", and the graphic's.
class SkeletonGraphic : public Graphic, public SkeletonPlayer {
public:
    std::string animationName;
    bool loop = true;

    SkeletonGraphic();
    static void Describe(ComponentTypeBuilder<SkeletonGraphic>& b);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void Draw(const UIDrawContext& context) override;
    bool HitLocal(Vector2 local) const override;
};

} // namespace engine
