#pragma once

#include "app/script/ScriptCommand.h"

#include <string>
#include <vector>

namespace app {

// The monkey soak (`--monkey N`): a script of N attempts over every shipped level in turn, each
// a burst of random holds, presses, hero switches and panel taps, with a fixed seed so a failure
// replays. After every attempt `check` holds the game to its invariants: hearts in 0..100,
// coins and gems not negative, progress within the level count, input not left switched off
// with no lesson, revival or result to explain it, and the store passing its integrity check.
class Monkey {
public:
    // The script; its own commands need RegisterCommands.
    static std::vector<ScriptCommand> Script(long attempts, unsigned seed);
    // `monkey-play`, `tap`, `untap`, `check`: the monkey's own script commands.
    static void RegisterCommands(unsigned seed);
    static void UnregisterCommands();
};

} // namespace app
