/*
 * Parses each input as a script and also formats every error the parser reports.
 */
#include "FuzzTarget.h"

#include "app/script/ScriptParser.h"

namespace {

void Run(std::string_view text) {
    std::vector<app::ScriptParser::Error> errors;
    app::ScriptParser::Parse(text, errors);
    for (const auto& e : errors)
        (void)app::ScriptParser::Describe(e);
}

} // namespace

const fuzz::Harness fuzz::harness{Run, nullptr};
