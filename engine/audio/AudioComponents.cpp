/*
 * Registers both component types inside the initializer of a function-local static, which C++ runs
 * once, on the first call.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipPreloader.h"
#include "engine/core/ComponentType.h"

namespace engine {

void RegisterAudioComponents() {
    static const bool done = [] {
        ComponentRegistry::Register<AudioSource>();
        ComponentRegistry::Register<ClipPreloader>();
        return true;
    }();
    (void)done;
}

} // namespace engine
