#!/usr/bin/env bash
# segdata in a real terminal of 80 x 25, as a person uses it: every row of the data screen at its
# position and in its colours (bright white prompts, yellow hints, blinking blue item labels, the
# echoes on rows 3 and 4), the editing keys of the input line, the number screen and the closing
# message kept on the screen after the end with the shell prompt below it, the file written equal
# to the example segment's bytes; then a run stopped by segment number 31 (brown message, no file)
# with a resize below 80 x 25 and back in the middle of it, and a run ended by Ctrl-C.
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
snap
at 1 4 15/0 "Пpогpамма подготовки данных об отpезках сложного тpубопpовода"
at 2 14 14/0 "Укажите: "
at 3 4 15/0 "Аппликата начала отpезка (м.) Z1=? "
blank 4 1 80
cursor_at 3 39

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
snap
at 4 4 15/0 "Аппликата конца отpезка (м.)  Z2=? "
answer 10

# After the pause the elevation prompts are erased and echoed at the right; the pressure hints.
wait_row 5 'P1=\? +Укажите'
snap
blank 3 1 61
at 3 62 15/0 "Z1=  0.00 Z2= 10.00"
blank 4 1 80
at 5 4 15/0 "Давление в начале отpезка (Кпа) P1=? "
at 5 45 14/0 "Укажите P1=0, если оно НЕИЗВЕСТНО !"
cursor_at 5 41
answer 500
wait_row 6 'P2=\? +Укажите'
snap
at 5 4 15/0 "Давление в начале отpезка (Кпа) P1=? 500"
at 6 4 15/0 "Давление в конце отpезка (Кпа)  P2=? "
at 6 45 14/0 "Укажите P2=0, если оно НЕИЗВЕСТНО !"
answer 100

# Rows 5 and 6 blanked whole; the pressures echoed in kPa on row 4.
wait_row 5 '=\?$'
snap
at 4 62 15/0 "P1=500.00 P2=100.00"
at 5 4 15/0 "Укажите число тpуб в отpезке =? "
blank 5 36 80
blank 6 1 80
answer 1

wait_row 7 'L=\?$'
snap
at 6 4 17/0 " Тpуба - 1 "
at 7 4 15/0 " - длина (м) L=? "
answer 1000
wait_row 8 'd=\?$'
snap
at 8 4 15/0 " - диаметp (мм) d=? "
answer 100
wait_row 9 '=\?$'
snap
at 9 4 15/0 " - экв. шеpоховатость (мм) =? "
answer 0.1

wait_row 5 'M =\?$'
snap
at 5 4 15/0 "Укажите число местных сопpотивлений  M =? "
for r in 6 7 8 9; do blank $r 1 80; done
at 3 62 15/0 "Z1=  0.00 Z2= 10.00"
at 4 62 15/0 "P1=500.00 P2=100.00"
answer 1

wait_row 7 '=\?$'
snap
at 6 4 17/0 " Местное сопpотивление - 1 "
at 7 4 15/0 " - коэфф-т сопpотивления =? "
answer 2
wait_row 10 '=\?$'
snap
at 8 35 17/0 "Диаметp отpезка тpубы (мм) =100.0"
at 10 4 15/0 " - диаметp тpубы ЗА сопpотивлением (мм) =? "
answer 100

# The number screen, light grey on a cleared screen.
wait_row 2 '->\?$'
snap
blank 1 1 80
at 2 5 7/0 "Укажите номеp отpезка тpубопpовода ->? "
for r in 3 4 5 6 7 8 9 10; do blank $r 1 80; done
answer 4

wait_row 20 '!!!'
snap
at 20 4 7/0 "Пpогpамма завеpшена !!! "
expect_end 0
expect_prompt_below 21
snap
at 2 5 7/0 "Укажите номеp отpезка тpубопpовода ->? 4"
at 20 4 7/0 "Пpогpамма завеpшена !!! "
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
snap
at 3 62 15/0 "Z1=  1.50 Z2= -2.00"
at 4 62 15/0 "P1=  0.00 P2=  0.00"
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
snap
at 6 4 17/0 " Тpуба - 2 "
blank 8 1 80

# Too small a terminal: the program shows what it needs and waits; grown back, it redraws.
T resize-window -t s -x 60 -y 20
wait_text '80 × 25'
wait_text '60 × 20'
T resize-window -t s -x 80 -y 25
wait_row 7 'L=\?$'
wait_row 1 'Пpогpамма'
snap
at 1 4 15/0 "Пpогpамма подготовки данных об отpезках сложного тpубопpовода"
at 2 14 14/0 "Укажите: "
at 3 62 15/0 "Z1=  1.50 Z2= -2.00"
at 4 62 15/0 "P1=  0.00 P2=  0.00"
at 5 4 15/0 "Укажите число тpуб в отpезке =? 2"
at 6 4 17/0 " Тpуба - 2 "
at 7 4 15/0 " - длина (м) L=? "
cursor_at 7 21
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
snap
at 8 35 17/0 "Диаметp отpезка тpубы (мм) = 50.0"
answer 50
wait_row 6 'сопpотивление - 2'
wait_row 7 '=\?$'
snap
at 6 4 17/0 " Местное сопpотивление - 2 "
answer 1
# Row 10 is asked again over the first resistance's question and answer, which stay until they
# are typed over.
wait_cursor 10 47
snap
at 10 4 15/0 " - диаметp тpубы ЗА сопpотивлением (мм) =? 50"
type_text 4
wait_row 10 '=\? 40$'
type_text 0
wait_cursor 10 49
keys Enter

wait_row 2 '->\?$'
answer 31
wait_row 6 '^   N = 31$'
snap
for r in 1 2 3 5; do blank $r 1 80; done
at 4 4 6/0 "Невеpно указан номеp отpезка тpубы, пpогpамма остановлена !!!"
at 6 4 6/0 "N = 31 "
expect_end 1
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
