#pragma once

#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <exception>

namespace engine {

// Runs one call into game code; an exception ends only that call, with a log line naming the
// component and the call. The frame goes on.
template <typename F> void Guarded(const Component& component, const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(component.TypeName(), ".", what, " failed: ", e.what());
    } catch (...) {
        Log::Error(component.TypeName(), ".", what, " failed");
    }
}

} // namespace engine
