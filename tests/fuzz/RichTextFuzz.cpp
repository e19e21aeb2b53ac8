#include "FuzzTarget.h"

#include "engine/ui/detail/RichText.h"

#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::Text(data, size);
    std::vector<engine::TextRun> runs;
    engine::RichText::Parse(text, 32, true, runs);
    engine::RichText::Parse(text, 32, false, runs);
    std::u32string decoded;
    engine::RichText::Decode(text, decoded);
    return 0;
}
