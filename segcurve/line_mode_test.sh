#!/bin/sh
# The real segcurve in line mode (answers piped in): the worked example's data file in, its curve
# file out, compared byte for byte with the golden.
# Usage: line_mode_test.sh SEGCURVE_BINARY TESTDATA_DIR
set -eu
binary=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$data/trub4.bas" "$work/"
cd "$work"
status=0
printf '1000\n0.01\n10\n4\n1\n\n' | "$binary" >transcript.txt 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  echo "segcurve ended with status $status"
  cat transcript.txt
  exit 1
fi
if ! cmp "$data/HPOT4.BAS" HPOT4.BAS; then
  echo "HPOT4.BAS differs from the golden file"
  exit 1
fi
echo "HPOT4.BAS matches the golden file"
