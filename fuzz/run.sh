#!/usr/bin/env bash
# Builds every libFuzzer target with clang and runs each for SECONDS (default 60), seeded
# from samples/ and fuzz/seeds/<target>/, the targets side by side (with more targets than
# cores, each for its share of SECONDS). Fails when a target finds a
# crash, leak, hang (a run of more than 10 s) or memory blow-up (more than 2 GB); the input
# that did it is kept in build/fuzz/artifacts/.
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
jobs="$(nproc)"
cmake --build "$build" --target "${targets[@]}" -j"${FUZZ_BUILD_JOBS:-$jobs}"

# The targets fuzz side by side, each for its SECONDS on a core of its own (at most one
# target per core at a time); their results are printed in order once they have all ended.
mkdir -p "$artifacts"
# With more targets than cores the targets run in several rounds: each target's share then
# shrinks so that the whole run stays near SECONDS (never below 10 s a target).
rounds=$(((${#targets[@]} + jobs - 1) / jobs))
per_target=$((seconds / rounds))
[ "$per_target" -ge 10 ] || per_target=10
fuzz_one() {
    local target="$1" corpus="$work/$1"
    mkdir -p "$corpus"
    # Seeds under names of their content, so a seed is copied once however often this runs.
    # The run-time targets (saved games, recordings, packets) read no data files: only their
    # own seeds start them.
    local seeds=("$root/samples" "$root/fuzz/seeds/$target")
    case "$target" in
    fuzz_saved_game | fuzz_recording | fuzz_command_packet | fuzz_lobby_packet | fuzz_join_packet | \
        fuzz_lan_discovery | fuzz_string_table | fuzz_window_layout | fuzz_key_bindings | \
        fuzz_gameplay_constants | fuzz_user_settings)
        seeds=("$root/fuzz/seeds/$target")
        ;;
    esac
    while IFS= read -r -d '' seed; do
        cp "$seed" "$corpus/seed-$(sha1sum "$seed" | cut -c1-16)"
    done < <(find "${seeds[@]}" -type f -print0 2>/dev/null)
    "$build/fuzz/$target" -max_total_time="$per_target" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$artifacts/$target-" "$corpus" >"$build/$target.log" 2>&1
}
pids=()
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
    echo "fuzzing $target for $per_target s"
    fuzz_one "$target" &
    pids+=("$!")
done
status=0
for i in "${!targets[@]}"; do
    target="${targets[$i]}"
    log="$build/$target.log"
    if wait "${pids[$i]}"; then
        echo "$target:"
        grep -E "^stat::(number_of_executed_units|new_units_added)" "$log" | sed "s/^/  /"
    else
        echo "$target FAILED; the end of $log:"
        tail -n 60 "$log"
        status=1
    fi
done
exit "$status"
