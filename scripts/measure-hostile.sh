#!/usr/bin/env bash
# Measures the programs on hostile input files. For segcurve, joincurve and netcurve, the data file
# each reads first, and for curveplot (in its script mode) the curve file and the pump point file,
# is replaced by a symbolic link to /dev/zero, a sparse file of 20 GB, a FIFO that nobody writes, a
# folder, 100 MB of random bytes and 100 MB of random digits and separators (which read as
# numbers). For pipeline, its description is replaced by the same six, and by descriptions within
# its size limit that are built to be hard on the reader: 35,000 levels of dotted keys and of a
# table header, a Cyrillic letter outside a quoted text, 4 MiB with all its numbers on one line,
# 4 MiB of random bytes, and 65,535 empty arrays and inline tables (the most keys and values it
# takes). Each run's elapsed time (wall clock, the start of the process included) and peak memory
# (maximum resident set, from getrusage through GNU time) are printed beside its exit status, with
# the program's normal run (the worked chain's file or description) as the baseline. Line mode,
# waits off. It prints figures and asserts nothing; tests/hostile_files_test.cpp,
# curveplot/script_mode_test.sh and pipeline/hostile_input_test.cpp check how the runs end.
#
# Usage: scripts/measure-hostile.sh [BIN_DIR]   (default build/bin; the Release-like build, not
#        the sanitizer one, whose memory is the sanitizer's)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$root/build/bin}" && pwd)
golden=$root/tests/golden/chain
[ -x /usr/bin/time ] || { echo "measure-hostile: needs GNU time (Debian package time)" >&2; exit 2; }
export PIPELINE_NO_WAIT=1

work=$(mktemp -d "${TMPDIR:-/tmp}/hostile.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The random files, made once: 100 MiB each.
head -c 100M /dev/urandom >"$work/random-bytes"
alphabet='0123456789.,+-E  ,'$'\r\n'
map=
while [ ${#map} -lt 256 ]; do map+=$alphabet; done
head -c 100M /dev/urandom | tr '\000-\377' "${map:0:256}" >"$work/random-fields"

# program, data file, answers (one a line), further inputs, command line arguments; the files come
# from the chain's golden files, the sample pump from curveplot/examples
readers=(
  "segcurve|trub4.bas|1000 0.01 10 4 1 -||"
  "joincurve|HPOT3.BAS|1 3 0 2 -||"
  "netcurve|SOED1.BAS|2 1 2 7 -|SOED2.BAS|"
  "curveplot|HPTSUM.BAS||pump.txt|HPTSUM.BAS --pump pump.txt"
  "curveplot|pump.txt||HPTSUM.BAS|HPTSUM.BAS --pump pump.txt"
)
# The file of a name: a golden file of the chain, or the sample pump.
source_of() { [ -f "$golden/$1" ] && echo "$golden/$1" || echo "$root/curveplot/examples/$1"; }
kinds=(normal dev-zero-link sparse-20GB fifo folder random-bytes random-fields)

printf '%-10s %-27s %6s %9s %10s\n' program "data file" status "seconds" "peak MiB"
worst_s=0
worst_kb=0
for reader in "${readers[@]}"; do
  IFS='|' read -r prog data answers others args <<<"$reader"
  input=
  for a in $answers; do
    [ "$a" = - ] && a=
    input+=$a$'\n'
  done
  for kind in "${kinds[@]}"; do
    dir=$work/run
    rm -rf "$dir"
    mkdir "$dir"
    for o in $others; do cp "$(source_of "$o")" "$dir/"; done
    case $kind in
      normal) cp "$(source_of "$data")" "$dir/" ;;
      dev-zero-link) ln -s /dev/zero "$dir/$data" ;;
      sparse-20GB) truncate -s 20G "$dir/$data" ;;
      fifo) mkfifo "$dir/$data" ;;
      folder) mkdir "$dir/$data" ;;
      random-bytes) ln "$work/random-bytes" "$dir/$data" ;;
      random-fields) ln "$work/random-fields" "$dir/$data" ;;
    esac
    status=0
    start=${EPOCHREALTIME/./}
    # shellcheck disable=SC2086  # the arguments are words
    (cd "$dir" && printf '%s' "$input" |
      /usr/bin/time -f '%M' -o "$work/usage" "$bin/$prog" $args >/dev/null 2>&1) || status=$?
    us=$((${EPOCHREALTIME/./} - start))
    secs=$(printf '%d.%03d' $((us / 1000000)) $((us / 1000 % 1000)))
    kb=$(tail -n 1 "$work/usage")
    printf '%-10s %-27s %6s %9s %10s\n' "$prog" "$kind${args:+ ($data)}" "$status" "$secs" \
      "$(awk -v kb="$kb" 'BEGIN { printf "%.1f", kb / 1024 }')"
    if [ "$kind" != normal ]; then
      awk -v a="$secs" -v b="$worst_s" 'BEGIN { exit !(a > b) }' && worst_s=$secs
      [ "$kb" -gt "$worst_kb" ] && worst_kb=$kb
    fi
  done
