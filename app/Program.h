#pragma once

#include "app/CommandLine.h"

namespace app {

// Runs what the options ask for: a sub-command, or the game (windowed or headless). Returns
// the process exit status.
int Run(const Options& options);

} // namespace app
