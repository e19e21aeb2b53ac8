/*
 * Turns button calls into animation changes on the skeleton beside it, with `moving` remembering
 * which loop a jump should go back to.
 */
#include "app/sample/DemoHeroControls.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace app {

void DemoHeroControls::Describe(engine::ComponentTypeBuilder<DemoHeroControls>& b) {
    ENGINE_METHODS(b, Walk, Idle, Jump, SetSkin);
}

void DemoHeroControls::Walk() {
    moving = "walk";
    if (auto* hero = GetComponent<engine::SkeletonAnimation>()) hero->SetAnimation(moving, true);
}

void DemoHeroControls::Idle() {
    moving = "idle";
    if (auto* hero = GetComponent<engine::SkeletonAnimation>()) hero->SetAnimation(moving, true);
}

void DemoHeroControls::Jump() {
    auto* hero = GetComponent<engine::SkeletonAnimation>();
    if (!hero) return;
    hero->SetAnimation("jump", false);
    // Queued behind the jump, which plays once, and looped from then on. After Walk a jump leads
    // back to "walk"; before any button it leads to "idle".
    hero->AddAnimation(moving, true, 0);
}

void DemoHeroControls::SetSkin(const std::string& skin) {
    if (auto* hero = GetComponent<engine::SkeletonAnimation>()) hero->SetSkin(skin);
}

} // namespace app
