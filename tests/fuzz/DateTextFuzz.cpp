#include "FuzzTarget.h"

#include "engine/core/DateTime.h"

#include <cstdlib>

namespace {

void Run(std::string_view text) {
    // A stored text either is a date or is nothing; a date reads back as itself.
    auto time = engine::DateTime::Parse(text);
    if (!time) return;
    if (engine::DateTime::Parse(time->ToText()) != time) std::abort();
    if (engine::DateTime::Parse(time->ToShortText()) == std::nullopt) std::abort();
}

} // namespace

const fuzz::Harness fuzz::harness{Run, nullptr};
