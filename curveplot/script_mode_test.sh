#!/usr/bin/env bash
# The real curveplot as a script runs it: curve files as arguments, the picture written, the
# operating points on standard output (the sample pump on the chain's pipeline crosses it once,
# at 8.8111 l/s and 49.5114 m, worked by hand in curveplot/examples/pump.txt); bad input named on
# standard error with status 2 and no picture; a curve that ends before its file's last row (the
# feed line computed to 8 l/s) said plainly, with no operating point beyond its end; pump values
# the chart cannot draw refused; the picture never written over an input, whatever name leads to
# it; FIFOs refused at once; two files of one name told apart; a title escaped and shown, and a
# picture of the required head only (a converging connection's curve of Hrasp only refused); a
# wrong command line with the usage of both forms and 64; and the dialogue in line mode with the
# chart's page in the transcript.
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

# ---- where a curve ends: the chain with the feed line computed to 8 l/s ----
# Rows 18 ... 21 of its HPTSUM.BAS lie beyond section 2's curve (both heads 0). Before, a flat
# pump of 100 m met the drop to those zeros ("39.42 l/s 100 m" in a larger trial) and one of 20 m
# met it at 8.2510 l/s; now neither has an operating point on the computed rows, said plainly,
# with where the curve ends; the picture is written (status 0).
feed=$(dirname "$chain")/curveplot/feed-8ls
end_note="curveplot: HPTSUM.BAS: the curve ends at row 17, 8 l/s: rows 18 ... 21 (8.5 ... 10 l/s) lie beyond the curve of section 2 (netcurve wrote their heads as 0); nothing is drawn or met there — compute section 2's segments with a largest flow rate of at least 10 l/s"
fresh
cp "$feed"/HPTSUM.BAS data/
printf '0 100\n20 100\n' >data/flat100.txt
printf '0 20\n10 20\n' >data/flat20.txt
run 0 HPTSUM.BAS --pump flat100.txt
[ ! -s out.txt ] || fail "flat 100 m: an operating point printed: $(cat out.txt)"
[ "$(sed -n 1p err.txt)" = "$end_note" ] || fail "flat 100 m: where the curve ends not said"
[ "$(sed -n 2p err.txt)" = "curveplot: no operating point within the computed range (the curve ends at 8 l/s): the pump curve lies above the required-head curve of HPTSUM.BAS over 0 ... 8 l/s, so that the crossing would lie beyond the curve's end" ] ||
  fail "flat 100 m: no plain word of the operating point beyond the end"
grep -q 'Нет рабочей точки в вычисленной части: кривая HPTSUM.BAS вычислена до 8 л/с' data/HPTSUM.SVG ||
  fail "flat 100 m: the picture does not say it"
run 0 HPTSUM.BAS --pump flat20.txt
[ ! -s out.txt ] || fail "flat 20 m: an operating point on the drop: $(cat out.txt)"
grep -q '^curveplot: no operating point: the pump curve lies below the required-head curve of HPTSUM.BAS over the whole common flow range 0 ... 8 l/s' err.txt ||
  fail "flat 20 m: not said to lie below"

# ---- pump values the chart cannot draw: refused, status 2, no picture ----
fresh
printf '0 1e308\n1 -1e308\n' >data/huge.txt
printf '0 70\n1e-320 60\n10 20\n' >data/tiny.txt
printf '0 70\n4 66\n8 56\n10 40\n12 1e155\n' >data/head155.txt
printf '1e30 5\n0 1\n4 3\n' >data/apart.txt
check_bad "^curveplot: huge.txt: line 1: '1e308' is out of range: beyond ±3.4E+38, the largest real of the programs$" HPTSUM.BAS --pump huge.txt
check_bad "^curveplot: tiny.txt: line 2: '1e-320' is out of range: nearer to 0 than ±1.2E-38, the smallest real of the programs$" HPTSUM.BAS --pump tiny.txt
check_bad "^curveplot: head155.txt: line 5: '1e155' is out of range" HPTSUM.BAS --pump head155.txt
check_bad "^curveplot: apart.txt: the fitted quadratic cannot be computed from these points" HPTSUM.BAS --pump apart.txt --fit
# Points so far apart that the pump's heads at the curve's flow rates are lost in rounding.
printf -- '-1e37 -1e37\n1e37 1e37\n' >data/far.txt
check_bad "^curveplot: far.txt: the pump's points lie so far apart (flow rates -1e+37 ... 1e+37 l/s) that its heads over 0 ... 10 l/s, where it meets the required-head curve of HPTSUM.BAS, are lost in rounding" HPTSUM.BAS --pump far.txt
# A shut-off head typed as 1e13 m: the real operating point stays, and no curve row is one.
printf '0 1e13\n4 66\n8 56\n10 40\n12 20\n' >data/steep.txt
run 0 HPTSUM.BAS --pump steep.txt
[ "$(cat out.txt)" = "8.8111 l/s 49.5114 m" ] || fail "shut-off head 1e13: '$(cat out.txt)'"
grep -E -q 'inf|nan' data/HPTSUM.SVG && fail "shut-off head 1e13: inf or nan in the picture"

