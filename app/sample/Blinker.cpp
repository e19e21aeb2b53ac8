/*
 * Runs one endless sequence from Start that waits, then flips the target's own active flag,
 * skipping the flip when the target is gone.
 */
#include "app/sample/Blinker.h"

namespace app {

void Blinker::Describe(engine::ComponentTypeBuilder<Blinker>& b) {
    ENGINE_FIELDS(b, target, interval);
}

void Blinker::Start() {
    StartSequence(DoBlink());
}

engine::Sequence Blinker::DoBlink() {
    for (;;) {
        co_await engine::WaitSeconds(interval);
        if (engine::GameObject* t = target.Get()) t->SetActive(!t->ActiveSelf());
    }
}

} // namespace app
