#!/usr/bin/env bash
# The whole chain of the four programs on a small branched pipeline, run as a user runs them from a
# script: the answers are piped in, each program works in line mode and its screens pass by as its
# transcript, and the run ends by printing the pipeline curve "HPTSUM.BAS".
#
# The pipeline (flow from the feed towards the consumer):
#   segment 3  feed line, 800 m of 125 mm, rising 5 m                     -> section 2 (single pipe)
#   segments 1 and 2  two branches side by side between the same nodes   -> parallel, new segment 5
#   segment 4  the last pipe, 1000 m of 100 mm, rising 10 m, 500/100 kPa
#   segments 4 and 5 in series (4 the most downstream)                     -> section 1
#   netcurve: sections 1 and 2, distributing, node elevations 2 m and 7 m  -> HPTSUM.BAS
# Water: 1000 kg/m3, 0.01 St; largest flow rate 10 l/s (12 l/s for the feed line, so that the
# feed's curve reaches beyond every flow rate of section 1).
#
# Usage: tests/chain.sh BIN_DIR
#   SEGDATA, SEGCURVE, JOINCURVE, NETCURVE   the programs, when not BIN_DIR/<name>
#   CHAIN_COMPARE=1   compare every file written with tests/golden/chain/ byte for byte; a
#                     difference fails the run and keeps the scratch folder for a look
#   CHAIN_SAVE=DIR    copy every file written into DIR (how the golden files were made)
set -euo pipefail

bin=${1:?usage: chain.sh BIN_DIR}
bin=$(cd "$bin" && pwd)
golden=$(cd "$(dirname "$0")" && pwd)/golden/chain
declare -A program=(
  [segdata]=${SEGDATA:-$bin/segdata} [segcurve]=${SEGCURVE:-$bin/segcurve}
  [joincurve]=${JOINCURVE:-$bin/joincurve} [netcurve]=${NETCURVE:-$bin/netcurve})
for prog in segdata segcurve joincurve netcurve; do
  [ -x "${program[$prog]}" ] || { echo "chain: no program ${program[$prog]}" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/chain.XXXXXX")
keep=0
trap '[ "$keep" = 1 ] || rm -rf "$work"' EXIT
cd "$work"

# run TITLE PROGRAM ANSWER...: one run of a program with one answer a line.
run() {
  local title=$1 prog=$2 rc=0
  shift 2
  printf '\n======== %s: %s ========\n' "$prog" "$title"
  printf '%s\n' "$@" | "${program[$prog]}" || rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "chain: $prog ($title) ended with status $rc" >&2
    exit 1
  fi
}

# segdata: Z1, Z2 (m), P1, P2 (kPa), pipe count, per pipe L (m), d (mm), roughness (mm),
# resistance count, per resistance zeta, diameter behind it (mm), segment number.
run "segment 1, branch a" segdata 0 0 0 0 1 500 80 0.1 1 3 80 1
run "segment 2, branch b" segdata 0 0 0 0 2 300 100 0.2 400 80 0.2 2 1 100 4 80 2
run "segment 3, feed line" segdata 0 5 0 0 1 800 125 0.1 2 0.5 125 1.5 125 3
run "segment 4, last pipe" segdata 0 10 500 100 1 1000 100 0.1 1 2 100 4

# segcurve: density, viscosity (St), largest flow rate (l/s), segment number, bundle count, Enter.
run "curve of segment 1" segcurve 1000 0.01 10 1 1 ""
run "curve of segment 2" segcurve 1000 0.01 10 2 1 ""
run "curve of segment 3" segcurve 1000 0.01 12 3 1 ""
run "curve of segment 4" segcurve 1000 0.01 10 4 1 ""

# joincurve: pipe count, segment numbers, connection type (menu, not asked for one pipe),
# status (0 section, 1 new segment), section or segment number, Enter.
run "branches 1 and 2 in parallel, saved as segment 5" joincurve 2 1 2 2 1 5 ""
run "segment 4 after segment 5 in series, section 1" joincurve 2 4 5 1 0 1 ""
run "segment 3 alone, section 2" joincurve 1 3 0 2 ""

# netcurve: section count, pipeline type, Za, Zb (m), Enter.
run "the pipeline of sections 1 and 2" netcurve 2 1 2 7 ""

printf '\n======== HPTSUM.BAS ========\n'
iconv -f CP866 -t UTF-8 HPTSUM.BAS | tr -d '\r'

if [ -n "${CHAIN_SAVE:-}" ]; then
  mkdir -p "$CHAIN_SAVE"
  cp -- * "$CHAIN_SAVE"/
fi

if [ "${CHAIN_COMPARE:-0}" = 1 ]; then
  failed=0
  written=$(ls | LC_ALL=C sort)
  expected=$(cd "$golden" && ls | grep -v '^README' | LC_ALL=C sort)
  if [ "$written" != "$expected" ]; then
    echo "chain: the files written differ from the golden set" >&2
    diff <(echo "$expected") <(echo "$written") >&2 || true
    failed=1
  fi
  for f in $written; do
    [ -f "$golden/$f" ] || continue
    if ! cmp -s "$f" "$golden/$f"; then
      echo "chain: $f differs from its golden file" >&2
      diff <(iconv -f CP866 -t UTF-8 "$golden/$f") <(iconv -f CP866 -t UTF-8 "$f") >&2 || true
      failed=1
    fi
  done
  if [ "$failed" = 1 ]; then
    keep=1
    echo "chain: the files written are kept in $work" >&2
    exit 1
  fi
  echo "chain: all $(echo "$written" | wc -l) files equal their golden bytes"
fi
