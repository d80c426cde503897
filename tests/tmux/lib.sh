# Shell helpers for running the programs in a real terminal, as a person uses them: a tmux server of
# its own with one pane of 80 x 25 running a plain shell in an empty folder, keys typed through
# send-keys, and the pane read back with its colours through cells.py, whole screens compared with
# the golden screen files of tests/golden/screens/. Every step waits for the screen it expects
# (polling the pane, up to TMUX_WAIT seconds) instead of sleeping a fixed time.
#
# Source it from bash; then call tmux_setup NAME first. Variables it sets:
#   work     the empty folder the shell and the programs run in (their files land here)
#   scratch  the folder above it, for the helpers' own files (captures, terminal settings)
# Environment: TMUX_TERM, the terminal type inside the pane (default screen, 8 colours; bright
# colours are then shown bold); TMUX_SHELL, the shell of the pane (default sh, which is dash on
# Debian; bash for bash); TMUX_WAIT, the longest wait for one screen in seconds (default 15).

tmux_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The golden screens that the C++ tests of the dialogues compare with too.
screens=$(cd "$tmux_dir/../golden/screens" && pwd)
tmux_name=""
tmux_sock=""
scratch=""
work=""
py=python3
export LC_ALL=C.UTF-8

# T ARGS...: tmux on the test's own server, whose socket lies in the test's scratch folder.
T() { tmux -S "$tmux_sock" -f /dev/null "$@"; }

tmux_cleanup() {
  if [ -n "$tmux_sock" ]; then
    T kill-server 2>/dev/null
    rm -f "$tmux_sock"
  fi
  [ -n "$scratch" ] && rm -rf "$scratch"
}

# tmux_setup NAME: skips the test (status 77) where tmux, python3 or the shell is missing;
# otherwise starts the server and the pane's shell, whose prompt is "$ ", and waits for that
# prompt.
tmux_setup() {
  tmux_name=$1
  if ! command -v tmux >/dev/null 2>&1; then
    echo "$tmux_name: skipped, tmux is not installed"
    exit 77
  fi
  if ! command -v python3 >/dev/null 2>&1; then
    echo "$tmux_name: skipped, python3 (to read the pane's colours) is not installed"
    exit 77
  fi
  if ! command -v "${TMUX_SHELL:-sh}" >/dev/null 2>&1; then
    echo "$tmux_name: skipped, the shell ${TMUX_SHELL:-sh} is not installed"
    exit 77
  fi
  # The interpreter itself, not a wrapper that chooses one at every start.
  py=$(python3 -c 'import sys; print(sys.executable)') || py=python3
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/tmux-$tmux_name.XXXXXX") || exit 1
  work=$scratch/work
  mkdir "$work" || exit 1
  tmux_sock=$scratch/tmux.sock
  # A socket's path has room for about 100 bytes.
  [ ${#tmux_sock} -le 100 ] || tmux_sock=/tmp/tmux-suite-$tmux_name-$$.sock
  trap tmux_cleanup EXIT
  T new-session -d -s s -x 80 -y 25 -c "$work" \
    "env -i PATH=/usr/bin:/bin HOME='$work' TERM=${TMUX_TERM:-screen} PS1='$ ' $(pane_shell)" ||
    { echo "$tmux_name: tmux cannot start a session"; exit 1; }
  wait_row 1 '^\$ ?$'
}

# pane_shell: the command line of the pane's shell (bash without its start-up files).
pane_shell() {
  case ${TMUX_SHELL:-sh} in
    bash) echo "bash --norc --noprofile" ;;
    *) echo "${TMUX_SHELL:-sh}" ;;
  esac
}

# fail MESSAGE: ends the test with the message, the pane's rows and colours and the folder's files.
fail() {
  echo "$tmux_name: $1"
  echo "--- the pane (row|text, then its runs of colour):"
  T capture-pane -p -e -N -t s >"$scratch/fail.txt" 2>/dev/null
  "$py" "$tmux_dir/cells.py" "$scratch/fail.txt" dump
  echo "--- files in the working folder:"
  ls -la "$work"
  exit 1
}

# plain: the pane's rows as plain text.
plain() { T capture-pane -p -t s; }

# row R: the plain text of row R of the pane.
row() { plain | sed -n "$1p"; }

