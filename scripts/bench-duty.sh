#!/usr/bin/env bash
# Times the program pipeline on the village example with its pump (pipeline/examples/village.toml:
# seven segments, five connections, the pipeline, the largest flow rates chosen for the pumps'
# operating point, twenty files written, the duty point solved on the model) with the whole
# report: the tables on standard output, every CSV file (--csv) and the HTML page (--report).
# 100 runs into one scratch folder, each run timed alone; prints the median, the fastest and the
# slowest wall time of a run. The tables of the last run are checked against the committed ones.
#
# Usage: scripts/bench-duty.sh [PIPELINE] [RUNS]   (default build/bin/pipeline, 100 runs; build
#        the program first). TMPDIR chooses the file system the scratch folder is on.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
pipeline=${1:-$root/build/bin/pipeline}
runs=${2:-100}
description=$root/pipeline/examples/village.toml
[ -x "$pipeline" ] || { echo "bench-duty: no program $pipeline (build it first)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/bench-duty.XXXXXX")
trap 'rm -rf "$work"' EXIT

times=()
for ((i = 0; i < runs; i++)); do
  start=$EPOCHREALTIME
  "$pipeline" --out "$work/calc" --csv "$work/tables" --report "$work/village.html" \
    "$description" >"$work/tables.txt"
  end=$EPOCHREALTIME
  times+=("$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", (e - s) * 1000 }')")
done

for f in "$root"/pipeline/examples/village-tables/*.csv; do
  cmp -s "$f" "$work/tables/$(basename "$f")" || { echo "bench-duty: $(basename "$f") differs" >&2; exit 1; }
done

printf '%s\n' "${times[@]}" | sort -n | awk -v runs="$runs" -v dir="$work" '
  { t[NR] = $1 }
  END {
    median = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
    printf "pipeline, village example with its pumps and the whole report, %d runs (scratch folder on %s):\n", runs, dir
    printf "  median %8.2f ms\n  min    %8.2f ms\n  max    %8.2f ms\n", median, t[1], t[NR]
  }'
