#!/usr/bin/env bash
# Installs dependencies, builds everything (debug, or the preset given) and runs all tests.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
bash tools/setup.sh
jobs="$(nproc)"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
