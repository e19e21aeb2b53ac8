#include "FuzzTarget.h"

#include "app/RegisterComponents.h"
#include "engine/content/detail/PrefabLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    app::RegisterComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::Text(data, size);
    engine::PrefabLoader::FromText(text, "prefabs/Fuzz.json");
    return 0;
}
