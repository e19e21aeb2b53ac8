#!/usr/bin/env bash
# The kill test at the program level: SIGKILLs the game at random moments while it plays level
# solutions and while `prefs set` storms write, and after every kill checks that every write the
# program acknowledged (exit status 0) is in the store, that progress never went back, and that
# the store passes SQLite's integrity check. Prints the figures; exit 1 at the first loss.
#
# usage: tools/killtest.sh [KILLS] [SEED] [BINARY]   (default 100 kills, seed 1, the release build)
set -u
cd "$(dirname "$0")/.."
kills=${1:-100}
seed=${2:-1}
bin=${3:-build/release/app/twinexit}
[ -x "$bin" ] || { echo "killtest: no program at $bin (build it first)" >&2; exit 2; }
RANDOM=$seed
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
solutions=(tests/solutions/Block/*.script)
acked="$work/acked"
: >"$acked"

prefs() { "$bin" --data-dir "$data" --log-level error prefs "$@" 2>/dev/null; }
fail() {
    echo "killtest: after $done_kills kills: $*" >&2
    exit 1
}
# Sleeps a random time below $1 milliseconds.
nap() {
    local ms=$((RANDOM * 32768 + RANDOM))
    ms=$((ms % $1))
    sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
}
check() {
    # A run killed before it made the store leaves none to check.
    [ -e "$data/prefs.db" ] || [ -s "$acked" ] || return 0
    prefs check >/dev/null ||
        fail "the store fails its integrity check: $("$bin" --data-dir "$data" prefs check 2>&1)"
    compgen -G "$data/prefs.db.corrupt-*" >/dev/null && fail "a store was moved aside as damaged"
    local listed
    listed=$(prefs list) || fail "the store cannot be listed"
    local lost
    lost=$(awk 'NR == FNR { have[$1 " " $3] = 1; next } !(($1 " " $2) in have) { print; exit }' \
        <(printf '%s\n' "$listed") "$acked")
    [ -z "$lost" ] || fail "acknowledged $lost is lost"
}

done_kills=0 level_kills=0 storm_kills=0 writes=0
while ((done_kills < kills)); do
    if ((RANDOM % 3 == 0)); then
        # A level solution, killed somewhere in its run: progress only ever grows.
        before=$(prefs get TotalUnlockedLevel_Block || echo 1)
        solution=${solutions[RANDOM % ${#solutions[@]}]}
        "$bin" --headless --data-dir "$data" --log-level error --script "$solution" \
            >/dev/null 2>&1 &
        pid=$!
        # Headless solutions run in a fraction of a second: kill within that time.
        nap 400
        if kill -KILL "$pid" 2>/dev/null; then
            ((done_kills++, level_kills++))
        fi
        wait "$pid" 2>/dev/null
        after=$(prefs get TotalUnlockedLevel_Block || echo 1)
        ((after >= before)) || fail "progress went back from $before to $after"
    else
        # A storm of writes, one program each; the one running when the kill comes may or may
        # not have landed, every one before it must have.
        for ((i = 0; i < 20; i++)); do
            key="Storm${done_kills}_$i"
            "$bin" --data-dir "$data" --log-level error prefs set "$key" int "$i" \
                >/dev/null 2>&1 &
            pid=$!
            if ((RANDOM % 4 == 0)); then
                nap 40
                if kill -KILL "$pid" 2>/dev/null; then
                    wait "$pid" 2>/dev/null
                    ((done_kills++, storm_kills++))
                    break
                fi
            fi
            if wait "$pid"; then
                echo "$key $i" >>"$acked"
                ((writes++))
            fi
        done
    fi
    check
done
echo "killtest: $done_kills SIGKILLs ($level_kills during level solutions, $storm_kills during" \
    "prefs set storms), $writes acknowledged writes: none lost, the store passes its" \
    "integrity check"
