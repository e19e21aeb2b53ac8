#!/usr/bin/env bash
# Installs dependencies, builds release and runs the benchmarks: the game's (boot, level load
# and retry, level frame) and the engine's physics frame. Arguments go to the game's
# benchmarks (Google Benchmark flags, such as --benchmark_filter=Boot).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target game_bench engine_bench
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
build/release/bench/game/game_bench "$@"
build/release/bench/engine_bench --benchmark_filter=Physics
