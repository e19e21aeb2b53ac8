#include "game/hazards/Bat.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"

namespace game {

void Bat::Describe(engine::ComponentTypeBuilder<Bat>& b) {
    ENGINE_FIELDS(b, anim);
    ENGINE_METHODS(b, AttackAnim);
}

void Bat::AttackAnim() {
    if (!gameObject->ActiveInHierarchy()) return;
    StopAllSequences();
    StartSequence(DoAttack());
}

engine::Sequence Bat::DoAttack() {
    if (auto* a = anim.Get()) a->SetAnimation("attack", false);
    co_await engine::WaitSeconds(0.5f);
    if (auto* a = anim.Get()) a->SetAnimation("idle", true);
}

} // namespace game
