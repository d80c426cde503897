#!/usr/bin/env bash
# Times the program pipeline on the README's worked chain (pipeline/examples/chain.toml: four
# segments, three connections, the pipeline; twelve files written as one batch) beside the floor
# of such a write: a small program of this script's own (C++, built here) that only writes the
# same twelve files, each to a hidden file of its own that it syncs, then renames all of them over
# their targets and syncs the folder once (13 syncs, no other process). Each is run RUNS times into
# a scratch folder of its own (every run after the first replaces the files of the one before),
# each run timed alone, the start of the process included. Prints for both the syncs of one run
# and the processes it starts (counted by strace -f -c, where strace is installed), and the
# median, fastest and slowest wall time of a run; then the ratio of the medians. The files of the
# last runs are checked against the golden files of the chain.
#
# Usage: scripts/bench-pipeline.sh [PIPELINE] [RUNS]   (default build/bin/pipeline, 100 runs;
#        build the program first). TMPDIR chooses the file system the scratch folders are on;
#        CXX the compiler of the floor (default c++).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
pipeline=${1:-$root/build/bin/pipeline}
runs=${2:-100}
description=$root/pipeline/examples/chain.toml
golden=$root/tests/golden/chain
[ -x "$pipeline" ] || { echo "bench-pipeline: no program $pipeline (build it first)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/bench-pipeline.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/pipeline" "$work/floor"
goldenFiles=("$golden"/*.BAS "$golden"/*.bas)

# The floor: the twelve files' bytes read first, then each written to ".<name>.floor" and synced,
# then all renamed over their names, then the folder synced once.
cat >"$work/floor.cpp" <<'EOF'
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3) return 64;
  const std::string dir = argv[1];
  std::vector<std::string> names, bytes;
  for (int i = 2; i < argc; ++i) {
    const std::string path = argv[i];
    std::ifstream in(path, std::ios::binary);
    bytes.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    names.push_back(path.substr(path.rfind('/') + 1));
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string temp = dir + "/." + names[i] + ".floor";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return 1;
    for (std::size_t at = 0; at < bytes[i].size();) {
      const ssize_t n = ::write(fd, bytes[i].data() + at, bytes[i].size() - at);
      if (n <= 0) return 1;
      at += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) return 1;
  }
  for (const std::string& name : names)
    if (::rename((dir + "/." + name + ".floor").c_str(), (dir + "/" + name).c_str()) != 0) return 1;
  const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0 || ::fsync(folder) != 0) return 1;
  ::close(folder);
  return 0;
}
EOF
"${CXX:-c++}" -std=c++17 -O2 -o "$work/floor-writer" "$work/floor.cpp"

runPipeline() { "$pipeline" --quiet --out "$work/pipeline" "$description"; }
runFloor() { "$work/floor-writer" "$work/floor" "${goldenFiles[@]}"; }

# The wall times of RUNS runs of a function, in ms, one a line.
timed() {
  local i start end
  for ((i = 0; i < runs; i++)); do
    start=$EPOCHREALTIME
    "$1"
    end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", (e - s) * 1000 }'
  done
}

# "SYNCS PROCESSES" of one run of a function (traced, so not timed), or "- -" without strace.
counted() {
  if ! command -v strace >/dev/null; then
    echo "- -"
    return
  fi
  strace -f -c -o "$work/counts" \
    -e trace=fsync,fdatasync,syncfs,sync_file_range,sync,clone,clone3,fork,vfork "$@" >/dev/null
  awk '$NF ~ /^(fsync|fdatasync|syncfs|sync_file_range|sync)$/ { s += $4 }
       $NF ~ /^(clone|clone3|fork|vfork)$/ { p += $4 }
       END { printf "%d %d\n", s, p }' "$work/counts"
}

# "MEDIAN MIN MAX" of the times on standard input.
spread() {
  sort -n | awk '{ t[NR] = $1 }
    END { m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
          printf "%.2f %.2f %.2f\n", m, t[1], t[NR] }'
}

runPipeline  # the first run creates the files; every run measured replaces them
runFloor
read -r pSyncs pProcs < <(counted "$pipeline" --quiet --out "$work/pipeline" "$description")
read -r fSyncs fProcs < <(counted "$work/floor-writer" "$work/floor" "${goldenFiles[@]}")
read -r pMedian pMin pMax < <(timed runPipeline | spread)
read -r fMedian fMin fMax < <(timed runFloor | spread)

for f in "${goldenFiles[@]}"; do
  for dir in pipeline floor; do
    cmp -s "$f" "$work/$dir/$(basename "$f")" ||
      { echo "bench-pipeline: $dir: $(basename "$f") differs" >&2; exit 1; }
  done
done

fs=$(df -PT "$work" | awk 'NR == 2 { print $2 }')
printf '%s, worked chain, twelve files replaced, %d runs each\n(scratch folders on %s, %s):\n' \
  "$pipeline" "$runs" "$work" "$fs"
row='  %-44s %6s %10s %6s ms %6s ms %6s ms\n'
printf '  %-44s %6s %10s %9s %9s %9s\n' "" syncs processes median min max
printf "$row" "pipeline" "$pSyncs" "$pProcs" "$pMedian" "$pMin" "$pMax"
printf "$row" "floor (write, sync, rename, one folder sync)" "$fSyncs" "$fProcs" "$fMedian" "$fMin" \
  "$fMax"
awk -v p="$pMedian" -v f="$fMedian" 'BEGIN { printf "  pipeline / floor (medians): %.2f\n", p / f }'
