/*
 * Registers AudioSource for content, using a function-local static so that repeated calls register
 * it only once.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentType.h"

namespace engine {

void RegisterAudioComponents() {
    static const bool done = [] {
        ComponentRegistry::Register<AudioSource>("AudioSource");
        return true;
    }();
    (void)done;
}

} // namespace engine
