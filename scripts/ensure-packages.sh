#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need when they are missing (as root),
# or prints the command that does it and fails.
set -euo pipefail
# toml++ reads the pipeline calculation description (pipeline/).
# librsvg2-bin renders curveplot's SVG picture to PNG for its pixel checks (rsvg-convert).
# clang and its runtime libraries (libFuzzer, sanitizers) build the fuzz targets (fuzz/run-fuzz.sh).
packages=(cmake g++ make libncurses-dev libasound2-dev libgtest-dev libgmock-dev libbenchmark-dev tmux
          libtomlplusplus-dev librsvg2-bin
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
