#!/usr/bin/env bash
# Long fuzz runs of the content readers with clang's libFuzzer under ASan and UBSan.
#   bash tools/fuzz.sh [RUNS] [NAME...]     (default: 1000000 runs of every harness)
# Builds build/fuzz (clang, optimised, TWINEXIT_LIBFUZZER), seeds each harness's corpus from the shipped
# content (tests/fuzz/seeds/NAME.txt), runs at most 4 harnesses at once and prints a line per
# harness. Crashing inputs land in build/fuzz/crashes/NAME/: copy one to
# tests/fuzz/crashes/NAME/ (the tests replay it) and mend the reader.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=1000000
if [[ ${1:-} =~ ^[0-9]+$ ]]; then
    runs=$1
    shift
fi
all=(TiledMap Prefab Skeleton SoundBank Vocabulary RemoteConfig Script DateText RichText)
names=("$@")
[ ${#names[@]} -eq 0 ] && names=("${all[@]}")

bash tools/setup.sh clang libclang-rt-dev

out=build/fuzz
jobs=$(nproc)
[ "$jobs" -gt 4 ] && jobs=4
cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DTWINEXIT_SANITIZE=ON -DTWINEXIT_LIBFUZZER=ON \
    -DTWINEXIT_BENCH=OFF >"$out.configure.log" 2>&1 || { cat "$out.configure.log"; exit 1; }
cmake --build "$out" -j "$jobs" --target "${names[@]/#/fuzz_}" >"$out.build.log" 2>&1 ||
    { tail -50 "$out.build.log"; exit 1; }

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1
one() {
    local name=$1 corpus=$out/corpus/$1 crashes=$out/crashes/$1
    mkdir -p "$corpus" "$crashes"
    while IFS= read -r seed; do
        [ -n "$seed" ] && cp -r "$seed" "$corpus/" 2>/dev/null || true
    done <"tests/fuzz/seeds/$name.txt"
    [ -d "tests/fuzz/crashes/$name" ] && cp tests/fuzz/crashes/"$name"/* "$corpus/" 2>/dev/null
    # Seed folders become files at the top of the corpus.
    find "$corpus" -mindepth 2 -type f -exec cp {} "$corpus/" \; 2>/dev/null || true
    local start=$SECONDS status=0 dict=()
    case $name in Script | DateText | RichText) ;; *) dict=(-dict=tests/fuzz/seeds/json.dict) ;; esac
    "$out/tests/fuzz/fuzz_$name" "$corpus" "${dict[@]}" -runs="$runs" -max_len=65536 -timeout=20 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes/" \
        >"$out/$name.log" 2>&1 || status=$?
    local done_runs
    done_runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$name.log" |
        grep -o '[0-9]*$' || echo "?")
    if [ $status -eq 0 ]; then
        echo "fuzz: $name: $done_runs runs in $((SECONDS - start)) s, no crash"
    else
        echo "fuzz: $name: FAILED after $((SECONDS - start)) s (see $out/$name.log, $crashes)"
    fi
    return $status
}

failed=0
pids=()
for name in "${names[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || failed=1; done
    one "$name" &
    pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit $failed
