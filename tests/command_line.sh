#!/usr/bin/env bash
# The command line of each program: --help prints what it asks, reads and writes, its units and
# its exit statuses on standard output and ends with 0; --version prints the name and the suite's
# version; an unknown argument prints the usage on standard error and ends with 64, starting no
# dialogue. --no-wait (and PIPELINE_NO_WAIT=1) leaves the transcript and the files as they are.
# Usage: command_line.sh VERSION SEGDATA SEGCURVE JOINCURVE NETCURVE
set -u
version=$1
shift
failed=0
fail() {
  echo "command line: $*"
  failed=1
}
work=$(mktemp -d "${TMPDIR:-/tmp}/command-line.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

for bin in "$@"; do
  name=$(basename "$bin")
  out=$("$bin" --help </dev/null 2>"$work/err")
  rc=$?
  [ "$rc" = 0 ] || fail "$name --help ended with $rc"
  [ -s "$work/err" ] && fail "$name --help wrote to standard error"
  printf '%s\n' "$out" | head -n 1 | grep -qx "usage: $name \[--no-wait\] \[--help\] \[--version\]" ||
    fail "$name --help does not start with its usage"
  for word in "Exit status:" "--no-wait" "PIPELINE_NO_WAIT" "line mode" "128 + N"; do
    printf '%s\n' "$out" | grep -qF -- "$word" || fail "$name --help does not mention '$word'"
  done
  printf '%s\n' "$out" | grep -qE '(m|l/s|kPa|mm)' || fail "$name --help names no unit"

  out=$("$bin" --version </dev/null)
  rc=$?
  [ "$rc" = 0 ] && [ "$out" = "$name $version" ] || fail "$name --version gave '$out' ($rc)"

  (cd "$work" && "$bin" --frobnicate </dev/null >"$work/out" 2>"$work/err")
  rc=$?
  [ "$rc" = 64 ] || fail "$name --frobnicate ended with $rc, not 64"
  [ -s "$work/out" ] && fail "$name --frobnicate started its dialogue"
  grep -qF "$name: unknown argument '--frobnicate'" "$work/err" ||
    fail "$name --frobnicate does not name the argument"
  grep -qF "usage: $name" "$work/err" || fail "$name --frobnicate prints no usage"
done

# segdata's worked example with and without the waits: the same transcript, the same file.
segdata=$1
mkdir "$work/waits" "$work/nowait"
answers='0\n10\n500\n100\n1\n1000\n100\n0.1\n1\n2\n100\n4\n'
(cd "$work/waits" && printf "$answers" | "$segdata" >transcript) || fail "segdata ended badly"
(cd "$work/nowait" && printf "$answers" | "$segdata" --no-wait >transcript) ||
  fail "segdata --no-wait ended badly"
cmp -s "$work/waits/transcript" "$work/nowait/transcript" || fail "--no-wait changed the transcript"
cmp -s "$work/waits/trub4.bas" "$work/nowait/trub4.bas" || fail "--no-wait changed trub4.bas"

[ "$failed" = 0 ] && echo "command line: --help, --version, unknown arguments and --no-wait as expected"
exit "$failed"