# ---- the picture never replaces an input: by name, by another spelling, link or hard link ----
fresh
ln -s HPTSUM.BAS data/link.svg
ln data/HPTSUM.BAS data/hard.svg
before=$(cd data && ls -A | LC_ALL=C sort | tr '\n' ' ')
for out in HPTSUM.BAS ./HPTSUM.BAS link.svg hard.svg pump.txt; do
  run 2 HPTSUM.BAS --pump pump.txt --svg "$out"
  grep -q "^curveplot: error 75, path/file access error: .*the name leads to the input file" err.txt ||
    fail "--svg $out: not refused as an input"
done
cmp -s data/HPTSUM.BAS "$chain"/HPTSUM.BAS && cmp -s data/pump.txt "$examples"/pump.txt ||
  fail "an input was touched"
[ "$(cd data && ls -A | LC_ALL=C sort | tr '\n' ' ')" = "$before" ] || fail "files: $(files)"
[ -L data/link.svg ] || fail "the link is no longer a link"

# ---- inputs that are no files of their kind, opened once and refused at once ----
fresh
cp "$chain"/trub4.bas data/
check_bad "^curveplot: trub4.bas is the segment data of segment 4 (segdata's file), not a curve: give HPOT4.BAS, the curve that segcurve computes from it$" trub4.bas
mkfifo data/fifo.txt data/fifo.svg
(cd data && timeout 10 "$bin" HPTSUM.BAS --pump fifo.txt </dev/null >../out.txt 2>../err.txt)
[ $? -eq 2 ] && grep -q '^curveplot: fifo.txt: not a regular file$' err.txt || fail "a FIFO as the pump file"
(cd data && timeout 10 "$bin" HPTSUM.BAS --svg fifo.svg </dev/null >../out.txt 2>../err.txt)
[ $? -eq 2 ] && grep -q 'a FIFO of that name exists' err.txt || fail "a FIFO as the picture"

# ---- curve and pump files that are no such files: each refused at once, status 2, no picture ----
for which in curve pump; do
  for kind in dev-zero folder sparse random; do
    fresh
    [ "$which" = curve ] && f=data/HPTSUM.BAS || f=data/pump.txt
    rm -f "$f"
    case $kind in
      dev-zero) ln -s /dev/zero "$f" ;;
      folder) mkdir "$f" ;;
      sparse) truncate -s 20G "$f" ;;
      random) head -c 1M /dev/urandom >"$f" ;;
    esac
    (cd data && timeout 10 "$bin" HPTSUM.BAS --pump pump.txt </dev/null >../out.txt 2>../err.txt)
    status=$?
    [ "$status" -eq 2 ] || fail "a $kind $which file: status $status"
    grep -q "^curveplot: .*$(basename "$f")" err.txt || fail "a $kind $which file: not named"
    ls data | grep -q -i '\.svg' && fail "a $kind $which file: a picture was written"
    ls -A data | grep -q '^\.' && fail "a $kind $which file: a temporary file was left"
  done
done

# ---- two files of one name: the legend tells them apart by the files as given ----
fresh
mkdir data/run1 data/run2
cp "$chain"/HPTSUM.BAS data/run1/
cp "$feed"/HPTSUM.BAS data/run2/
run 0 run1/HPTSUM.BAS run2/HPTSUM.BAS --svg two.svg
grep -q '>run1/HPTSUM.BAS — ' data/two.svg && grep -q '>run2/HPTSUM.BAS — ' data/two.svg ||
  fail "the legend does not tell run1/HPTSUM.BAS and run2/HPTSUM.BAS apart"

# ---- --title: escaped for XML, drawn above the plot and the picture's <title>, the rest as before ----
# The picture is read back by an XML parser: the title's text must come back as it was typed.
svg_elements() {
  python3 - "$1" <<'PY'
import sys
import xml.etree.ElementTree as ET
ns = "{http://www.w3.org/2000/svg}"
root = ET.parse(sys.argv[1]).getroot()
print("title:" + "".join(e.text or "" for e in root.iter(ns + "title")))
for e in root.iter(ns + "text"):
    if e.get("font-weight") == "bold":
        print("heading:" + (e.text or ""))
lines = root.findall(".//" + ns + "polyline")
print("polylines:", len(lines), "dashed:", sum(1 for e in lines if e.get("stroke-dasharray")),
      "dashed lines:", sum(1 for e in root.iter(ns + "line") if e.get("stroke-dasharray")))
print("markers:", " ".join(e.get("cx") + "," + e.get("cy") for e in root.iter(ns + "circle")
                          if e.get("r") == "6.00" and e.get("cx") != "85.00"))
PY
}
fresh
title='Насос <№2> & "лето" > зима'
run 0 HPTSUM.BAS --pump pump.txt --title "$title" --svg titled.svg
[ "$(cat out.txt)" = "8.8111 l/s 49.5114 m" ] || fail "--title: operating point '$(cat out.txt)'"
[ ! -s err.txt ] || fail "--title: standard error is not empty"
svg_elements data/titled.svg >elements.txt || fail "--title: the picture is no well-formed XML"
grep -qxF "title:$title" elements.txt || fail "--title: the <title> element: $(cat elements.txt)"
grep -qxF "heading:$title" elements.txt || fail "--title: the heading: $(cat elements.txt)"
grep -qF '&lt;№2&gt; &amp; &quot;лето&quot; &gt; зима</text>' data/titled.svg ||
  fail "--title: not escaped in the file"
