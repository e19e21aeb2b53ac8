#pragma once

#include "engine/audio/detail/MusicPattern.h"
#include "engine/audio/detail/Synth.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One sound described in a sound file (docs/sound-format.md).
struct SoundEntry {
    enum class Kind { Synth, Music, File };
    std::string name;
    Kind kind = Kind::Synth;
    SynthParams synth;
    MusicPattern music;
    std::string file; // a WAV or OGG file, relative to the sound file's folder
};

class SoundBankFile {
public:
    // A bank ({"clips": [...]}) or a single sound ({"synth": ...}, {"music": ...} or
    // {"file": ...}; named `defaultName`). Problems are logged naming `where`: an unknown or
    // mistyped field keeps its default, a broken entry is left out, a file that is not JSON
    // gives false and no entries.
    static bool Parse(std::string_view text, const std::string& where,
                      const std::string& defaultName, std::vector<SoundEntry>& out);
};

} // namespace engine
