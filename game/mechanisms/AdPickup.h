#pragma once

#include "engine/core/EventChannel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace game {

// A pickup bought with a rewarded ad asks the ad hub for one through its request `E` (a
// GameEvents.h struct with `answer` and `heard`). While asking, `pickup.isAsking` holds; the
// answer reaches `pickup.Collect(earned, true)` if the pickup is still there. Without a hub
// (logged as `what`) it stays for another try.
template <typename E, typename T> void AskAdFor(T& pickup, const char* what) {
    pickup.isAsking = true;
    engine::Ref<T> self(&pickup);
    E ask{[self](bool earned) {
        T* taken = self.Get();
        if (!taken) return;
        taken->isAsking = false;
        taken->Collect(earned, true);
    }};
    engine::EventChannel<E>::Raise(ask);
    if (!ask.heard) {
        engine::Log::Warning(what, " ", pickup.gameObject->name, ": no ad hub; it stays");
        pickup.isAsking = false;
    }
}

// A hero's touch: a free pickup is taken at once and `freeTaken` (its once-only flag) set; a paid
// one asks for its ad. Nothing while it is taken or asking already.
template <typename E, typename T, typename Flag>
void TouchAdPickup(T& pickup, const engine::Collider2D& other, const Flag& freeTaken,
                   const char* what) {
    if (pickup.collected || pickup.isAsking || !other.gameObject->CompareTag("Hero")) return;
    if (pickup.isFree) {
        freeTaken.Set(1);
        pickup.Collect(true);
        return;
    }
    AskAdFor<E>(pickup, what);
}

// A hero stepping out of the pickup frees it for another try: an ad that never answers (no
// connection) must not lock it for good. A late answer still reaches `Collect`, which pays once.
template <typename T> void StepOutOfAdPickup(T& pickup, const engine::Collider2D& other) {
    if (other.gameObject->CompareTag("Hero")) pickup.isAsking = false;
}

} // namespace game
