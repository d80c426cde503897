#!/usr/bin/env bash
# Installs the Debian packages that the build needs when they are missing (as root), or prints the
# command that does it and fails.
#
# Usage: scripts/ensure-packages.sh [programs|fuzz|tests]
#   programs  what the programs need to be built and run: the compiler, CMake, the ncurses headers,
#             the ALSA headers (sound; optional, the programs then keep their tones' time silently)
#             and toml++ (the program pipeline; optional, it is then not built)
#   fuzz      what the programs need and clang with its runtime (libFuzzer, the sanitizers), for
#             fuzz/run-fuzz.sh: no GoogleTest, no benchmark library
#   tests     (the default) also what the tests, the benchmarks and the fuzzing need
set -euo pipefail
programs=(cmake g++ make libncurses-dev libasound2-dev libtomlplusplus-dev)
# GoogleTest and Google Benchmark; tmux for the terminal tests, run under dash and bash, with
# python3 to read the pane's colours and ps (procps) to find the program's process; GNU time for
# the peak memory of the programs on hostile inputs (scripts/measure-hostile.sh); clang and the
# distribution's default compiler runtime (libFuzzer, sanitizers) for the fuzz targets;
# rsvg-convert to render the SVG charts; python3-iapws, an independent implementation of the
# water formulations that the handbook's water is compared with; chromium to open pipeline's
# report in a real headless browser; strace for the order of the syncs, names and renames of the
# output files (tests/durable_order_test.cpp) and for the syncs that scripts/bench-pipeline.sh
# counts.
fuzz=(clang libclang-rt-dev)
tests=(libgtest-dev libgmock-dev libbenchmark-dev tmux dash python3 procps time "${fuzz[@]}"
       librsvg2-bin python3-iapws chromium strace)
case "${1:-tests}" in
  programs) packages=("${programs[@]}") ;;
  fuzz) packages=("${programs[@]}" "${fuzz[@]}") ;;
  tests) packages=("${programs[@]}" "${tests[@]}") ;;
  *) echo "usage: $0 [programs|fuzz|tests]" >&2; exit 64 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing ${missing[*]}"
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
else
  echo "Missing packages. Install them with:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