done
# pipeline: what stands at its description's name. Kinds past those of the data files are made by
# python3 (which the tests need too).
pipelineKinds=(normal dev-zero-link sparse-20GB fifo folder random-bytes random-fields dotted-keys
               table-header cyrillic one-line-4MiB random-4MiB most-values)
if [ -x "$bin/pipeline" ]; then
  for kind in "${pipelineKinds[@]}"; do
    dir=$work/run
    rm -rf "$dir"
    mkdir "$dir"
    desc=$dir/calc.toml
    case $kind in
      normal) cp "$root/pipeline/examples/chain.toml" "$desc" ;;
      dev-zero-link) ln -s /dev/zero "$desc" ;;
      sparse-20GB) truncate -s 20G "$desc" ;;
      fifo) mkfifo "$desc" ;;
      folder) mkdir "$desc" ;;
      random-bytes) ln "$work/random-bytes" "$desc" ;;
      random-fields) ln "$work/random-fields" "$desc" ;;
      *) python3 - "$kind" "$desc" <<'PY'
import random, sys
kind, path = sys.argv[1], sys.argv[2]
random.seed(20240604)
if kind == "dotted-keys":
    text = "a." * 34999 + "a = 1\n"
elif kind == "table-header":
    text = "[" + "a." * 34999 + "a]\n"
elif kind == "cyrillic":
    text = "[pipeline]\nsections = 2\n\u0432 = 1\n"
elif kind == "one-line-4MiB":
    one = '{type = "series", pipes = [1, 1, 1], save = {section = 1}}, ' + " " * 705
    text = "connection = [" + one * 5459 + "{pipes = [1], save = {section = 99}}]\n"
elif kind == "random-4MiB":
    text = bytes(random.getrandbits(8) for _ in range((4 << 20) - 16))
elif kind == "most-values":
    text = "x = [" + "[], {}, " * 32766 + "1]\n"
mode = "wb" if isinstance(text, bytes) else "w"
with open(path, mode) as f:
    f.write(text)
PY
      ;;
    esac
    status=0
    start=${EPOCHREALTIME/./}
    (cd "$dir" && /usr/bin/time -f '%M' -o "$work/usage" "$bin/pipeline" --quiet calc.toml \
      </dev/null >/dev/null 2>&1) || status=$?
    us=$((${EPOCHREALTIME/./} - start))
    secs=$(printf '%d.%03d' $((us / 1000000)) $((us / 1000 % 1000)))
    kb=$(tail -n 1 "$work/usage")
    printf '%-10s %-27s %6s %9s %10s\n' pipeline "$kind" "$status" "$secs" \
      "$(awk -v kb="$kb" 'BEGIN { printf "%.1f", kb / 1024 }')"
    if [ "$kind" != normal ]; then
      awk -v a="$secs" -v b="$worst_s" 'BEGIN { exit !(a > b) }' && worst_s=$secs
      [ "$kb" -gt "$worst_kb" ] && worst_kb=$kb
    fi
  done
fi
echo "hostile inputs: longest run $worst_s s, largest peak" \
  "$(awk -v kb="$worst_kb" 'BEGIN { printf "%.1f", kb / 1024 }') MiB"
