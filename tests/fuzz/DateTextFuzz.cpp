#include "FuzzTarget.h"

#include "engine/core/DateTime.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::Text(data, size);
    // A stored text either is a date or is nothing; a date reads back as itself.
    auto time = engine::DateTime::Parse(text);
    if (!time) return 0;
    if (engine::DateTime::Parse(time->ToText()) != time) std::abort();
    if (engine::DateTime::Parse(time->ToShortText()) == std::nullopt) std::abort();
    return 0;
}
