#include "FuzzTarget.h"

#include "app/RegisterComponents.h"
#include "engine/content/detail/TiledMapLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    app::RegisterComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::Text(data, size);
    engine::TiledMapLoader::FromText(text, "levels/Fuzz/Level 1.tmj");
    return 0;
}
