#!/usr/bin/env bash
# A terminal that cannot show the screen (TERM=dumb) gives the line mode, before a person: the note
# on standard error, then each question with the rows that lead to it before the answer is typed,
# so that nobody types blind; the file written is the same as in the full screen. The same with
# the waits off, by the option and by the environment: taking no time does not make a person's
# line mode a script's.
# Usage: line_mode.sh SEGDATA_BINARY GOLDEN_TRUB4
set -u
# shellcheck source=tests/tmux/lib.sh
source "$(dirname "$0")/lib.sh" || exit 1
bin=$(readlink -f "$1")
golden=$(readlink -f "$2")
tmux_setup line-mode

# dumb_run PREFIX OPTION: runs segdata with TERM=dumb, the environment assignment PREFIX before it
# and OPTION after it (either may be empty), answers the example segment question by question, each
# once it is shown, and checks the file written.
dumb_run() {
  local how="${1:+$1 }segdata${2:+ $2}"
  tmux_name="line-mode, $how"
  rm -f "$work/trub4.bas"
  clear_pane
  type_text "clear; TERM=dumb $1 '$bin' $2; echo rc=\$?"
  keys Enter
  wait_text "the terminal type 'dumb' cannot show the screen"
  # The title, the hint row and the first question, standing before anything is typed.
  wait_text 'Z1=\? ?$'
  pane_matches 'Пpогpамма подготовки данных об отpезках сложного тpубопpовода' ||
    fail "the title is not shown before the first question"
  pane_matches '^ +Укажите:$' || fail "the row 'Укажите:' is not shown before the first question"
  answer 0
  wait_text 'Z2=\? ?$'
  answer 10
  wait_text 'P1=\? ?$'
  for a in 500 100 1 1000 100 0.1 1 2 100; do
    answer "$a"
  done
  wait_text 'тpубопpовода ->\? ?$'
  answer 4
  wait_text '^rc=0$'
  same_bytes trub4.bas "$golden"
}

dumb_run "" ""
dumb_run "" --no-wait
dumb_run PIPELINE_NO_WAIT=1 ""
echo "line mode in a dumb terminal: every question shown before its answer, waits on or off"
