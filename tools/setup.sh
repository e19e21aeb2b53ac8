#!/usr/bin/env bash
# Installs every build and test dependency from Debian packages, and any named as arguments.
# Idempotent: quiet and quick when everything is present already.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
    libbox2d-dev libsqlite3-dev sqlite3 nlohmann-json3-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core fonts-nanum
    # The level tests save every shipped level again from the level editor, headless.
    tiled
)
# Callers may ask for more (tools/fuzz.sh: clang and its libFuzzer).
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
