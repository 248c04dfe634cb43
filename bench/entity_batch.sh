#!/bin/sh
# A batch of entity definition conversions, one converter process per file, as a data build
# runs them: every sample of samples/entity converted to binary, then every binary back to
# text. The per-file wall time is mostly the converter's start-up, so the start-up benchmark's
# figures (a usage run and one sample's conversion, each beside a bare process) are printed
# beside it when its program is given.
#
#   bench/entity_batch.sh path/to/remaker [path/to/bench_startup] [rounds]
set -eu

remaker=${1:?usage: entity_batch.sh path/to/remaker [path/to/bench_startup] [rounds]}
startup=${2:-}
rounds=${3:-5}
here=$(cd "$(dirname "$0")" && pwd)
samples="$here/../samples/entity"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
mkdir -p "$work/bin" "$work/txt"

now_ns() { date +%s%N; }

files=0
start=$(now_ns)
round=0
while [ "$round" -lt "$rounds" ]; do
    for sample in "$samples"/*.entity; do
        name=${sample##*/}
        "$remaker" entity "$sample" "$work/bin/$name" bin >/dev/null 2>&1 || {
            echo "conversion to binary failed: $name" >&2
            exit 1
        }
        "$remaker" entity "$work/bin/$name" "$work/txt/$name" txt >/dev/null 2>&1 || {
            echo "conversion to text failed: $name" >&2
            exit 1
        }
        files=$((files + 2))
    done
    round=$((round + 1))
done
end=$(now_ns)

elapsed_us=$(((end - start) / 1000))
per_file_us=$((elapsed_us / files))
printf 'entity batch: %d conversions in %d.%03d s, %d.%03d ms per file\n' "$files" \
    $((elapsed_us / 1000000)) $(((elapsed_us / 1000) % 1000)) $((per_file_us / 1000)) $((per_file_us % 1000))
if [ -n "$startup" ]; then
    "$startup" "$remaker" 200 "$samples/AbilityArcStorm.entity"
fi
