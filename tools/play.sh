#!/usr/bin/env bash
# Installs dependencies, builds the release game and starts it; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target twinexit
exec build/release/app/twinexit "$@"
