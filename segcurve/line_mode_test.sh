#!/bin/sh
# The real segcurve in line mode (answers piped in) reads the worked example's segment data file,
# writes its curve file byte for byte as the golden holds it, leaves no other file and ends
# normally.
# Usage: line_mode_test.sh SEGCURVE_BINARY TESTDATA_DIR
set -u
bin=$1
data=$2
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
cp "$data/trub4.bas" "$dir/" || exit 1
cd "$dir" || exit 1
printf '1000\n0.01\n10\n4\n1\n\n' | "$bin" >screen.log 2>&1
status=$?
if [ "$status" -ne 0 ]; then
  echo "segcurve ended with status $status"
  cat screen.log
  exit 1
fi
if ! cmp "$data/HPOT4.BAS" HPOT4.BAS; then
  echo "HPOT4.BAS differs from $data/HPOT4.BAS"
  od -c HPOT4.BAS
  exit 1
fi
rm -f screen.log
extra=$(ls -A | grep -v -e '^trub4\.bas$' -e '^HPOT4\.BAS$')
if [ -n "$extra" ]; then
  echo "unexpected files: $extra"
  exit 1
fi
echo "segcurve line mode: HPOT4.BAS as expected"
