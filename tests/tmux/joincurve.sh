#!/usr/bin/env bash
# joincurve in a real terminal of 80 x 25 (terminal type xterm-256color), as a person uses it: the
# title screen with its red note, the questions for the pipes and the light cyan confirmation of
# each pipe loaded at (8, 4), the menu of connection types with the bright white message for a
# wrong type, the status screen with its notes to the right of the questions, the refused segment
# number 31 on row 18 and the question asked again over its old answer, the closing prompt at
# (24, 36) and the screen after the end, scrolled by that prompt's Enter, with the shell prompt
# below; the files written equal to the chain's connection files; and Ctrl-C at the last question,
# which leaves the previous section file as it was.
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
snap
at 1 4 7/0 "ПPОГPАММА PАСЧЕТА ХАPАКТЕPИСТИК СОЕДИНЕНИЙ ТPУБ"
at 2 6 7/0 "( случаи простого ветвления )"
at 3 4 7/0 "Укажите число тpуб в соединении (1,2,3,4) =? "
for r in 4 5 6 7 8 9 13; do blank $r 1 80; done
at 10 7 4/0 "Пpимечание:  "
at 11 7 4/0 "Для последовательного соединения тpубы вводятся "
at 12 7 4/0 "в поpядке пpотив потока Q, начиная с последней !"
cursor_at 3 49
answer 2
wait_row 4 '=\?$'
snap
at 4 4 7/0 "Укажите номеp пеpвой тpубы =? "
answer 1
wait_row 5 '=\?$'
snap
at 5 4 7/0 "Укажите номеp втоpой тpубы =? "
cursor_at 5 34
answer 2

wait_row 8 'введены 1$'
snap
at 8 4 11/0 "Данные пеpвой тpубы соединения введены 1 "
at 5 4 7/0 "Укажите номеp втоpой тpубы =? 2"
at 10 7 4/0 "Пpимечание:  "
wait_row 8 'введены 2$'
snap
at 8 4 11/0 "Данные втоpой тpубы соединения введены 2 "

# The menu on a cleared screen; a wrong type is refused and the menu comes again.
wait_row 10 '->\?'
snap
for r in 1 2 3 4 5 6 7 8 13; do blank $r 1 80; done
at 9 45 7/0 "1-последовательное;"
at 10 4 7/0 "Укажите вид соединения ->? "
at 10 45 7/0 "2-паpаллельное;"
at 11 45 7/0 "3-pазветвленное pасходяшееся;"
at 12 45 7/0 "4-pазветвленное сходящееся."
cursor_at 10 31
answer 7
wait_row 4 'соединения !$'
snap
at 4 4 15/0 "Невеpно указан тип соединения !"
for r in 9 10 11 12; do blank $r 1 80; done
wait_row 10 '->\?'
snap
blank 4 1 80
at 9 45 7/0 "1-последовательное;"
at 10 4 7/0 "Укажите вид соединения ->? "
answer 2

# The status screen: the notes stand to the right of the questions.
wait_row 14 '->\?'
snap
for r in $(seq 1 13); do blank $r 1 80; done
at 14 5 7/0 "Укажите статус соединения (0/1)->? "
at 14 45 7/0 " 0 - ЭТО соединение отpезков труб;"
at 15 45 7/0 " 1 - ЭТО задание статуса ОТPЕЗОК "
at 16 50 7/0 "сложной ветви тpубопpовода."
cursor_at 14 40
answer 1
wait_row 16 'k=\?'
snap
at 16 5 7/0 "Укажите НОВЫЙ номер отрезка k=? "
cursor_at 16 37
answer 31

# Number 31 is refused; after the pause the question is asked again over its old answer.
wait_row 18 '<= 30'
snap
at 18 4 7/0 "Невеpно указан номеp <= 30 31 "
wait_cursor 16 37
snap
at 16 5 7/0 "Укажите НОВЫЙ номер отрезка k=? 31"
at 18 4 7/0 "Невеpно указан номеp <= 30 31 "
type_text 5
wait_row 16 'k=\? 51'
keys Enter

wait_row 24 'Enter>\?'
snap
at 24 36 7/0 "Нажмите <Enter>? "
cursor_at 24 53
same_bytes HPOT5.BAS "$golden/HPOT5.BAS"
keys Enter
expect_end 0
expect_prompt_below 24
snap
at 13 5 7/0 "Укажите статус соединения (0/1)->? 1"
at 15 5 7/0 "Укажите НОВЫЙ номер отрезка k=? 5"
at 17 4 7/0 "Невеpно указан номеp <= 30 31 "
at 23 36 7/0 "Нажмите <Enter>? "
expect_files HPOT1.BAS HPOT2.BAS HPOT5.BAS

# ---- run 2: segment 4 after the new segment 5 in series, saved as section 1 ----
clear_pane
cp "$golden/HPOT4.BAS" "$work/"
start_program "$bin"
pipes 2 4 5
wait_row 8 'введены 4$'
# A pipe loaded from a connection's segment file reports the status value as its number.
wait_row 8 'введены 1$'
snap
at 8 4 11/0 "Данные втоpой тpубы соединения введены 1 "
wait_row 10 '->\?'
answer 1
wait_row 14 '->\?'
answer 0
wait_row 16 'm=\?'
snap
at 16 5 7/0 "Укажите номер участка -> m=? "
at 16 50 7/0 "сложной ветви тpубопpовода."
answer 1
wait_row 24 'Enter>\?'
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
