#include "game/fx/FxComponents.h"

#include "engine/core/ComponentType.h"
#include "game/fx/AudioSourceSmall.h"
#include "game/fx/SoundBank.h"
#include "game/fx/SoundManager.h"

namespace game {

void RegisterFxComponents() {
    static const bool done = [] {
        SoundBank::RegisterLoader();
        engine::ComponentRegistry::Register<SoundManager>("SoundManager");
        engine::ComponentRegistry::Register<AudioSourceSmall>("AudioSourceSmall");
        return true;
    }();
    (void)done;
}

} // namespace game
