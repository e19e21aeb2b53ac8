#include "FuzzTarget.h"

#include "app/script/ScriptParser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::Text(data, size);
    std::vector<app::ScriptParser::Error> errors;
    app::ScriptParser::Parse(text, errors);
    for (const auto& e : errors)
        (void)app::ScriptParser::Describe(e);
    return 0;
}
