#!/usr/bin/env bash
# A short fuzzing run: configures the libFuzzer targets with the CMake preset "fuzz" (clang), builds
# them and runs each for a few seconds, one process each. Each target starts from the inputs it
# found before (in the build folder, the one folder the run writes to), its hand seeds in
# fuzz/corpus/<target>/ and: for the readers of data files, the golden data files of
# tests/golden/chain and tests/golden/joincurve; for the pump point files, the sample pump of
# curveplot/examples; for the handbook's table reader, the shipped tables; for pipeline's
# description and calculation, the shipped descriptions
# pipeline/examples/*.toml. The seed folders are only read. The targets of formats with words of
# their own get a dictionary of them (fuzz/*.dict: the description's keys, the handbook's units,
# the tables' columns). Any crash, hang, memory blow-up or undefined behaviour fails the run and
# leaves the input that caused it in <build>/artifacts/.
#
# It needs only what the programs need and clang with its runtime (scripts/ensure-packages.sh
# fuzz): no GoogleTest (the preset builds no test).
#
# Usage: fuzz/run-fuzz.sh
#   FUZZ_BUILD_DIR   the build folder (default: the preset's, build-fuzz beside the sources)
#   FUZZ_SECONDS     seconds per target (default 8: thirteen targets, about two minutes)
#   FUZZ_JOBS        parallel jobs of the build (default: every processor)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-8}
# The targets; the readers of data files start from the golden files too, the handbook's table
# reader from the shipped tables, the pump point files from the sample pump.
targets=(parse_number_fuzz field_reader_fuzz segment_file_fuzz curve_file_fuzz section_file_fuzz
         connection_segment_file_fuzz pipeline_file_fuzz pump_point_file_fuzz pump_chart_fuzz
         unit_text_fuzz handbook_table_fuzz pipeline_description_fuzz pipeline_calculation_fuzz)
golden=("$root/tests/golden/chain" "$root/tests/golden/joincurve")

"$root/scripts/ensure-packages.sh" fuzz
mkdir -p "$build"
(cd "$root" && cmake --preset fuzz -B "$build") >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
cmake --build "$build" --target fuzzers -j "${FUZZ_JOBS:-$(nproc)}"

mkdir -p "$build/artifacts"
for t in "${targets[@]}"; do
  found="$build/corpus/$t"
  mkdir -p "$found"
  seeds=()
  [ -d "$root/fuzz/corpus/$t" ] && seeds+=("$root/fuzz/corpus/$t")
  dict=()
  case "$t" in
    parse_number_fuzz) ;;
    unit_text_fuzz) dict=("-dict=$root/fuzz/units.dict") ;;
    handbook_table_fuzz)
      seeds+=("$root/share/handbook" "$root/share/handbook/catalogues")
      dict=("-dict=$root/fuzz/handbook_table.dict") ;;
    pipeline_description_fuzz | pipeline_calculation_fuzz)
      seeds+=("$root/pipeline/examples")
      dict=("-dict=$root/fuzz/description.dict") ;;
    pump_*) seeds+=("$root/curveplot/examples") ;;  # the pump point files: the sample pump
    *) seeds+=("${golden[@]}") ;;
  esac
  log="$build/$t.log"
  echo "fuzz: $t for ${seconds} s"
  if ! "$build/fuzz/$t" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=4096 -artifact_prefix="$build/artifacts/$t-" "$found" "${seeds[@]}" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz: $t failed; the input is in $build/artifacts/" >&2
    exit 1
  fi
  grep -E '^Done ' "$log" || true
done
echo "fuzz: ${#targets[@]} targets, ${seconds} s each, no fault found"
