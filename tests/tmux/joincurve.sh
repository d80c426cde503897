#!/usr/bin/env bash
# joincurve in a real terminal of 80 x 25 (terminal type xterm-256color), as a person uses it: the
# title screen with its red note, the questions for the pipes and the light cyan confirmation of
# each pipe loaded, the menu of connection types with the bright white message for a wrong type,
# the status screen with its notes to the right of the questions, the refused segment number 31 and
# the question asked again over its old answer, the closing prompt and the screen after the end,
# scrolled by that prompt's Enter, with the shell prompt below; the files written equal to the
# chain's connection files; and Ctrl-C at the last question, which leaves the previous section file
# as it was. The screens are the golden files of tests/golden/screens/joincurve/, which joincurve's
# scripted tests compare with too.
# Usage: joincurve.sh JOINCURVE_BINARY GOLDEN_FOLDER (holding HPOT1.BAS, HPOT2.BAS, HPOT4.BAS,
#        HPOT5.BAS and SOED1.BAS)
set -u
# shellcheck source=tests/tmux/lib.sh
source "$(dirname "$0")/lib.sh" || exit 1
bin=$(readlink -f "$1")
golden=$(readlink -f "$2")
TMUX_TERM=xterm-256color tmux_setup joincurve
cp "$golden/HPOT1.BAS" "$golden/HPOT2.BAS" "$work/"

# pipes COUNT FIRST SECOND: answers the title screen's three questions.
pipes() {
  wait_row 3 '=\?$'
  answer "$1"
  wait_row 4 '=\?$'
  answer "$2"
  wait_row 5 '=\?$'
  answer "$3"
}

# ---- run 1: segments 1 and 2 in parallel, saved as the new segment 5 ----
start_program "$bin"
wait_row 3 '=\?$'
expect_screen joincurve/title
answer 2
wait_row 4 '=\?$'
expect_screen joincurve/first-pipe
answer 1
wait_row 5 '=\?$'
expect_screen joincurve/second-pipe
answer 2

wait_row 8 'введены 1$'
expect_screen joincurve/first-loaded
wait_row 8 'введены 2$'
expect_screen joincurve/second-loaded

# The menu on a cleared screen; a wrong type is refused and the menu comes again.
wait_row 10 '->\?'
expect_screen joincurve/menu
answer 7
wait_row 4 'соединения !$'
expect_screen joincurve/wrong-type
wait_row 10 '->\?'
expect_screen joincurve/menu-again
answer 2

# The status screen: the notes stand to the right of the questions.
wait_row 14 '->\?'
expect_screen joincurve/status
answer 1
wait_row 16 'k=\?'
expect_screen joincurve/new-segment
answer 31

# Number 31 is refused; after the pause the question is asked again over its old answer.
wait_row 18 '<= 30'
expect_screen joincurve/refused-31
wait_cursor 16 37
expect_screen joincurve/new-segment-again
type_text 5
wait_row 16 'k=\? 51'
keys Enter

wait_row 24 'Enter>\?'
expect_screen joincurve/closing
same_bytes HPOT5.BAS "$golden/HPOT5.BAS"
keys Enter
expect_end 0
expect_prompt_below 24
expect_screen joincurve/end 1 23
expect_files HPOT1.BAS HPOT2.BAS HPOT5.BAS

# ---- run 2: segment 4 after the new segment 5 in series, saved as section 1 ----
clear_pane
cp "$golden/HPOT4.BAS" "$work/"
start_program "$bin"
pipes 2 4 5
wait_row 8 'введены 4$'
# A pipe loaded from a connection's segment file reports the status value as its number.
wait_row 8 'введены 1$'
expect_screen joincurve/connection-segment-loaded
wait_row 10 '->\?'
answer 1
wait_row 14 '->\?'
answer 0
wait_row 16 'm=\?'
expect_screen joincurve/section-number
answer 1
wait_row 24 'Enter>\?'
expect_screen joincurve/section-closing
keys Enter
expect_end 0
same_bytes SOED1.BAS "$golden/SOED1.BAS"
expect_files HPOT1.BAS HPOT2.BAS HPOT4.BAS HPOT5.BAS SOED1.BAS

# ---- run 3: Ctrl-C at the section number; the previous section file stays as it was ----
clear_pane
echo "an earlier section" >"$work/SOED1.BAS"
start_program "$bin"
pipes 2 4 5
wait_row 8 'введены 1$'
wait_row 10 '->\?'
answer 1
wait_row 14 '->\?'
answer 0
wait_row 16 'm=\?'
type_text 1
wait_row 16 'm=\? 1'
keys C-c
expect_end 130
expect_prompt_below 17
snap
at 14 5 7/0 "Укажите статус соединения (0/1)->? 0"
at 16 5 7/0 "Укажите номер участка -> m=? 1"
[ "$(cat "$work/SOED1.BAS")" = "an earlier section" ] || fail "SOED1.BAS was changed"
expect_files HPOT1.BAS HPOT2.BAS HPOT4.BAS HPOT5.BAS SOED1.BAS

echo "joincurve in tmux: title, loading, menu, status screens and Ctrl-C as expected"
