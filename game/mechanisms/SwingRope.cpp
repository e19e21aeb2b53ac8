#include "game/mechanisms/SwingRope.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

namespace game {

void SwingRope::Describe(engine::ComponentTypeBuilder<SwingRope>& b) {
    ENGINE_FIELDS(b, rb);
    ENGINE_METHODS(b, Leave);
}

void SwingRope::Leave() {
    if (!gameObject->ActiveInHierarchy()) return;
    StopSequence(damping);
    damping = StartSequence(DoDamping());
}

engine::Sequence SwingRope::DoDamping() {
    if (auto* body = rb.Get()) body->SetLinearDrag(kDampingDrag);
    for (;;) {
        co_await engine::WaitSeconds(0.2f);
        auto* body = rb.Get();
        if (!body) co_return;
        if (std::fabs(body->Velocity().x) <= 0.01f) {
            body->SetLinearDrag(0);
            co_return;
        }
    }
}

} // namespace game
