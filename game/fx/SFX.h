/*
 * Numbers the sound clips and ties each number to its text name, so code can use the enum while
 * content uses the names. The EnumNames specialisation at the end hands the same table to the
 * engine.
 */
#pragma once

#include "engine/core/ValueTraits.h"

namespace game {

// The named sound clips. The sound bank maps each name to a clip; content writes the names.
enum class SFX : int {
    // The value is the index into kSFXNames, and the sound bank casts an index back to SFX, so the
    // values must run from 0 without gaps.
    clickSFX = 0,
    theme = 1,
    popUpOpen = 2,
    popUpClose = 3,
    backhome = 4,
    nextLevel = 5,
    openGame = 6,
    restart = 7,
    endgame = 8,
    endgamefail = 9,
    firework = 10,
    clap = 11,
    purchase = 12,
    win1 = 13,
    win2 = 14,
    lose1 = 15,
    lose2 = 16,
    pinBlock = 17,
    lavaAppear = 18,
    dragpin = 19,
    menutheme = 20,
    smoke = 21,
    slice = 22,
    drop = 23,
    bodydropchest = 24,
    switchpad = 25,
    ice = 26,
    trap = 27,
    poisonAppear = 28,
    buttonAppear = 29,
    correct = 30,
    wrong = 31,
    water = 32,
    thundercharge = 33,
    thunderstorm = 34,
    lightningzap = 35,
    buildTheme = 36,
    teleport1 = 37,
    teleport2 = 38,
    comboSlice = 39,
};

// Must be one more than the largest value. If it grows without a new name, the table's last entry
// is null, and comparing a string with that is undefined.
inline constexpr int kSFXCount = 40;

// Indexed by value.
inline constexpr const char* kSFXNames[kSFXCount] = {
    "clickSFX",      "theme",     "popUpOpen", "popUpClose",    "backhome",     "nextLevel",
    "openGame",      "restart",   "endgame",   "endgamefail",   "firework",     "clap",
    "purchase",      "win1",      "win2",      "lose1",         "lose2",        "pinBlock",
    "lavaAppear",    "dragpin",   "menutheme", "smoke",         "slice",        "drop",
    "bodydropchest", "switchpad", "ice",       "trap",          "poisonAppear", "buttonAppear",
    "correct",       "wrong",     "water",     "thundercharge", "thunderstorm", "lightningzap",
    "buildTheme",    "teleport1", "teleport2", "comboSlice",
};

} // namespace game

template <> struct engine::EnumNames<game::SFX> {
    static constexpr const char* const* names = game::kSFXNames;
    static constexpr int count = game::kSFXCount;
};
