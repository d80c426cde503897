#!/usr/bin/env bash
# segcurve in a real terminal of 80 x 25 with 256 colours (bright white as a bright colour, not as
# bold), as a person uses it: the dialogue rows in bright white, the echo of the segment data file
# in print zones below it, the table of 21 points on rows 2 ... 22 under the title on row 1, each
# row's labels at columns 1, 20, 39 and 60 and its values those of the curve file written, the
# closing prompt at (24, 55) and the screen after the end, scrolled by that prompt's Enter, with the
# shell prompt below; a resize below 80 x 25 and back on the table; the brown stop for segment
# number 31; and Ctrl-C in the pauses of the echo, which leaves the previous curve file as it was.
# Usage: segcurve.sh SEGCURVE_BINARY GOLDEN_FOLDER (holding trub4.bas and its HPOT4.BAS)
set -u
# shellcheck source=tests/tmux/lib.sh
source "$(dirname "$0")/lib.sh" || exit 1
bin=$(readlink -f "$1")
golden=$(readlink -f "$2")
TMUX_TERM=tmux-256color tmux_setup segcurve
cp "$golden/trub4.bas" "$work/"

# dialogue ANSWER...: answers the five questions, each once it is asked (the fifth, the bundle
# count, is left unanswered when only four answers are given).
dialogue() {
  wait_row 5 '=\?$'
  answer "$1"
  wait_row 6 '=\?$'
  answer "$2"
  wait_row 7 '=\?$'
  answer "$3"
  wait_row 9 'k=\?$'
  answer "$4"
  wait_row 11 '=\?$'
  [ $# -ge 5 ] && answer "$5"
}

# table_row I: screen row I + 1 shows point I in light grey with its labels at their columns, the
# flow rate of the point and the heads of line I of the curve file written, to the places shown.
table_row() {
  local r=$(($1 + 1)) text line
  text=$(snap_row $r)
  at $r 1 7/0 "$text"
  [ "${text:0:8}|${text:19:8}|${text:38:10}|${text:59:10}" = \
    "Q (л/c)=|Hw (м) =|Hпотр (м)=|Hpасп (m)=" ] ||
    fail "row $r: labels not at columns 1, 20, 39 and 60: $text"
  [ "${text:8:7}" = "$(printf '%7.3f' "$(awk -v i="$1" 'BEGIN { print (i - 1) * 0.5 }')")" ] ||
    fail "row $r: flow rate '${text:8:7}'"
  line=$(tr -d '\r' <"$work/HPOT4.BAS" | sed -n "$(($1 + 3))p")
  awk -v q="${text:8:7}" -v hw="${text:27:7}" -v hp="${text:48:7}" -v hr="${text:69:7}" \
    -v line="$line" 'BEGIN {
      split(line, f, " ")
      bad = (q - f[2]) ^ 2 > 0.0006 ^ 2 || (hw - f[3]) ^ 2 > 0.0051 ^ 2 ||
            (hp - f[4]) ^ 2 > 0.0051 ^ 2 || (hr - f[5]) ^ 2 > 0.0051 ^ 2
      exit bad }' || fail "row $r shows: $text; the file's point is: $line"
  [ ${#text} -eq 76 ] || fail "row $r: ${#text} columns, not 76: $text"
}

# ---- run 1: the example segment 4 ----
start_program "$bin"
wait_row 5 '=\?$'
snap
at 1 4 15/0 "ПPОГPАММА PАСЧЕТА ХАPАКТЕPИСТИК ОТPЕЗКА СЛОЖНОГО ТPУБОПPОВОДА"
blank 2 1 80
blank 3 1 80
at 4 4 15/0 "Укажите:"
at 5 4 15/0 " - плотность жидкости (кг/м куб) =? "
cursor_at 5 40
answer 1000
wait_row 6 '=\?$'
snap
at 6 4 15/0 " - коэфф-т кинемат-й вязкости (Ст) =? "
answer 0.01
wait_row 7 '=\?$'
snap
at 7 4 15/0 " - максимальный pасход в тpубе (л/сек)=? "
answer 10
wait_row 9 'k=\?$'
snap
blank 8 1 80
at 9 5 15/0 "Укажите номеp отpезка тpубопpовода  k=? "
answer 4
wait_row 11 '=\?$'
snap
at 11 5 15/0 "Укажите число тpуб в пучке =? "
answer 1

# The echo of the file from row 12 in print zones of 14 columns, numbers in their print form.
wait_row 16 '100000$'
snap
at 12 1 15/0 "Данные по отpезку тpубопpовода N =         4 "
at 13 1 15/0 " 1             1             1 "
at 14 1 15/0 " 1000          .1000000014901161           9.999999747378752E-005 "
at 15 1 15/0 " 2             .1000000014901161 "
at 16 1 15/0 " 0             10            500000        100000 "

# The table, light grey; the title above it is printed last.
wait_row 24 'Enter>\?$'
snap
at 1 2 7/0 "РЕЗУЛЬТАТЫ РАСЧЕТА ПОТРЕБНОГО НАПОРА тpубы - 4 "
at 2 1 7/0 "Q (л/c)=  0.000    Hw (м) =   0.00    Hпотр (м)=  20.19    Hpасп (m)=  40.97"
at 3 1 7/0 "Q (л/c)=  0.500    Hw (м) =   0.07    Hпотр (м)=  20.27    Hpасп (m)=  40.89"
at 12 1 7/0 "Q (л/c)=  5.000    Hw (м) =   4.89    Hпотр (м)=  25.08    Hpасп (m)=  36.08"
at 22 1 7/0 "Q (л/c)= 10.000    Hw (м) =  18.15    Hпотр (м)=  38.35    Hpасп (m)=  22.82"
for i in $(seq 1 21); do table_row "$i"; done
blank 23 1 80
blank 24 1 54
at 24 55 7/0 "Нажмите <Enter>? "
cursor_at 24 72
same_bytes HPOT4.BAS "$golden/HPOT4.BAS"

# A terminal made narrower shows the notice; widened again, the table comes back whole.
T resize-window -t s -x 79 -y 25
wait_text '79 × 25'
T resize-window -t s -x 80 -y 25
wait_row 24 'Enter>\?$'
wait_row 1 'тpубы - 4$'
snap
at 1 2 7/0 "РЕЗУЛЬТАТЫ РАСЧЕТА ПОТРЕБНОГО НАПОРА тpубы - 4 "
for i in 1 11 21; do table_row "$i"; done
at 24 55 7/0 "Нажмите <Enter>? "
cursor_at 24 72

# Enter on row 24 moves the cursor below the window, which scrolls the screen up by one row; the
# shell's prompt follows on the last rows.
keys Enter
expect_end 0
expect_prompt_below 24
snap
at 1 1 7/0 "Q (л/c)=  0.000    Hw (м) =   0.00    Hпотр (м)=  20.19    Hpасп (m)=  40.97"
at 21 1 7/0 "Q (л/c)= 10.000    Hw (м) =  18.15    Hпотр (м)=  38.35    Hpасп (m)=  22.82"
blank 22 1 80
at 23 55 7/0 "Нажмите <Enter>? "
same_bytes HPOT4.BAS "$golden/HPOT4.BAS"
same_bytes trub4.bas "$golden/trub4.bas"
expect_files HPOT4.BAS trub4.bas

# ---- run 2: segment number 31 has no data file ----
clear_pane
start_program "$bin"
dialogue 1000 0.01 10 31 1
wait_row 4 'NNN$'
snap
for r in 1 2 3 5 6 7 8 9 10 11; do blank $r 1 80; done
at 4 4 6/0 "Данные по отpезку  N - 31 отсутсвуют - NNN"
expect_end 1
expect_explanation 5 '^segcurve: stop: the segment number 31 is outside 1 \.\.\. 30'
expect_prompt_below "$(rc_row)"
expect_files HPOT4.BAS trub4.bas

# ---- run 3: Ctrl-C during the echo's pauses; the previous curve file stays as it was ----
# (From the pipe's line to the writing of the file there are 1.35 s of pauses at least.)
clear_pane
echo "an earlier curve" >"$work/HPOT4.BAS"
start_program "$bin"
dialogue 1000 0.01 10 4 1
wait_row 14 'E-005$'
keys C-c
expect_end 130
rc_row=$(plain | grep -n -E '^rc=' | tail -n 1 | cut -d: -f1)
{ [ "$rc_row" -ge 15 ] && [ "$rc_row" -le 17 ]; } || fail "the rc line on row $rc_row"
expect_prompt_below "$rc_row"
at 14 1 15/0 " 1000          .1000000014901161           9.999999747378752E-005 "
[ "$(cat "$work/HPOT4.BAS")" = "an earlier curve" ] || fail "HPOT4.BAS was changed"
expect_files HPOT4.BAS trub4.bas

echo "segcurve in tmux: dialogue, echo, table, resize, stop and Ctrl-C as expected"
