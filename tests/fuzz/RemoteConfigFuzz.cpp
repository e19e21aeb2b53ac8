#include "FuzzTarget.h"

#include "engine/services/detail/LocalRemoteConfig.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::Text(data, size);
    std::map<std::string, std::string> out;
    engine::LocalRemoteConfig::ParseValues(text, "remote_config.json", out);
    return 0;
}