# wait_until DESCRIPTION COMMAND...: polls the command until it succeeds.
wait_until() {
  local what=$1 deadline
  shift
  deadline=$(($(date +%s%N) + ${TMUX_WAIT:-15} * 1000000000))
  until "$@"; do
    [ "$(date +%s%N)" -lt "$deadline" ] || fail "waited in vain for $what"
    sleep 0.05
  done
}

row_matches() { row "$1" | grep -q -E -e "$2"; }
# wait_row R ERE: waits until row R (plain text, trailing blanks dropped) matches the pattern.
wait_row() { wait_until "row $1 to match /$2/" row_matches "$1" "$2"; }

pane_matches() { plain | grep -q -E -e "$1"; }
# wait_text ERE: waits until some row of the pane matches the pattern.
wait_text() { wait_until "a row matching /$1/" pane_matches "$1"; }

# snap: takes the pane with its colours; the checks below read this capture.
snap() {
  T capture-pane -p -e -N -t s >"$scratch/snap.txt" || fail "capture-pane failed"
  "$py" "$tmux_dir/cells.py" "$scratch/snap.txt" plain >"$scratch/snap.plain"
}

# snap_row R: the text of row R in the last capture, trailing blanks dropped.
snap_row() { sed -n "$1p" "$scratch/snap.plain"; }

# at R C COLOUR TEXT: in the last capture, the cells from (R, C) read TEXT in the colour pair
# COLOUR (F/B in the programs' numbers, 17/0 for blinking blue; - for any colour).
at() {
  "$py" "$tmux_dir/cells.py" "$scratch/snap.txt" text "$1" "$2" "$3" "$4" >"$scratch/why.txt" ||
    fail "$(cat "$scratch/why.txt")"
}

# blank R C1 C2: in the last capture, columns C1 ... C2 of row R are blank on black.
blank() {
  "$py" "$tmux_dir/cells.py" "$scratch/snap.txt" blank "$1" "$2" "$3" >"$scratch/why.txt" ||
    fail "$(cat "$scratch/why.txt")"
}

# screen_shown NAME FIRST LAST: the pane shows rows FIRST ... LAST of the golden screen NAME, and
# the golden cursor when the rows are all 25; the reasons when not are left in why.txt.
screen_shown() {
  local cursor=()
  if [ "$2" = 1 ] && [ "$3" = 25 ]; then
    local at
    at=$(T display -p -t s '#{cursor_y},#{cursor_x}') || return 1
    cursor=("$((${at%,*} + 1)),$((${at#*,} + 1))")
  fi
  T capture-pane -p -e -N -t s >"$scratch/snap.txt" || return 1
  "$py" "$tmux_dir/cells.py" "$scratch/snap.txt" screen "$screens/$1.screen" "$2" "$3" \
    "${cursor[@]}" >"$scratch/why.txt"
}

# expect_screen NAME [FIRST LAST]: waits until the pane shows the golden screen
# tests/golden/screens/NAME.screen whole, every cell's character and colours and the cursor; with
# FIRST and LAST only those rows, without the cursor (after a program's end, when the shell's
# lines stand below its screen). The capture it matched is the last capture for the checks below.
expect_screen() {
  local first=${2:-1} last=${3:-25} deadline
  deadline=$(($(date +%s%N) + ${TMUX_WAIT:-15} * 1000000000))
  until screen_shown "$1" "$first" "$last"; do
    [ "$(date +%s%N)" -lt "$deadline" ] ||
      fail "waited in vain for the screen $1: $(cat "$scratch/why.txt")"
    sleep 0.05
  done
  "$py" "$tmux_dir/cells.py" "$scratch/snap.txt" plain >"$scratch/snap.plain"
}

cursor_is() { [ "$(T display -p -t s '#{cursor_y},#{cursor_x}')" = "$(($1 - 1)),$(($2 - 1))" ]; }

# cursor_at R C: the terminal's cursor stands at row R, column C.
cursor_at() {
  local got
  cursor_is "$1" "$2" && return 0
  got=$(T display -p -t s '#{cursor_y},#{cursor_x}')
  fail "cursor at row $((${got%,*} + 1)), column $((${got#*,} + 1)), not at row $1, column $2"
}

# wait_cursor R C: waits until the cursor stands at row R, column C (a question asked again over
# its own old text shows nothing new but the cursor's move).
wait_cursor() { wait_until "the cursor at row $1, column $2" cursor_is "$1" "$2"; }

