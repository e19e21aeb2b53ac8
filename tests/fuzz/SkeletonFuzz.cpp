#include "FuzzTarget.h"

#include "engine/anim/detail/SkeletonJson.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::Text(data, size);
    engine::SkeletonJson::Parse(text, "skeletons/fuzz.json", "skeletons");
    return 0;
}
