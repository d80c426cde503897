#!/usr/bin/env bash
# Crash-consistency soak: the whole chain of tests/chain.sh (segdata, segcurve, joincurve and
# netcurve, 12 runs writing 12 files), then curveplot drawing the pipeline with the sample pump in
# its script mode (the picture HPTSUM.SVG), is run again and again in line mode with waits off,
# and, in about half of the runs instead, pipeline on the same chain's description
# (pipeline/examples/chain.toml, the same 12 files); each time it is ended at a random moment by
# SIGTERM, SIGINT or SIGKILL sent to every process of the run. Before each run every output file
# holds a previous version of its own (or is absent);
# after it, each file must be byte for byte either that previous version or the complete new one
# (its golden file in tests/golden/chain/, the picture as curveplot draws the golden pipeline), the
# sample pump must be as it was, and the folder must hold no other file, temporary or not. The
# files are looked at once no process works in the folder any more. The moments and signals come
# from a seed, so a round can be repeated; the round is bounded in runs and in seconds.
#
# Prints the runs, the kills by signal, the runs that the kill did not reach (the chain had ended),
# how many of them were pipeline's, every violation, and last "N passed, N failed" (a run passes
# when it has no violation). Exits 1 when a run failed.
#
# Usage: scripts/soak.sh [--seed N] [--runs N] [--seconds N] [BIN_DIR]
#   BIN_DIR  the folder of the four programs, curveplot and pipeline (default build/bin; where
#            pipeline is missing, built without toml++, every run is the chain)
set -euo pipefail
set -m  # each chain in a process group of its own, where SIGINT is not ignored

seed=1
runs=200
seconds=600
bin=
while [ $# -gt 0 ]; do
  case $1 in
    --seed) seed=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    -*) echo "soak: unknown option $1" >&2; exit 64 ;;
    *) bin=$1; shift ;;
  esac
done
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${bin:-$root/build/bin}" && pwd)
golden=$root/tests/golden/chain
for prog in segdata segcurve joincurve netcurve curveplot; do
  [ -x "$bin/$prog" ] || { echo "soak: no program $bin/$prog" >&2; exit 2; }
done
description=$root/pipeline/examples/chain.toml
withPipeline=0
[ -x "$bin/pipeline" ] && withPipeline=1
export PIPELINE_NO_WAIT=1

work=$(mktemp -d "${TMPDIR:-/tmp}/soak.XXXXXX")
trap 'rm -rf "$work" "${runner:-}" "${pipelineRunner:-}"' EXIT

# The chain: program, then its answers (those of tests/chain.sh), one step a line.
steps=(
  "segdata 0 0 0 0 1 500 80 0.1 1 3 80 1"
  "segdata 0 0 0 0 2 300 100 0.2 400 80 0.2 2 1 100 4 80 2"
  "segdata 0 5 0 0 1 800 125 0.1 2 0.5 125 1.5 125 3"
  "segdata 0 10 500 100 1 1000 100 0.1 1 2 100 4"
  "segcurve 1000 0.01 10 1 1 -"
  "segcurve 1000 0.01 10 2 1 -"
  "segcurve 1000 0.01 12 3 1 -"
  "segcurve 1000 0.01 10 4 1 -"
  "joincurve 2 1 2 2 1 5 -"
  "joincurve 2 4 5 1 0 1 -"
  "joincurve 1 3 0 2 -"
  "netcurve 2 1 2 7 -"
)
files=(trub1.bas trub2.bas trub3.bas trub4.bas HPOT1.BAS HPOT2.BAS HPOT3.BAS HPOT4.BAS HPOT5.BAS
       SOED1.BAS SOED2.BAS HPTSUM.BAS)
