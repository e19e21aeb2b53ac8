#pragma once

#include "game/base/GameMode.h"

#include <array>
#include <string>

namespace game {

// The modes' titles as the panels show them, by mode number; the boot director replaces them
// with the vocabulary's words where it has them.
struct ModeTitles {
    static inline std::array<std::string, kGameModeCount> names{
        "NORMAL MODE", "TREASURE MODE", "TOWER MODE", "BLOCK MODE", "SWORD MODE", "IQ", "IQ"};
};

} // namespace game
