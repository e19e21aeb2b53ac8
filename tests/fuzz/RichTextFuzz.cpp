/*
 * Parses each input as rich text with the flag both on and off, then decodes it separately.
 */
#include "FuzzTarget.h"

#include "engine/ui/detail/RichText.h"

#include <vector>

namespace {

void Run(std::string_view text) {
    std::vector<engine::TextRun> runs;
    engine::RichText::Parse(text, 32, true, runs);
    engine::RichText::Parse(text, 32, false, runs);
    std::u32string decoded;
    engine::RichText::Decode(text, decoded);
}

} // namespace

const fuzz::Harness fuzz::harness{Run, nullptr};
