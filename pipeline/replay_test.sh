#!/usr/bin/env bash
# The program pipeline against the four real programs: the answers that `pipeline --answers`
# prints for a description are fed, block by block, to segdata, segcurve, joincurve and netcurve
# in line mode in one folder; `pipeline` runs the same description into another folder; both
# folders must hold the same set of files with the same bytes.
#
# Usage: replay_test.sh PIPELINE BIN_DIR DESCRIPTION
#   BIN_DIR holds segdata, segcurve, joincurve and netcurve.
set -euo pipefail

pipeline=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
bin=$(cd "$2" && pwd)
description=$3
export PIPELINE_NO_WAIT=1

work=$(mktemp -d "${TMPDIR:-/tmp}/pipeline-replay.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/by-hand" "$work/pipeline"

"$pipeline" --answers "$description" >"$work/answers.txt"

# replay PROGRAM TITLE FILE: one block's answers fed to the real program.
replay() {
  local rc=0
  (cd "$work/by-hand" && "$bin/$1" <"$3" >"$work/transcript.txt" 2>&1) || rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "replay: $1 ($2) ended with status $rc:" >&2
    tail -n 20 "$work/transcript.txt" >&2
    exit 1
  fi
}

runs=0
program=""
: >"$work/block.txt"
while IFS= read -r line || [ -n "$line" ]; do
  if [[ $line == "# "* ]]; then
    [ -z "$program" ] || replay "$program" "$title" "$work/block.txt"
    title=${line#\# }
    program=${title%%:*}
    runs=$((runs + 1))
    : >"$work/block.txt"
  else
    printf '%s\n' "$line" >>"$work/block.txt"
  fi
done <"$work/answers.txt"
[ -z "$program" ] || replay "$program" "$title" "$work/block.txt"

"$pipeline" --quiet --out "$work/pipeline" "$description"

written=$(cd "$work/pipeline" && ls -A | LC_ALL=C sort)
typed=$(cd "$work/by-hand" && ls -A | LC_ALL=C sort)
if [ "$written" != "$typed" ]; then
  echo "replay: the sets of files differ (< by hand, > pipeline):" >&2
  diff <(echo "$typed") <(echo "$written") >&2 || true
  exit 1
fi
failed=0
for f in $written; do
  if ! cmp -s "$work/by-hand/$f" "$work/pipeline/$f"; then
    echo "replay: $f differs:" >&2
    diff <(iconv -f CP866 -t UTF-8 "$work/by-hand/$f") \
         <(iconv -f CP866 -t UTF-8 "$work/pipeline/$f") >&2 || true
    failed=1
  fi
done
[ "$failed" = 0 ] || exit 1
echo "replay: $(basename "$description"): $runs program runs, $(echo "$written" | wc -w) files equal"
