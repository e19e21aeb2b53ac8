/*
 * Moves its object out and back without end, each finished leg starting the opposite one.
 */
#include "app/sample/DemoTweenLoop.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace app {

void DemoTweenLoop::Describe(engine::ComponentTypeBuilder<DemoTweenLoop>& b) {
    ENGINE_FIELDS(b, offset, duration);
}

void DemoTweenLoop::Start() {
    // Both ends are worked out from this saved position, so repeated legs do not drift.
    home = transform->LocalPosition();
    Leg(true);
}

void DemoTweenLoop::Leg(bool out) {
    engine::Tweens* tweens = engine::Tweens::Get();
    // A duration of zero or less starts no leg, so the chain never begins.
    if (!tweens || duration <= 0) return;
    tweens->MoveLocal(transform, out ? home + offset : home, duration)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete([self = engine::Ref<DemoTweenLoop>(this), out] {
            if (DemoTweenLoop* loop = self.Get()) loop->Leg(!out);
        });
    // A full turn on the way out only; the way back has no spin.
    if (out) tweens->RotateBy(transform, -360, duration).SetEase(engine::Ease::InOutQuad);
}

} // namespace app
