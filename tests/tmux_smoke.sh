#!/usr/bin/env bash
# The real terminal as a person meets it, through tmux: segdata's first screen drawn in its
# colours at its positions, the editing keys of the input line, the notice of a terminal smaller
# than 80 x 25 and the redraw after it grows back, and Ctrl-C ending the program with status 130,
# its screen left in the terminal with the shell prompt below and the terminal sane.
# Every step waits for what it expects (up to 10 s), so a slow machine only makes it slower.
# Usage: tmux_smoke.sh SEGDATA_BINARY
set -u
bin=$(readlink -f "$1")
dir=$(mktemp -d) || exit 1
sock="smoke-$$"
t() { tmux -L "$sock" -f /dev/null "$@"; }
cleanup() {
  t kill-server 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
fail() {
  echo "tmux smoke: $1"
  echo "--- screen:"
  t capture-pane -p -t s
  exit 1
}
# Waits until the pane (plain text, or with colours when $2 is -e) matches the pattern.
wait_for() {
  local pattern=$1 opt=${2:-}
  for _ in $(seq 100); do
    t capture-pane -p $opt -t s | grep -q -e "$pattern" && return 0
    sleep 0.1
  done
  fail "never showed: $pattern"
}
row() { t capture-pane -p -t s | sed -n "$1p"; }

cd "$dir" || exit 1
t new-session -d -s s -x 80 -y 25 -c "$dir" "env -i PATH=/usr/bin:/bin TERM=screen PS1='$ ' sh" ||
  exit 1
wait_for '^\$'
t send-keys -t s "clear; '$bin'; echo rc=\$?" Enter
wait_for 'Z1=?$'

[ "$(row 1)" = "   Пpогpамма подготовки данных об отpезках сложного тpубопpовода" ] ||
  fail "title row: $(row 1)"
[ "$(t display -p -t s '#{cursor_x},#{cursor_y}')" = "38,2" ] || fail "cursor not after the prompt"
# Bright white title (bold on an 8-colour terminal), yellow (bold brown) second row.
t capture-pane -p -e -t s | sed -n 1p | grep -q $'\e\\[1m' || fail "title not bright"
t capture-pane -p -e -t s | sed -n 2p | grep -q $'\e\\[1m\e\\[33m' || fail "row 2 not yellow"

t send-keys -t s "12" BSpace "3"
wait_for 'Z1=? 13$'
t send-keys -t s Left C-h "Д"
wait_for 'Z1=? Д$'
t send-keys -t s Escape
wait_for 'Z1=?$'

t resize-window -t s -x 60 -y 20
wait_for '80 × 25'
t resize-window -t s -x 80 -y 25
wait_for 'Z1=?$'
[ "$(row 1)" = "   Пpогpамма подготовки данных об отpезках сложного тpубопpовода" ] ||
  fail "not redrawn after the resize"

t send-keys -t s "7"
wait_for 'Z1=? 7$'
t send-keys -t s C-c
wait_for '^rc=130$'
[ "$(row 4)" = "rc=130" ] || fail "prompt not below the final screen"
[ "$(row 3)" = "   Аппликата начала отpезка (м.) Z1=? 7" ] || fail "final screen lost"
[ -z "$(ls -A "$dir")" ] || fail "files left: $(ls -A "$dir")"

t send-keys -t s "stty -a | tr ' ' '\\n' | grep -x -e icanon -e echo | tr '\\n' ' '; echo" Enter
wait_for '^icanon echo$'
echo "tmux smoke: terminal screen, keys, resize and Ctrl-C as expected"
