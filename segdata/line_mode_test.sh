#!/bin/sh
# The real segdata with its answers piped in (line mode) writes the example segment 4's data file
# byte for byte as the fixture holds it, and ends normally.
# Usage: line_mode_test.sh SEGDATA_BINARY EXPECTED_TRUB4
set -u
bin=$1
expected=$2
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
printf '0\n10\n500\n100\n1\n1000\n100\n0.1\n1\n2\n100\n4\n' | "$bin" >screen.log 2>&1
status=$?
if [ "$status" -ne 0 ]; then
  echo "segdata ended with status $status"
  cat screen.log
  exit 1
fi
if ! cmp "$expected" trub4.bas; then
  echo "trub4.bas differs from $expected"
  od -c trub4.bas
  exit 1
fi
rm -f screen.log
extra=$(ls -A | grep -v '^trub4\.bas$')
if [ -n "$extra" ]; then
  echo "unexpected files: $extra"
  exit 1
fi
echo "segdata line mode: trub4.bas as expected"