declare -A newSum
while read -r sum name; do newSum[$name]=$sum; done < <(cd "$golden" && md5sum "${files[@]}")
# The last step draws the pipeline with the sample pump, an input of the chain that stays as it is;
# its picture is the one curveplot draws of the golden pipeline.
pump=$root/curveplot/examples/pump.txt
pumpSum=$(md5sum <"$pump" | cut -d' ' -f1)
picture=$(mktemp -d "${TMPDIR:-/tmp}/soak-picture.XXXXXX")
cp "$golden/HPTSUM.BAS" "$pump" "$picture/"
(cd "$picture" && "$bin/curveplot" HPTSUM.BAS --pump pump.txt >/dev/null)
newSum[HPTSUM.SVG]=$(md5sum <"$picture/HPTSUM.SVG" | cut -d' ' -f1)
rm -rf "$picture"
files+=(HPTSUM.SVG)

# The chain as a script of sh (dash): every step in the folder, stopping at the first that does not
# end with 0. Not a function of this bash: a bash that is sent SIGINT while its program dies of it
# can go on sending SIGINT to itself for ever, where sh simply ends by the signal.
runner=$(mktemp "${TMPDIR:-/tmp}/soak-chain.XXXXXX")
{
  echo 'cd "$1" || exit 2'
  for step in "${steps[@]}"; do
    read -r prog answers <<<"$step"
    line="printf '%s\\n'"
    for a in $answers; do
      [ "$a" = - ] && a=  # "-" is the empty answer (Enter at the closing prompt)
      line+=" '$a'"
    done
    echo "$line | '$bin/$prog' >/dev/null 2>&1 || exit \$?"
  done
  echo "'$bin/curveplot' HPTSUM.BAS --pump pump.txt >/dev/null 2>&1 || exit \$?"
} >"$runner"
# The same files from pipeline, at once, in the folder (where settle() looks for its processes).
pipelineRunner=$(mktemp "${TMPDIR:-/tmp}/soak-pipeline.XXXXXX")
printf '%s\n' 'cd "$1" || exit 2' \
  "'$bin/pipeline' --quiet '$description' >/dev/null 2>&1" >"$pipelineRunner"

# settle: waits (at most two seconds) until no process works in the folder any more (the soak's
# own processes aside): a program's
# writer finishes the rename of a complete file in a process of its own, which the kill does not
# reach and which may still be at work for a moment after the program has gone.
settle() {
  local until=$(($(now_us) + 2000000)) busy p
  while :; do
    busy=0
    for p in /proc/[0-9]*; do
      [ "${p#/proc/}" = "$$" ] || [ "${p#/proc/}" = "$BASHPID" ] && continue
      [ "$p/cwd" -ef "$work" ] 2>/dev/null && { busy=1; break; }
    done
    [ "$busy" = 0 ] || [ "$(now_us)" -ge "$until" ] && return
  done
}

now_us() { local t=${EPOCHREALTIME/./}; echo "$t"; }

