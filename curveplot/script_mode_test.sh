#!/usr/bin/env bash
# The real curveplot as a script runs it: curve files as arguments, the picture written, the
# operating points on standard output (the sample pump on the chain's pipeline crosses it once,
# at 8.8111 l/s and 49.5114 m, worked by hand in curveplot/examples/pump.txt); bad input named on
# standard error with status 2 and no picture; a wrong command line with the usage and 64; and
# the dialogue in line mode with the chart's page in the transcript.
# Usage: script_mode_test.sh CURVEPLOT_BINARY GOLDEN_CHAIN_DIR EXAMPLES_DIR
set -u
bin=$1
chain=$2
examples=$3
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
failures=0

fail() {
  echo "FAIL: $1"
  echo "--- stdout:"; cat out.txt
  echo "--- stderr:"; cat err.txt
  failures=$((failures + 1))
}

# fresh: an empty data folder with the chain's curve files and the sample pump.
fresh() {
  rm -rf data && mkdir data && cp "$chain"/HPOT4.BAS "$chain"/SOED1.BAS "$chain"/HPTSUM.BAS \
    "$examples"/pump.txt data/
}

# run EXPECTED_STATUS ARGS...: runs curveplot in data/ and checks its status.
run() {
  local want=$1
  shift
  (cd data && PIPELINE_NO_WAIT=1 "$bin" "$@" </dev/null >../out.txt 2>../err.txt)
  status=$?
  [ "$status" -eq "$want" ] || fail "curveplot $* ended with $status, not $want"
}

files() { (cd data && ls -A | LC_ALL=C sort | tr '\n' ' '); }

# ---- the operating point, the picture beside the data ----
fresh
run 0 HPTSUM.BAS --pump pump.txt
[ "$(cat out.txt)" = "8.8111 l/s 49.5114 m" ] || fail "operating point: '$(cat out.txt)'"
[ ! -s err.txt ] || fail "standard error is not empty"
[ "$(files)" = "HPOT4.BAS HPTSUM.BAS HPTSUM.SVG SOED1.BAS pump.txt " ] || fail "files: $(files)"
head -n 1 data/HPTSUM.SVG | grep -q 'encoding="UTF-8"' || fail "no XML header"
grep -q 'Рабочая точка: Q = 8.811 л/с, H = 49.51 м' data/HPTSUM.SVG || fail "no operating text"

# ---- several curves, --svg, two pumps in series: 2 (70 ... 20) crosses higher ----
# In series the heads double: 2 · (56 − 8 (Q − 8)) on 8 ... 10, 240 − 16 Q, meets the pipeline
# between its rows at 9.5 (53.2296) and 10 (56.1225), slope 5.7858: 240 − 16 Q = 53.2296 +
# 5.7858 (Q − 9.5), 21.7858 Q = 241.7555, Q = 11.0969 — beyond 10, so on 8 ... 10 the pump
# lies above: no crossing, said on standard error, status 0.
fresh
run 0 HPTSUM.BAS SOED1.BAS --pump pump.txt --series 2 --svg chart.svg
[ ! -s out.txt ] || fail "an operating point printed for pumps in series"
grep -q '^curveplot: no operating point: the pump curve lies above the required-head curve of HPTSUM.BAS over the whole common flow range 0 ... 10 l/s' err.txt ||
  fail "no explanation of the missing crossing"
[ -f data/chart.svg ] && [ ! -e data/CURVES.SVG ] || fail "the picture is not chart.svg"
run 0 HPOT4.BAS SOED1.BAS
[ -f data/CURVES.SVG ] || fail "no CURVES.SVG for two curves"

# ---- the fitted quadratic prints its point, near the line's ----
fresh
run 0 HPTSUM.BAS --pump pump.txt --fit
grep -E -q '^8\.[0-9]{4} l/s (4[89]|50)\.[0-9]{4} m$' out.txt || fail "fit: '$(cat out.txt)'"
grep -q 'R² = 0\.9' data/HPTSUM.SVG || fail "no R² in the picture of the fit"

# ---- bad input: status 2, the file and the line named, no picture ----
fresh
printf '0 70\n4 abc\n' >data/bad.txt
printf '# only one\n0 70\n' >data/one.txt
printf '0 70\n4 66\n' >data/two.txt
head -c 300 "$chain"/HPOT4.BAS >data/HPOT2.BAS
check_bad() {
  local pattern=$1
  shift
  run 2 "$@"
  grep -q -e "$pattern" err.txt || fail "curveplot $*: no '$pattern' on standard error"
  [ ! -s out.txt ] || fail "curveplot $*: standard output not empty"
  ls data | grep -q -i '\.svg' && fail "curveplot $*: a picture was written"
  ls -A data | grep -q '^\.' && fail "curveplot $*: a temporary file was left"
}
check_bad "^curveplot: error 53, file not found: HPOT9.BAS in " HPOT9.BAS
check_bad "^curveplot: error 62, input past end of file: HPOT2.BAS in .*, reading the point lines" HPOT2.BAS
check_bad "^curveplot: bad.txt: line 2: 'abc' is not a number$" HPTSUM.BAS --pump bad.txt
check_bad "^curveplot: one.txt: only 1 usable point; at least 2 are needed$" HPTSUM.BAS --pump one.txt
check_bad "^curveplot: two.txt: the fitted quadratic needs at least 3 points, 2 were given$" \
  HPTSUM.BAS --pump two.txt --fit
check_bad "^curveplot: none.txt: cannot be opened" HPTSUM.BAS --pump none.txt
check_bad "^curveplot: error 75, path/file access error: HPTSUM.SVG in no (No such file or directory)" HPTSUM.BAS --svg no/HPTSUM.SVG

# ---- a wrong command line: the usage and 64 ----
for args in "HPTSUM.BAS --bogus" "HPTSUM.BAS --pump" "HPTSUM.BAS --series 4 --pump pump.txt" \
  "--fit HPTSUM.BAS" "A B C D E" "--pump pump.txt" "--bogus"; do
  # shellcheck disable=SC2086
  run 64 $args
  grep -q '^usage: curveplot' err.txt || fail "curveplot $args: no usage"
done

# ---- --help and --version ----
run 0 --help
grep -q -- '--pump FILE' out.txt && grep -q -- '--parallel N' out.txt || fail "help without options"
run 0 --version
grep -q '^curveplot [0-9]' out.txt || fail "no version"

# ---- the dialogue in line mode: the chart's page in the transcript ----
fresh
(cd data && printf '3\n2\npump.txt\n1\n1\n\n' | PIPELINE_NO_WAIT=1 "$bin" >../out.txt 2>../err.txt)
status=$?
[ "$status" -eq 0 ] || fail "line mode ended with $status"
grep -q '^    50┤·           ·           ·           ·           ·  ▀▀■▀▀    ·           ·$' out.txt ||
  fail "no chart row with the operating point in the transcript"
grep -q '^■ Рабочая точка: Q = 8.811 л/с, H = 49.51 м$' out.txt || fail "no operating point line"
grep -q '^   Рисунок графика записан в файл HPTSUM.SVG$' out.txt || fail "no closing screen"
[ -f data/HPTSUM.SVG ] || fail "no picture from the dialogue"

if [ "$failures" -ne 0 ]; then
  echo "curveplot script mode: $failures failures"
  exit 1
fi
echo "curveplot script mode: operating points, pictures, bad input and line mode as expected"
