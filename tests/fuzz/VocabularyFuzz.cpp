/*
 * Feeds each input to the vocabulary reader under one language code, with a new map every time.
 */
#include "FuzzTarget.h"

#include "game/localization/Localization.h"

namespace {

void Run(std::string_view text) {
    std::unordered_map<std::string, game::Localization::Vocabulary> out;
    game::Localization::ReadVocabulary(text, "localization/Vocabularies_xx.json", "xx", out);
}

} // namespace

const fuzz::Harness fuzz::harness{Run, nullptr};
