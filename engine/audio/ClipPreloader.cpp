#include "engine/audio/ClipPreloader.h"

#include "engine/audio/ClipLibrary.h"

namespace engine {

void ClipPreloader::Describe(ComponentTypeBuilder<ClipPreloader>& b) {
    ENGINE_FIELDS(b, banks, frameBudget);
}

void ClipPreloader::Awake() {
    for (const std::string& bank : banks)
        ClipLibrary::Shared().Prepare(bank);
}

void ClipPreloader::Update() {
    // Called on when nothing is left (a cheap check): how soon the work ends depends on the
    // machine, and the scene must not.
    ClipLibrary::Shared().WaitPrepared(frameBudget);
}

} // namespace engine
