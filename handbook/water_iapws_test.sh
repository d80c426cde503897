#!/usr/bin/env bash
# Runs the comparison of the suite's water with python3-iapws under an interpreter that imports
# iapws: Debian's package installs it for /usr/bin/python3, which need not be the python3 first on
# PATH. Exit 77 (skipped) where no interpreter has it.
#
# Usage: water_iapws_test.sh WATER_TABLE WATER_IAPWS_TEST_PY
set -euo pipefail
table=$1
check=$2
python=""
for candidate in /usr/bin/python3 "$(command -v python3 || true)"; do
  if [ -n "$candidate" ] && "$candidate" -c 'import iapws' 2>/dev/null; then
    python=$candidate
    break
  fi
done
if [ -z "$python" ]; then
  echo "python3-iapws is not installed (apt-get install python3-iapws): the comparison is skipped"
  exit 77
fi
out=$(mktemp "${TMPDIR:-/tmp}/water-table.XXXXXX")
trap 'rm -f "$out"' EXIT
"$table" >"$out"
"$python" "$check" "$out"
