#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/RecordTraits.h"
#include "game/fx/SFX.h"

namespace game {

// One named clip of the sound bank.
struct Sound {
    engine::AudioClipPtr clip;
    SFX name = SFX::clickSFX;

    static void Describe(engine::RecordBuilder<Sound>& b) { ENGINE_FIELDS(b, clip, name); }
};

} // namespace game
