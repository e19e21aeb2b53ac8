#pragma once

#include "engine/core/EventChannel.h"

namespace game {

// A director hears the panels' request `E` (GameEvents.h) while it is its class's instance:
// `act(request)` runs and the request is marked heard. The subscription goes with the
// director's object.
template <typename E, typename T, typename F> void HearRequest(T* self, F act) {
    engine::EventChannel<E>::Subscribe(
        [self, act](const E& request) {
            if (T::Instance.Get() != self) return;
            request.heard = true;
            act(request);
        },
        self);
}

// The same for a request that only asks the director to run `act`.
template <typename E, typename T> void HearRequest(T* self, void (T::*act)()) {
    HearRequest<E>(self, [self, act](const E&) { (self->*act)(); });
}

} // namespace game
