#!/usr/bin/env bash
# Times the program pipeline on the README's worked chain (pipeline/examples/chain.toml: four
# segments, three connections, the pipeline; twelve files written, each synced and renamed into
# place): 100 runs into one scratch folder, each run timed alone. Prints the median, the fastest
# and the slowest wall time of a run; the files of the last run are checked against the golden
# files of the chain.
#
# Usage: scripts/bench-pipeline.sh [PIPELINE] [RUNS]   (default build/bin/pipeline, 100 runs;
#        build the program first). TMPDIR chooses the file system the scratch folder is on.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
pipeline=${1:-$root/build/bin/pipeline}
runs=${2:-100}
description=$root/pipeline/examples/chain.toml
[ -x "$pipeline" ] || { echo "bench-pipeline: no program $pipeline (build it first)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/bench-pipeline.XXXXXX")
trap 'rm -rf "$work"' EXIT

times=()
for ((i = 0; i < runs; i++)); do
  start=$EPOCHREALTIME
  "$pipeline" --quiet --out "$work" "$description"
  end=$EPOCHREALTIME
  times+=("$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", (e - s) * 1000 }')")
done

for f in "$root"/tests/golden/chain/*.BAS "$root"/tests/golden/chain/*.bas; do
  cmp -s "$f" "$work/$(basename "$f")" || { echo "bench-pipeline: $(basename "$f") differs" >&2; exit 1; }
done

printf '%s\n' "${times[@]}" | sort -n | awk -v runs="$runs" -v dir="$work" '
  { t[NR] = $1 }
  END {
    median = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
    printf "pipeline, worked chain, %d runs (scratch folder on %s):\n", runs, dir
    printf "  median %8.2f ms\n  min    %8.2f ms\n  max    %8.2f ms\n", median, t[1], t[NR]
  }'
