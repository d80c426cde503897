#!/bin/sh
# The real joincurve with its answers piped in (line mode): one connection of the golden curves
# is computed and saved as a section, the section file equals its golden file byte for byte,
# the program ends normally and the transcript shows the line the connection prints.
# Usage: line_mode_test.sh JOINCURVE_BINARY GOLDEN_DIR series|parallel|diverging|converging
# (GOLDEN_DIR: tests/golden/joincurve, which holds the curves HPOT<n>.BAS and <kind>.SOED<m>.BAS)
set -u
bin=$1
data=$2
kind=$3
case $kind in
  series)     pipes="1 2"; answers='2\n1\n2\n1\n0\n1\n\n'; out=SOED1.BAS; shows='' ;;
  parallel)   pipes="3";   answers='2\n3\n3\n2\n0\n2\n\n'; out=SOED2.BAS; shows='Hmin= 8' ;;
  diverging)  pipes="4 5"; answers='2\n4\n5\n3\n0\n3\n\n'; out=SOED3.BAS; shows='Hmin= 8' ;;
  converging) pipes="6 7"; answers='2\n6\n7\n4\n0\n4\n\n'; out=SOED4.BAS; shows='Hmin= 14 Hmax= 30' ;;
  *) echo "unknown connection $kind"; exit 2 ;;
esac
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
for p in $pipes; do cp "$data/HPOT$p.BAS" . || exit 1; done
printf "$answers" | "$bin" >screen.log 2>&1
status=$?
if [ "$status" -ne 0 ]; then
  echo "joincurve ended with status $status"
  cat screen.log
  exit 1
fi
if ! cmp "$data/$kind.$out" "$out"; then
  echo "$out differs from $kind.$out"
  od -c "$out"
  exit 1
fi
if [ -n "$shows" ] && ! grep -qx "$shows" screen.log; then
  echo "the transcript does not show '$shows'"
  cat screen.log
  exit 1
fi
echo "joincurve line mode, $kind: $out as expected"
