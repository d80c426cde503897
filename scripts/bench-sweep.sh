#!/usr/bin/env bash
# Times pipeline --vary on 10,000 variants of the sizing example (pipeline/examples/sizing.toml:
# a main and a diverging pair of branches, a pump): the inside diameters of the three segments'
# pipes, ten values each in mm, and the pump's speed ratio, ten values, 10 x 10 x 10 x 10. The
# description is written into a scratch folder from the example, its [[vary]] tables replaced.
# Each sweep runs RUNS times with --quiet (the table computed, not printed), once on one job and
# once on every core (nproc); prints the fastest wall time of each and the microseconds a variant,
# and beside them the single run of one variant (pipeline --quiet on its own description, the
# duty point solved, the calculation's files written into the scratch folder).
#
# Usage: scripts/bench-sweep.sh [PIPELINE] [RUNS]   (default build/bin/pipeline, 3 runs; build
#        the program first; the bench preset's build-bench/bin/pipeline is the optimised one).
#        scripts/bench-sweep.sh --description FILE   writes the 10,000-variant description only.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
only=""
if [ "${1:-}" = --description ]; then
  only=${2:?bench-sweep: --description FILE}
  set --
fi
pipeline=${1:-$root/build/bin/pipeline}
runs=${2:-3}

work=$(mktemp -d "${TMPDIR:-/tmp}/bench-sweep.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The example without its [[vary]] tables, its pipes given by inside diameter, then the four keys.
base() {
  sed -e '/^\[\[vary\]\]/,$d' \
    -e 's/pipe = "250 SDR17 PE100"/diameter = 220/' \
    -e 's/pipe = "160 SDR17 PE100"/diameter = 140/' \
    -e 's/pipe = "140 SDR17 PE100"/diameter = 124/' "$root/pipeline/examples/sizing.toml"
}
{
  base
  cat <<'TOML'
[[vary]]
key = "segment.1.pipes.1.diameter"
values = [200, 205, 210, 215, 220, 225, 230, 235, 240, 245]
[[vary]]
key = "segment.2.pipes.1.diameter"
values = [120, 124, 128, 132, 136, 140, 144, 148, 152, 156]
[[vary]]
key = "segment.3.pipes.1.diameter"
values = [110, 114, 118, 122, 126, 130, 134, 138, 142, 146]
[[vary]]
key = "pump.speed"
values = [0.90, 0.91, 0.92, 0.93, 0.94, 0.95, 0.96, 0.97, 0.98, 0.99]
TOML
} >"$work/sweep.toml"
# One of its variants alone: the base with the speed ratio of the pump written in.
base | sed -e 's/^fit = "quadratic"/&\nspeed = 0.95/' >"$work/single.toml"
if [ -n "$only" ]; then
  cp "$work/sweep.toml" "$only"
  exit 0
fi
[ -x "$pipeline" ] || { echo "bench-sweep: no program $pipeline (build it first)" >&2; exit 2; }

# The fastest of RUNS wall times (ms) of the command.
fastest() {
  local best="" start end t
  for ((i = 0; i < runs; i++)); do
    start=$EPOCHREALTIME
    "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
    end=$EPOCHREALTIME
    t=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", (e - s) * 1000 }')
    if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
  done
  echo "$best"
}

cores=$(nproc)
variants=10000
one=$(fastest "$pipeline" --vary --jobs 1 --quiet "$work/sweep.toml")
all=$(fastest "$pipeline" --vary --jobs "$cores" --quiet "$work/sweep.toml")
single=$(fastest "$pipeline" --quiet --out "$work/calc" "$work/single.toml")
awk -v one="$one" -v all="$all" -v single="$single" -v n="$variants" -v cores="$cores" \
  -v runs="$runs" 'BEGIN {
  printf "pipeline --vary, %d variants of the sizing example (3 segments, a pump), fastest of %d:\n", n, runs
  printf "  1 job:     %9.1f ms  %8.1f us a variant\n", one, one * 1000 / n
  printf "  %2d jobs:   %9.1f ms  %8.1f us a variant\n", cores, all, all * 1000 / n
  printf "a single run of one variant (pipeline --quiet, its files written): %.1f ms\n", single
}'
