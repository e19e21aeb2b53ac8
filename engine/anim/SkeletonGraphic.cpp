/*
 * Joins the shared skeleton player to a canvas graphic: enabling registers it for the per-frame
 * advance, and both drawing and hit tests convert between canvas units and the scaled units the
 * skeleton is posed in.
 */
#include "engine/anim/SkeletonGraphic.h"

#include "engine/anim/SkeletonData.h"
#include "engine/anim/detail/SkeletonLibrary.h"
#include "engine/content/Resources.h"

namespace engine {

SkeletonGraphic::SkeletonGraphic() : SkeletonPlayer(static_cast<const Component&>(*this)) {
    raycastTarget = false;
    unscaledTime = true;
}

void SkeletonGraphic::Describe(ComponentTypeBuilder<SkeletonGraphic>& b) {
    // Content may name a skeleton before any code asked for one.
    SkeletonLibrary::RegisterLoader();
    b.Inherit<Graphic>();
    b.Property<std::shared_ptr<const SkeletonData>>(
        "skeletonData", &SkeletonGraphic::SkeletonDataAsset, &SkeletonGraphic::SetSkeletonData);
    b.Property<std::string>("skin", &SkeletonGraphic::SkinName, &SkeletonGraphic::SetSkin);
    ENGINE_FIELDS(b, animationName, loop, timeScale, unscaledTime);
}

void SkeletonGraphic::OnEnable() {
    Register();
}

void SkeletonGraphic::OnDisable() {
    Unregister();
}

void SkeletonGraphic::Start() {
    StartPlaying(animationName, loop);
}

void SkeletonGraphic::Draw(const UIDrawContext& context) {
    const Skeleton* s = GetSkeleton();
    if (!s) return;
    // Posed coordinates are file units times the scale, so dividing by it undoes that: at scale
    // 0.01 a point posed at 0.5 lands 50 canvas units from the pivot.
    float toFile = 1.0f / s->Data().scale;
    SkeletonPlayer::Draw(context.list, context.localToScreen * Affine2::Scale(toFile, toFile),
                         DrawColor(context.groupAlpha));
}

bool SkeletonGraphic::HitLocal(Vector2 local) const {
    // What is drawn takes the pointer, not the element's rectangle.
    const Skeleton* s = GetSkeleton();
    if (!s) return false;
    // The inverse of the conversion in Draw: at scale 0.01 a pointer at local (50, 20) is tested
    // as (0.5, 0.2).
    float toWorld = s->Data().scale;
    return Bounds().Contains(local.x * toWorld, local.y * toWorld);
}

} // namespace engine
