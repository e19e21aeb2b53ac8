/*
 * Joins a skeleton player to the renderer component. Enabling registers the player, Start plays
 * the animation named in content, Prepare reports world bounds, and Draw hands the player a
 * combined transform and tint.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/anim/SkeletonData.h"
#include "engine/anim/detail/SkeletonLibrary.h"
#include "engine/content/Resources.h"
#include "engine/render/detail/DrawList.h"
#include "engine/render/detail/MeshDraw.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation() : SkeletonPlayer(static_cast<const Component&>(*this)) {}

void SkeletonAnimation::Describe(ComponentTypeBuilder<SkeletonAnimation>& b) {
    // Content may name a skeleton before any code asked for one.
    SkeletonLibrary::RegisterLoader();
    b.Inherit<Renderer>();
    b.Property<std::shared_ptr<const SkeletonData>>(
        "skeletonData", &SkeletonAnimation::SkeletonDataAsset, &SkeletonAnimation::SetSkeletonData);
    b.Property<std::string>("skin", &SkeletonAnimation::SkinName, &SkeletonAnimation::SetSkin);
    ENGINE_FIELDS(b, animationName, loop, color);
    // Members of the player, seen as members of this type.
    ENGINE_FIELDS(b, timeScale, unscaledTime);
}

void SkeletonAnimation::OnEnable() {
    Renderer::OnEnable();
    Register();
}

void SkeletonAnimation::OnDisable() {
    Unregister();
}

void SkeletonAnimation::Start() {
    StartPlaying(animationName, loop);
}

// Returns false, leaving worldBounds untouched, without a skeleton or when neither side of its box
// is positive; a flat box of 0 by 2 still passes.
bool SkeletonAnimation::Prepare(Rect& worldBounds) {
    const Skeleton* s = GetSkeleton();
    if (!s) return false;
    Rect local = Bounds();
    if (local.width <= 0 && local.height <= 0) return false;
    worldBounds = WorldBoundsOf(local);
    return true;
}

void SkeletonAnimation::Draw(const DrawContext& context) {
    const Material& m = EffectiveMaterial();
    // A named local, so it lives until the function returns and spans the draw call below.
    BlendScope blend(context.list, m.blend);
    // Points go from skeleton space to world, then to screen; the component's colour, the
    // material's and the light multiply together.
    SkeletonPlayer::Draw(context.list, context.worldToScreen * LocalToWorld(),
                         color * m.color * context.light);
}

} // namespace engine
