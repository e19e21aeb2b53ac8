/*
 * Runs the volley cycle from a countdown in Update and a sequence, DoShoot, which hand control to
 * each other through `idleTimer`.
 */
#include "game/hazards/ArrowTrap.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/hazards/Arrow.h"

namespace game {

void ArrowTrap::Describe(engine::ComponentTypeBuilder<ArrowTrap>& b) {
    ENGINE_FIELDS(b, arrows, power, audioSource, delay, idleTimer);
}

bool ArrowTrap::AnyInFlight() const {
    for (const auto& a : arrows)
        if (Arrow* arrow = a.Get(); arrow && arrow->IsActive()) return true;
    return false;
}

void ArrowTrap::Update() {
    idleTimer -= engine::Time::DeltaTime();
    if (idleTimer > 0) return;
    // A value far above zero keeps Update from starting a second volley while DoShoot runs;
    // DoShoot puts the real delay in at its end.
    idleTimer = kBusy;
    StartSequence(DoShoot());
}

engine::Sequence ArrowTrap::DoShoot() {
    for (size_t i = 0; i < arrows.size(); ++i) {
        Arrow* arrow = arrows[i].Get();
        if (!arrow) continue;
        // The shot is the trap's own sound, heard whatever the effects switch says.
        if (engine::AudioSource* source = audioSource.Get()) source->Play();
        arrow->Shoot(power);
        co_await engine::WaitSeconds(kShotGap);
    }
    for (;;) {
        // Tested before the wait, so once all have landed another 0.3 s passes, which gives the
        // last arrow time to slide out.
        bool landed = !AnyInFlight();
        co_await engine::WaitSeconds(kLandedCheck);
        if (landed) break;
    }
    idleTimer = delay;
}

} // namespace game
