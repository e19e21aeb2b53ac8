#include "FuzzTarget.h"

#include "game/localization/Localization.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::Text(data, size);
    std::unordered_map<std::string, game::Localization::Vocabulary> out;
    game::Localization::ReadVocabulary(text, "localization/Vocabularies_xx.json", "xx", out);
    return 0;
}
