#!/usr/bin/env bash
# Measures the programs on hostile data files: for segcurve, joincurve and netcurve, the data file
# each reads first, and for curveplot (in its script mode) the curve file and the pump point file,
# is replaced by a symbolic link to /dev/zero, a sparse file of 20 GB, a FIFO that nobody writes, a
# folder, 100 MB of random bytes and 100 MB of random digits and separators (which read as
# numbers), and each run's elapsed time (wall clock, the start of the process included) and peak
# memory (maximum resident set, from getrusage through GNU time) are printed beside its exit
# status, with the program's normal run on the chain's own file as the baseline. Line mode, waits
# off. It prints figures and asserts nothing; tests/hostile_files_test.cpp and
# curveplot/script_mode_test.sh check how the runs end.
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
echo "hostile inputs: longest run $worst_s s, largest peak" \
  "$(awk -v kb="$worst_kb" 'BEGIN { printf "%.1f", kb / 1024 }') MiB"
