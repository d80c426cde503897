#!/usr/bin/env bash
# A short fuzzing run: builds the libFuzzer targets with clang in their own build folder and runs
# each for a few seconds on its seed corpus (fuzz/corpus/<target>/, never changed by the run; the
# inputs found go to the build folder). Any crash, hang, memory blow-up or undefined behaviour
# fails the run and leaves the input that caused it in <build>/artifacts/.
#
# Usage: fuzz/run-fuzz.sh
#   FUZZ_BUILD_DIR   the build folder (default build-fuzz beside the sources)
#   FUZZ_SECONDS     seconds per target (default 8: seven targets, about a minute)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-8}
targets=(parse_number_fuzz field_reader_fuzz segment_file_fuzz curve_file_fuzz section_file_fuzz
         pipe_curve_fuzz section_tables_fuzz)

"$root/scripts/ensure-packages.sh"
mkdir -p "$build"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSUITE_FUZZ=ON -DSUITE_TESTS=OFF >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
cmake --build "$build" --target fuzzers -j "$(nproc)"

mkdir -p "$build/artifacts"
for t in "${targets[@]}"; do
  found="$build/corpus/$t"
  mkdir -p "$found"
  log="$build/$t.log"
  echo "fuzz: $t for ${seconds} s"
  if ! "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
      -artifact_prefix="$build/artifacts/$t-" "$found" "$root/fuzz/corpus/$t" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz: $t failed; the input is in $build/artifacts/" >&2
    exit 1
  fi
  grep -E '^Done ' "$log" || true
done
echo "fuzz: ${#targets[@]} targets, ${seconds} s each, no fault found"
