#!/usr/bin/env bash
# segdata in a real terminal of 80 x 25, as a person uses it: the screen at every question of the
# example segment, the editing keys of the input line, the number screen and the closing message
# kept on the screen after the end with the shell prompt below it, the file written equal to the
# example segment's bytes; then a run stopped by segment number 31 (brown message, no file) with a
# resize below 80 x 25 and back in the middle of it, and a run ended by Ctrl-C. The screens are the
# golden files of tests/golden/screens/segdata/, which segdata's scripted tests compare with too.
# Usage: segdata.sh SEGDATA_BINARY GOLDEN_TRUB4
set -u
# shellcheck source=tests/tmux/lib.sh
source "$(dirname "$0")/lib.sh" || exit 1
bin=$(readlink -f "$1")
golden=$(readlink -f "$2")
tmux_setup segdata

# ---- run 1: the example segment 4, written to trub4.bas ----
start_program "$bin"
wait_row 3 'Z1=\?$'
expect_screen segdata/z1

# Editing: Backspace and the Left arrow take back the last character, Esc the whole answer; a
# Cyrillic letter typed is echoed as itself.
type_text 12
keys BSpace
type_text 3
wait_row 3 'Z1=\? 13$'
snap
at 3 37 15/0 "? 13"
cursor_at 3 41
keys Left
wait_row 3 'Z1=\? 1$'
keys C-h
wait_row 3 'Z1=\?$'
type_text "Ж7"
wait_row 3 'Z1=\? Ж7$'
keys Escape
wait_row 3 'Z1=\?$'
snap
blank 3 39 80
cursor_at 3 39
answer 0

wait_row 4 'Z2=\?$'
expect_screen segdata/z2
answer 10

# After the pause the elevation prompts are erased and echoed at the right; the pressure hints.
wait_row 5 'P1=\? +Укажите'
expect_screen segdata/p1
answer 500
wait_row 6 'P2=\? +Укажите'
expect_screen segdata/p2
answer 100

# Rows 5 and 6 blanked whole; the pressures echoed in kPa on row 4.
wait_row 5 '=\?$'
expect_screen segdata/pipe-count
answer 1

wait_row 7 'L=\?$'
expect_screen segdata/pipe-length
answer 1000
wait_row 8 'd=\?$'
expect_screen segdata/pipe-diameter
answer 100
wait_row 9 '=\?$'
expect_screen segdata/pipe-roughness
answer 0.1

wait_row 5 'M =\?$'
expect_screen segdata/resistance-count
answer 1

wait_row 7 '=\?$'
expect_screen segdata/resistance-coefficient
answer 2
wait_row 10 '=\?$'
expect_screen segdata/resistance-diameter
answer 100

# The number screen, light grey on a cleared screen.
wait_row 2 '->\?$'
expect_screen segdata/segment-number
answer 4

wait_row 20 '!!!'
expect_end 0
expect_prompt_below 21
expect_screen segdata/end 1 20
same_bytes trub4.bas "$golden"
expect_files trub4.bas

# ---- run 2: two pipes, two resistances, a resize, then the stop for segment number 31 ----
clear_pane
start_program "$bin"
wait_row 3 'Z1=\?$'
answer 1.5
wait_row 4 'Z2=\?$'
answer -2
wait_row 5 'P1=\? +Укажите'
answer 0
wait_row 6 'P2=\? +Укажите'
answer 0
wait_row 5 '=\?$'
expect_screen segdata/two-pipes-count
answer 2
wait_row 7 'L=\?$'
answer 10
wait_row 8 'd=\?$'
answer 50
wait_row 9 '=\?$'
answer 0.1
# The second pipe's label is printed over the first one's.
wait_row 6 'Тpуба - 2'
wait_row 7 'L=\?$'
expect_screen segdata/two-pipes-second-length

# Too small a terminal: the program shows what it needs and waits; grown back, it redraws.
T resize-window -t s -x 60 -y 20
wait_text '80 × 25'
wait_text '60 × 20'
T resize-window -t s -x 80 -y 25
wait_row 7 'L=\?$'
wait_row 1 'Пpогpамма'
expect_screen segdata/two-pipes-second-length
answer 20
wait_row 8 'd=\?$'
answer 40
wait_row 9 '=\?$'
answer 0.2

wait_row 5 'M =\?$'
answer 2
wait_row 7 '=\?$'
answer 0.5
wait_row 10 '=\?$'
expect_screen segdata/two-pipes-first-behind
answer 50
wait_row 6 'сопpотивление - 2'
wait_row 7 '=\?$'
expect_screen segdata/two-pipes-second-coefficient
answer 1
# Row 10 is asked again over the first resistance's question and answer, which stay until they
# are typed over.
wait_cursor 10 47
expect_screen segdata/two-pipes-second-behind
type_text 4
wait_row 10 '=\? 40$'
type_text 0
wait_cursor 10 49
keys Enter

wait_row 2 '->\?$'
answer 31
wait_row 6 '^   N = 31$'
expect_end 1
expect_screen segdata/two-pipes-stop 1 6
expect_explanation 7 '^segdata: stop: the segment number 31 is outside 1 \.\.\. 30; no file was written$'
expect_prompt_below 8
same_bytes trub4.bas "$golden"
expect_files trub4.bas

# ---- run 3: Ctrl-C in the middle of an answer ----
clear_pane
start_program "$bin"
wait_row 3 'Z1=\?$'
type_text 7
wait_row 3 'Z1=\? 7$'
keys C-c
expect_end 130
expect_prompt_below 4
snap
at 1 4 15/0 "Пpогpамма подготовки данных об отpезках сложного тpубопpовода"
at 3 4 15/0 "Аппликата начала отpезка (м.) Z1=? 7"
same_bytes trub4.bas "$golden"
expect_files trub4.bas

echo "segdata in tmux: screens, keys, resize, stop and Ctrl-C as expected"