# keys KEY...: presses keys by their tmux names (Enter, BSpace, Left, Escape, C-c, ...).
keys() { T send-keys -t s "$@"; }

# type_text TEXT: types the text character by character, without Enter.
type_text() { T send-keys -t s -l -- "$1"; }

# answer TEXT: types the text and Enter.
answer() {
  type_text "$1"
  keys Enter
}

# pane_modes: the terminal's modes that a program may switch and must give back: the alternate
# screen, the cursor shown, the keypad modes, insert mode, line wrap, the mouse, the scroll region.
pane_modes() {
  T display -p -t s '#{alternate_on} #{cursor_flag} #{keypad_cursor_flag} #{keypad_flag}'`
    `' #{insert_flag} #{wrap_flag} #{mouse_any_flag} #{origin_flag}'`
    `' #{scroll_region_upper},#{scroll_region_lower}'
}

# start_program BINARY [ASSIGNMENTS]: clears the pane and runs the program from the shell, with
# the environment assignments (NAME=VALUE ...) before it when given. The terminal settings before
# and after the run are kept (stty -a), and the run's exit status is shown as "rc=N" when it ends.
start_program() {
  rm -f "$scratch/stty.before" "$scratch/stty.after"
  pane_modes >"$scratch/modes.before"
  type_text "stty -a >'$scratch/stty.before'; clear; ${2:+$2 }'$1'; rc=\$?;"`
    `" stty -a >'$scratch/stty.after'; echo rc=\$rc"
  keys Enter
}

# expect_end RC: waits for the program's end with exit status RC and checks that the terminal's
# line settings (stty) and modes are those it had before the program started.
expect_end() {
  wait_text "^rc=[0-9]+$"
  local got
  got=$(plain | grep -E '^rc=[0-9]+$' | tail -n 1)
  [ "$got" = "rc=$1" ] || fail "the program ended with ${got#rc=}, not $1"
  cmp -s "$scratch/stty.before" "$scratch/stty.after" ||
    fail "terminal settings changed: $(diff "$scratch/stty.before" "$scratch/stty.after")"
  [ "$(pane_modes)" = "$(cat "$scratch/modes.before")" ] ||
    fail "terminal modes changed: $(cat "$scratch/modes.before") -> $(pane_modes)"
}

# expect_prompt_below R: after the end, the shell's "rc=" line stands on row R (below the final
# screen's last row) and the shell prompt "$ " below it, both in the terminal's plain colours.
expect_prompt_below() {
  row_matches "$1" '^rc=[0-9]+$' || fail "the rc line is not on row $1"
  wait_row $(($1 + 1)) '^\$ ?$'
  snap
  at "$1" 1 7/0 "rc="
  at $(($1 + 1)) 1 7/0 "\$"
}

# expect_explanation R REGEX: after a stop or a fatal report, the one-line explanation that the
# program writes on standard error, after the terminal is given back, starts on row R below the
# kept screen, in the terminal's plain colours.
expect_explanation() {
  row_matches "$1" "$2" || fail "row $1 is not the explanation '$2'"
  snap
  at "$1" 1 7/0 "$(plain | sed -n "${1}p" | cut -c1-8)"
}

# rc_row: the row of the shell's "rc=" line.
rc_row() { plain | grep -n -E '^rc=' | tail -n 1 | cut -d: -f1; }

# expect_files NAME...: the working folder holds exactly these files (no temporary file left).
expect_files() {
  local want got
  want=$(printf '%s\n' "$@" | LC_ALL=C sort)
  got=$(ls -A "$work" | LC_ALL=C sort)
  [ "$got" = "$want" ] || fail "files in the folder: [$(echo "$got" | tr '\n' ' ')],"`
    `" expected [$(echo "$want" | tr '\n' ' ')]"
}

# same_bytes FILE EXPECTED: the file written in the working folder equals the expected bytes.
same_bytes() {
  cmp -s "$work/$1" "$2" || {
    diff <(iconv -f CP866 -t UTF-8 "$2") <(iconv -f CP866 -t UTF-8 "$work/$1")
    fail "$1 differs from $2"
  }
}

# clear_pane: clears the pane for the next run, and waits for the empty prompt.
clear_pane() {
  answer clear
  wait_row 1 '^\$ ?$'
}
