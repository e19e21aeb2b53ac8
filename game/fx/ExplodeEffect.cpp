#include "game/fx/ExplodeEffect.h"

#include "engine/core/Time.h"
#include "engine/ui/Animator.h"

namespace game {

void ExplodeEffect::Describe(engine::ComponentTypeBuilder<ExplodeEffect>& b) {
    b.Inherit<SmokeEffect2>();
    ENGINE_FIELDS(b, anim);
    ENGINE_STATE(b, busyLeft);
}

void ExplodeEffect::Active(engine::Vector3 pos) {
    PlayAt(pos);
    if (auto* animator = anim.Get()) animator->SetTrigger("Explode");
    busyLeft = kBusySeconds;
}

void ExplodeEffect::Update() {
    // Timed, not by its particles: the blast is free two seconds on, shown or not.
    if (!isUsing) return;
    busyLeft -= engine::Time::DeltaTime();
    if (busyLeft <= 0) isUsing = false;
}

} // namespace game
