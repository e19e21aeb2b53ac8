#pragma once

#include "engine/core/EventChannel.h"
#include "engine/core/Log.h"

namespace game {

// Raises the request `E` (a struct of GameEvents.h with a `heard` flag) for the director above
// the panels; false, with a warning naming `who`, when no director heard it.
template <typename E> bool AskDirector(const char* who, const E& request = {}) {
    engine::EventChannel<E>::Raise(request);
    if (!request.heard) engine::Log::Warning(who, ": no director heard the request");
    return request.heard;
}

} // namespace game