# The operating point's marker moved down with the plot by the one line's band, 30 px.
grep -qxF "markers: 576.64,157.08" elements.txt || fail "--title: the marker: $(cat elements.txt)"
grep -qF '<g transform="translate(0,30.00)">' data/titled.svg || fail "--title: the plot not moved down"
run 0 HPTSUM.BAS --pump pump.txt --svg plain.svg
[ "$(grep -c . data/titled.svg)" -eq $(($(grep -c . data/plain.svg) + 4)) ] ||
  fail "--title: more than the title, its heading and the group added"

# ---- --required-only: no dashed line, the operating point kept; Hrasp only is refused ----
fresh
run 0 HPTSUM.BAS --pump pump.txt --svg both.svg
svg_elements data/both.svg >elements.txt
grep -qxF "polylines: 3 dashed: 1 dashed lines: 1" elements.txt || fail "both heads: $(cat elements.txt)"
run 0 HPTSUM.BAS --pump pump.txt --required-only --svg only.svg
[ "$(cat out.txt)" = "8.8111 l/s 49.5114 m" ] || fail "--required-only: operating point '$(cat out.txt)'"
[ ! -s err.txt ] || fail "--required-only: standard error is not empty"
svg_elements data/only.svg >elements.txt
grep -qxF "polylines: 2 dashed: 0 dashed lines: 0" elements.txt ||
  fail "--required-only: the picture's lines: $(cat elements.txt)"
grep -qxF "markers: 576.64,157.08" elements.txt || fail "--required-only: the marker: $(cat elements.txt)"
grep -qF '>сплошная линия — Hпотр; Hрасп не показан</text>' data/only.svg ||
  fail "--required-only: the legend does not say that Hrasp is left out"
cp "$(dirname "$chain")"/joincurve/converging.SOED4.BAS data/SOED4.BAS
run 0 SOED4.BAS --svg converging.svg
rm data/*.svg
refusal="^curveplot: SOED4.BAS: the curve holds the available head Hrasp only (a converging connection's section: its Hpotr is 0), and --required-only leaves that out, so nothing of it would be drawn; draw it without --required-only$"
check_bad "$refusal" SOED4.BAS --required-only
check_bad "$refusal" HPTSUM.BAS SOED4.BAS --pump pump.txt --required-only --title "t"

# ---- a wrong command line: the usage and 64 ----
for args in "HPTSUM.BAS --bogus" "HPTSUM.BAS --pump" "HPTSUM.BAS --series 4 --pump pump.txt" \
  "--fit HPTSUM.BAS" "A B C D E" "--pump pump.txt" "--bogus" "--no-wait --bogus"; do
  # shellcheck disable=SC2086
  run 64 $args
  grep -q '^usage: curveplot \[--no-wait\]   (the dialogue)$' err.txt &&
    grep -q '^       curveplot CURVE.BAS \[CURVE.BAS ...\] \[--pump FILE' err.txt ||
    fail "curveplot $args: not the usage of both forms"
done
# The title's own: missing, empty, blank, an option in its place, bytes that are no UTF-8 (a
# title typed in a KOI8-R terminal); --required-only without a curve.
while IFS='|' read -r why args; do
  fresh
  eval "run 64 $args"
  [ "$(sed -n 1p err.txt)" = "curveplot: $why" ] || fail "curveplot $args: '$(sed -n 1p err.txt)'"
  grep -q '^                 \[--title TEXT\] \[--required-only\]$' err.txt ||
    fail "curveplot $args: the usage without the two options"
  ls data | grep -q -i '\.svg' && fail "curveplot $args: a picture was written"
done <<'CASES'
--title needs a value|HPTSUM.BAS --title
--title: the title is empty|HPTSUM.BAS --title ''
--title: the title is empty|HPTSUM.BAS --title ' '
--title needs a value, not the option '--pump'|HPTSUM.BAS --title --pump pump.txt
--title: the title is not UTF-8 text (byte 0xCE at byte 1)|HPTSUM.BAS --title $'\xce\xc1\xd3\xcf\xd3'
no curve file given|--required-only
no curve file given|--title T
CASES

# ---- --help and --version ----
run 0 --help
grep -q -- '--pump FILE' out.txt && grep -q -- '--parallel N' out.txt &&
  grep -q -- '--title TEXT' out.txt && grep -q -- '--required-only' out.txt || fail "help without options"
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
