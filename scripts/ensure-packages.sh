#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need when they are missing (as root),
# or prints the command that does it and fails.
set -euo pipefail
# toml++ reads the pipeline calculation description (pipeline/).
# clang and its runtime libraries (libFuzzer, sanitizers) build the fuzz targets (fuzz/run-fuzz.sh).
# The terminal tests run the programs in tmux under dash and bash (bash is always there), read the
# pane's colours with python3 and find the program's process with ps (procps).
# GNU time measures the peak memory of the programs on hostile inputs (scripts/measure-hostile.sh).
packages=(cmake g++ make libncurses-dev libasound2-dev libgtest-dev libgmock-dev libbenchmark-dev tmux
          dash python3 procps time
          libtomlplusplus-dev
          clang libclang-rt-14-dev)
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
