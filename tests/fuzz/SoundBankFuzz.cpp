/*
 * Feeds each input to the sound bank reader, with a new entry list every time.
 */
#include "FuzzTarget.h"

#include "engine/audio/detail/SoundBankFile.h"

#include <vector>

namespace {

void Run(std::string_view text) {
    std::vector<engine::SoundEntry> entries;
    engine::SoundBankFile::Parse(text, "sounds/fuzz.json", "fuzz", entries);
}

} // namespace

const fuzz::Harness fuzz::harness{Run, nullptr};
