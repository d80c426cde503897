#!/usr/bin/env bash
# Times the README's worked chain (tests/chain.sh: four segments, three connections, the pipeline;
# eleven program runs in line mode) twice: with the programs' pauses, beeps and tones as a person
# at the screen has them, and with waits off (PIPELINE_NO_WAIT=1). Prints both wall times and their
# ratio; the files written are checked against the golden files both times.
#
# Usage: scripts/bench-chain.sh [BIN_DIR]   (default build/bin; build the programs first)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/bin}

# Seconds (with milliseconds) that one run of the chain takes.
time_chain() {
  local start end
  start=$(date +%s%N)
  CHAIN_COMPARE=1 "$root/tests/chain.sh" "$bin" >/dev/null
  end=$(date +%s%N)
  echo "$(( (end - start) / 1000000 ))"
}

waits_ms=$(time_chain)
nowait_ms=$(PIPELINE_NO_WAIT=1 time_chain)
awk -v w="$waits_ms" -v n="$nowait_ms" 'BEGIN {
  printf "chain with waits:   %8.3f s\n", w / 1000
  printf "chain, waits off:   %8.3f s\n", n / 1000
  printf "ratio:              %8.0f x\n", (n > 0 ? w / n : 0)
}'
