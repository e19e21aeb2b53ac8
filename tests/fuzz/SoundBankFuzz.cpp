#include "FuzzTarget.h"

#include "engine/audio/detail/SoundBankFile.h"

#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::Text(data, size);
    std::vector<engine::SoundEntry> entries;
    engine::SoundBankFile::Parse(text, "sounds/fuzz.json", "fuzz", entries);
    return 0;
}
