#!/usr/bin/env bash
# The monkey soak: ATTEMPTS attempts of random input over every shipped level, headless, split
# over JOBS programs (seeds SEED, SEED+1, ...), each on a fresh data folder and checking the
# game's invariants after every attempt (twinexit --monkey). Exit 1 when any program fails.
#
# usage: tools/monkey.sh [ATTEMPTS] [JOBS] [SEED] [BINARY]   (default 10000 attempts, 4 jobs)
set -u
cd "$(dirname "$0")/.."
attempts=${1:-10000}
jobs=${2:-4}
seed=${3:-1}
bin=${4:-build/release/app/twinexit}
[ -x "$bin" ] || { echo "monkey: no program at $bin (build it first)" >&2; exit 2; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
start=$(date +%s)
pids=()
for ((j = 0; j < jobs; j++)); do
    share=$((attempts / jobs + (j < attempts % jobs ? 1 : 0)))
    ((share > 0)) || continue
    "$bin" --headless --data-dir "$work/$j" --log-level error --seed $((seed + j)) \
        --monkey "$share" >"$work/$j.out" 2>&1 &
    pids+=($!)
done
status=0
for ((j = 0; j < ${#pids[@]}; j++)); do
    if ! wait "${pids[j]}"; then
        status=1
        echo "monkey: seed $((seed + j)) failed:" >&2
        tail -n 5 "$work/$j.out" >&2
    fi
done
((status == 0)) &&
    echo "monkey: $attempts attempts over every level in $(($(date +%s) - start)) s" \
        "(seeds $seed..$((seed + jobs - 1))): no crash, no broken invariant"
exit $status