# The median of five complete runs of a runner: the kills fall in 0 ... that, so that a few runs
# end before theirs.
medianSpan() {
  local times=() _ start
  for _ in 1 2 3 4 5; do
    rm -f "$work"/*
    cp "$pump" "$work/"
    start=$(now_us)
    sh "$1" "$work"
    times+=($(($(now_us) - start)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 3p
}
span=$(medianSpan "$runner")
pipelineSpan=0
[ "$withPipeline" = 1 ] && pipelineSpan=$(medianSpan "$pipelineRunner")
[ "$pipelineSpan" -gt 0 ] || pipelineSpan=1

RANDOM=$seed
declare -A kills=([TERM]=0 [INT]=0 [KILL]=0)
declare -A prevSum
reached=0
pipelineRuns=0
pipelineReached=0
passed=0
failed=0
done_runs=0
deadline=$(($(now_us) + seconds * 1000000))
signals=(TERM INT KILL)
shopt -s dotglob nullglob

for ((run = 1; run <= runs; run++)); do
  [ "$(now_us)" -lt "$deadline" ] || break
  # Each file: absent, or a previous version of its own, different from the new one.
  rm -rf "${work:?}"/*
  prevSum=()
  for f in "${files[@]}"; do
    if [ $((RANDOM % 4)) -ne 0 ]; then
      printf 'previous %s of run %d\r\n' "$f" "$run" >"$work/$f"
    fi
  done
  while read -r sum name; do prevSum[$name]=$sum; done < <(cd "$work" && md5sum -- *)
  cp "$pump" "$work/"

  sig=${signals[$((RANDOM % 3))]}
  what=chain
  [ "$withPipeline" = 1 ] && [ $((RANDOM % 2)) -eq 1 ] && what=pipeline
  if [ "$what" = pipeline ]; then
    script=$pipelineRunner
    delay=$(( (RANDOM * 32768 + RANDOM) % pipelineSpan ))
    pipelineRuns=$((pipelineRuns + 1))
  else
    script=$runner
    delay=$(( (RANDOM * 32768 + RANDOM) % span ))
  fi
  sh "$script" "$work" 2>/dev/null &
  pid=$!
  sleep "$(printf '%d.%06d' $((delay / 1000000)) $((delay % 1000000)))"
  kill -s "$sig" -- "-$pid" 2>/dev/null || true
  # Never wait for ever: a chain still at work 10 s after its signal is killed outright (by a
  # process of sh, which knows nothing of this script's traps).
  sh -c 'sleep 10; kill -s KILL -- "-$1" 2>/dev/null' sh "$pid" &
  watchdog=$!
  status=0
  { wait "$pid"; } 2>/dev/null || status=$?
  # (SIGKILL: a watchdog caught before its sh has started must not run this script's traps.)
  kill -s KILL "$watchdog" 2>/dev/null || true
  { wait "$watchdog"; } 2>/dev/null || true
  if [ "$status" -eq 0 ]; then
    reached=$((reached + 1))
    [ "$what" = pipeline ] && pipelineReached=$((pipelineReached + 1))
  else
    kills[$sig]=$((kills[$sig] + 1))
  fi
  done_runs=$run
  settle

  # Every file is its previous version, the new one, or absent where it was absent; nothing else.
  bad=()
  declare -A seen=()
  while read -r sum name; do
    seen[$name]=1
    if [ "$name" = pump.txt ]; then
      [ "$sum" = "$pumpSum" ] || bad+=("the input pump.txt has changed")
    elif [ -z "${newSum[$name]:-}" ]; then
      base=${name#.}
      base=${base%.??????}
      if [ "$sum" = "${newSum[$base]:-}" ]; then
        bad+=("stray file $name, the complete new $base under its hidden name")
      else
        bad+=("stray file $name")
      fi
    elif [ "$sum" != "${newSum[$name]}" ] && [ "$sum" != "${prevSum[$name]:-}" ]; then
      bad+=("$name is neither its previous version nor the new one")
    fi
  done < <(cd "$work" && for f in *; do [ -f "$f" ] && md5sum -- "$f"; done)
  for f in "$work"/*; do
    name=${f##*/}
    [ -f "$f" ] || bad+=("stray entry $name")
  done
  for name in "${!prevSum[@]}"; do
    [ -n "${seen[$name]:-}" ] || bad+=("$name has vanished")
  done
  unset seen
  if [ ${#bad[@]} -eq 0 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf 'soak: run %d (%s, SIG%s after %d us, status %d): %s\n' "$run" "$what" "$sig" "$delay" \
      "$status" "$(IFS=';'; echo "${bad[*]}")"
  fi
done

echo "soak: seed $seed, $done_runs runs, kills at 0 ... $((span / 1000)) ms after the chain's start" \
  "(pipeline's: 0 ... $((pipelineSpan / 1000)) ms)"
echo "soak: killed runs: $((kills[TERM] + kills[INT] + kills[KILL])) (SIGTERM ${kills[TERM]}," \
  "SIGINT ${kills[INT]}, SIGKILL ${kills[KILL]}); complete before the kill: $reached"
echo "soak: runs of pipeline: $pipelineRuns, complete before the kill: $pipelineReached"
echo "soak: violations: $failed"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
