#!/usr/bin/env bash
# The operating point of pipeline and of curveplot on the same curves: pipeline runs a description
# with a pump and prints the point it meets on HPTSUM.BAS as curveplot meets it; curveplot, in its
# script mode, meets the same pump on the HPTSUM.BAS that pipeline wrote. Both must print the same
# points to the last digit: for the line through the sample pump's points and the fitted
# quadratic, for two pumps in parallel and in series, on the nested example with a pump made to
# cross its curve, and on the village, whose pipeline starts with rows where no branch of its
# diverging section 1 takes flow yet (both start the curve at the last of them).
#
# Usage: curveplot_agreement_test.sh PIPELINE CURVEPLOT EXAMPLES_DIR PUMP_FILE
set -euo pipefail
pipeline=$1
curveplot=$2
examples=$3
pump=$4

work=$(mktemp -d "${TMPDIR:-/tmp}/duty-agreement.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The points pipeline prints in its table of the operating point, "Q l/s H m" a line.
pipelinePoints() {
  sed -n 's/^"on the pipeline'"'"'s curve (HPTSUM.BAS), as curveplot meets it[^"]*",\([^,]*\),\([^,\r]*\)\r*$/\1 l\/s \2 m/p' \
    "$1/tables/operating_point.csv"
}

failed=0
# agree NAME DESCRIPTION PUMP_FILE [CURVEPLOT OPTIONS...]
agree() {
  local name=$1 description=$2 file=$3
  shift 3
  local dir="$work/$name"
  mkdir -p "$dir"
  "$pipeline" --quiet --out "$dir" --csv "$dir/tables" --pump "$file" "$description"
  local ours theirs
  ours=$(pipelinePoints "$dir")
  theirs=$("$curveplot" "$dir/HPTSUM.BAS" --pump "$file" --svg "$dir/chart.svg" "$@")
  if [ -z "$ours" ] || [ "$ours" != "$theirs" ]; then
    echo "agreement: $name: pipeline [$ours], curveplot [$theirs]" >&2
    failed=1
  else
    echo "agreement: $name: $(echo "$ours" | tr '\n' ';')"
  fi
}

# The worked chain, and the same with its curves computed to 20 l/s for the sets of two pumps.
cp "$examples/chain.toml" "$work/chain.toml"
agree line "$work/chain.toml" "$pump"
{ cat "$examples/chain.toml"; printf '\n[pump]\nfit = "quadratic"\n'; } >"$work/fit.toml"
agree quadratic "$work/fit.toml" "$pump" --fit
sed -e 's/^largest_flow = 10 /largest_flow = 20 /' \
    -e 's/liquid = { largest_flow = 12 }/liquid = { largest_flow = 24 }/' \
    "$examples/chain.toml" >"$work/wide.toml"
{ cat "$work/wide.toml"; printf '\n[pump]\ncount = 2\narrangement = "parallel"\n'; } \
  >"$work/parallel.toml"
agree parallel "$work/parallel.toml" "$pump" --parallel 2
{ cat "$work/wide.toml"; printf '\n[pump]\ncount = 3\narrangement = "series"\nfit = "quadratic"\n'; } \
  >"$work/series.toml"
agree series "$work/series.toml" "$pump" --series 3 --fit

# The nested example with a straight pump falling from 20 m above the row 60 % along its curve,
# at no flow, to 20 m below it at 2.2 times its flow rate.
"$pipeline" --quiet --out "$work/nested-curve" "$examples/nested.toml"
awk 'NR > 3 && NF == 5 { q[++n] = $2; h[n] = $4 }
     END { k = int(0.6 * n); printf "0 %.4f\n%.4f %.4f\n", h[k] + 20, 2.2 * q[k], h[k] - 20 }' \
  <(iconv -f CP866 -t UTF-8 "$work/nested-curve/HPTSUM.BAS" | tr -d '\r') >"$work/nested-pump.txt"
agree nested "$examples/nested.toml" "$work/nested-pump.txt"

# The village with its two pumps in parallel, their points given as a point file (the [pump]
# table's count, arrangement and fit stay in force).
printf '0 84\n4 82.5\n8 78\n12 70\n16 58\n' >"$work/village-pump.txt"
agree village "$examples/village.toml" "$work/village-pump.txt" --fit --parallel 2

exit "$failed"
