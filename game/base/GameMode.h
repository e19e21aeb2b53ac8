#pragma once

#include "engine/core/ValueTraits.h"

#include <cstdint>

namespace game {

// The modes levels belong to. Stored keys use the enumerator's name, analytics events its number.
enum class GameMode : std::int32_t {
    Block = 0,
    Dungeon = 1,
    Dig = 2,
    Tower = 3,
    Goblin = 4,
    Sword = 5,
    IQ = 6
};

inline constexpr const char* kGameModeNames[] = {"Block",  "Dungeon", "Dig", "Tower",
                                                 "Goblin", "Sword",   "IQ"};
inline constexpr int kGameModeCount = 7;

// The enumerator's name; a value outside the enumeration reads "Unknown", so its keys never
// collide with a real mode's.
inline const char* GameModeName(GameMode mode) {
    int i = static_cast<int>(mode);
    return i >= 0 && i < kGameModeCount ? kGameModeNames[i] : "Unknown";
}

} // namespace game

// Content may write a mode by name ("IQ") as well as by number.
template <> struct engine::EnumNames<game::GameMode> {
    static constexpr const char* const* names = game::kGameModeNames;
    static constexpr int count = game::kGameModeCount;
};
