#!/usr/bin/env bash
# Builds every libFuzzer target with clang and runs each for SECONDS (default 60), seeded
# from samples/ and fuzz/seeds/<target>/. Fails on the first crash, leak, hang (a run of more
# than 10 s) or memory blow-up (more than 2 GB); the input that did it is kept in
# build/fuzz/artifacts/.
#
#     fuzz/run.sh [SECONDS]
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/fuzz"
work="$root/fuzz/corpus-work"
artifacts="$build/artifacts"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DREMAKER_FUZZ=ON -DREMAKER_TESTS=OFF >/dev/null

targets=()
for source in "$root"/fuzz/fuzz_*.cpp; do
    name="$(basename "$source" .cpp)"
    [ "$name" = "fuzz_support" ] || targets+=("$name")
done
cmake --build "$build" --target "${targets[@]}" -j"${FUZZ_BUILD_JOBS:-8}"

mkdir -p "$artifacts"
status=0
for target in "${targets[@]}"; do
    corpus="$work/$target"
    mkdir -p "$corpus"
    # Seeds under names of their content, so a seed is copied once however often this runs.
    # The run-time targets (saved games, recordings, packets) read no data files: only their
    # own seeds start them.
    seeds=("$root/samples" "$root/fuzz/seeds/$target")
    case "$target" in fuzz_saved_game | fuzz_recording | fuzz_command_packet) seeds=("$root/fuzz/seeds/$target") ;; esac
    while IFS= read -r -d '' seed; do
        cp "$seed" "$corpus/seed-$(sha1sum "$seed" | cut -c1-16)"
    done < <(find "${seeds[@]}" -type f -print0 2>/dev/null)

    log="$build/$target.log"
    echo "fuzzing $target for $seconds s"
    if "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$artifacts/$target-" "$corpus" >"$log" 2>&1; then
        grep -E "^stat::(number_of_executed_units|new_units_added)" "$log" | sed "s/^/  /"
    else
        echo "$target FAILED; the end of $log:"
        tail -n 60 "$log"
        status=1
    fi
done
exit "$status"
