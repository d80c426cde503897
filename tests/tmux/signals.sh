#!/usr/bin/env bash
# Every signal gives the terminal back as it was, under the shell of the pane (TMUX_SHELL: sh, which
# is dash on Debian and restores nothing itself, or bash): segdata waits at its first question and
# is ended by Ctrl-\ (SIGQUIT, status 131, its screen kept with the shell prompt below) and by each
# crash signal sent from outside (SIGSEGV, SIGBUS, SIGFPE, SIGABRT: status 128 + N, as the shell
# reports a program killed by the signal). After each, `stty -a` and the terminal's modes (the
# alternate screen, the keypad, the cursor) are those from before the start. Then the terminal goes
# away under segcurve, which was started with SIGHUP ignored, as nohup does: it must end by itself
# with status 129 instead of waiting for keys for ever, and leave the previous curve file.
# Usage: signals.sh SEGDATA_BINARY SEGCURVE_BINARY GOLDEN_FOLDER (holding trub4.bas)
set -u
# shellcheck source=tests/tmux/lib.sh
source "$(dirname "$0")/lib.sh" || exit 1
segdata=$(readlink -f "$1")
segcurve=$(readlink -f "$2")
golden=$(readlink -f "$3")
tmux_setup "signals-${TMUX_SHELL:-sh}"

# The crash signals end the program by their default action, which may write a core file.
answer "ulimit -c 0; clear"
wait_row 1 '^\$ ?$'

# program_pid: the process id of the program the pane's shell runs.
program_pid() {
  local shell
  shell=$(T display -p -t s '#{pane_pid}')
  ps -o pid= --ppid "$shell" | tr -d ' ' | head -n 1
}

# ---- Ctrl-\ ----
start_program "$segdata"
wait_row 3 'Z1=\?$'
type_text 7
wait_row 3 'Z1=\? 7$'
keys 'C-\'
expect_end 131
expect_prompt_below 4
snap
at 3 4 15/0 "Аппликата начала отpезка (м.) Z1=? 7"
expect_files
clear_pane

# ---- the crash signals ----
# A sanitizer build would report the signal itself and end with its own status: the default
# action is left to the program here, as in a build without one.
no_sanitizer_handlers=ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_abort=0
for sig in SEGV BUS FPE ABRT; do
  start_program "$segdata" "$no_sanitizer_handlers"
  wait_row 3 'Z1=\?$'
  pid=$(program_pid)
  [ -n "$pid" ] || fail "no program process under the pane's shell"
  kill -s "$sig" "$pid"
  expect_end $((128 + $(kill -l "$sig")))
  expect_files
  clear_pane
done

# ---- the terminal goes away ----
cp "$golden/trub4.bas" "$work/"
printf 'previous\r\n' >"$work/HPOT4.BAS"
T new-window -d -n gone -c "$work" \
  "env -i PATH=/usr/bin:/bin TERM=${TMUX_TERM:-screen} $(pane_shell) -c \
   \"trap '' HUP; '$segcurve'; echo \\\$? >'$scratch/status'\""
window_shows() { T capture-pane -p -t gone | grep -q -E -e "$1"; }
wait_until "segcurve's first question in the second window" window_shows '=\? *$'
T kill-window -t gone
status_written() { [ -s "$scratch/status" ]; }
wait_until "segcurve to end after its terminal went away" status_written
[ "$(cat "$scratch/status")" = 129 ] ||
  fail "segcurve ended with $(cat "$scratch/status") after its terminal went away, not 129"
[ "$(cat "$work/HPOT4.BAS")" = "$(printf 'previous\r')" ] || fail "HPOT4.BAS was changed"
expect_files trub4.bas HPOT4.BAS
echo "tmux signals (${TMUX_SHELL:-sh}): SIGQUIT, crash signals and a vanished terminal as expected"
