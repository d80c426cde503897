#!/usr/bin/env bash
# curveplot in a real terminal of 80 x 25, as a person uses it: the list of the curve files with
# their titles, the pump read from its point file, the chart filling the screen in half-blocks and
# colours (row 25 written to its last column), the operating point marked, the cursor moved along
# the pipeline's rows by the arrow keys with the status row following it and the terminal's
# cursor on the point; Esc leaves the chart, the closing screen names the picture written.
# Usage: curveplot.sh CURVEPLOT_BINARY GOLDEN_FOLDER (holding HPOT4.BAS, HPTSUM.BAS) PUMP_FILE
set -u
# shellcheck source=tests/tmux/lib.sh
source "$(dirname "$0")/lib.sh" || exit 1
bin=$(readlink -f "$1")
golden=$(readlink -f "$2")
pump=$(readlink -f "$3")
tmux_setup curveplot
cp "$golden/HPOT4.BAS" "$golden/HPTSUM.BAS" "$pump" "$work/"

start_program "$bin"
wait_row 21 '->\?$'
snap
at 1 4 7/0 "ПРОГРАММА ПОСТРОЕНИЯ ГРАФИКОВ ХАРАКТЕРИСТИК"
at 4 4 7/0 " 1  HPOT4.BAS   Данные по отpезку тpубопpовода N = 4"
at 5 4 7/0 " 2  HPTSUM.BAS  Это кривая потребного напора сложного тpубопровода"
at 20 4 4/0 "Первая из кривых - основная"
cursor_at 21 52
answer 2
wait_row 4 'насоса ->\?'
answer 2
wait_row 5 'насоса ->\?'
answer pump.txt
wait_row 4 'Вид кривой насоса ->\?'
answer 1
wait_row 3 '=\?'
answer 1

# The chart with the cursor on row 1: Q 0 in column 8, Hpotr 25.1937 at half-row
# round(25.1937 / 70 * 37) = 13, the upper half of row 14.
wait_row 25 '^Точка 1:'
snap
at 1 1 7/0 "H, м"
at 1 8 11/0 "█ HPTSUM.BAS"
at 2 1 7/0 "    70┤"
at 2 8 14/0 "▀▀▀▀▀▀▄▄▄▄▄▄▄▄▄▄▄▄"
at 7 61 15/0 "■"
at 21 7 7/0 "└┴──"
at 22 1 7/0 "Q,л/с  0           2"
at 23 1 14/0 "Насос: по 5 точкам"
at 24 1 15/0 "■ Рабочая точка: Q = 8.811 л/с, H = 49.51 м"
at 25 1 7/0 "Точка 1: Q=0.0000 Hw=0.0000 Hпотр=25.1937 Hрасп=35.9684"
at 25 70 7/0 "Esc - выход"
at 14 8 11/7 "▀"
cursor_at 14 8

# Ten rows on: row 11 (5 l/s, 33.6005 m) in column 8 + 30, half-row 18, row 11.
for _ in 1 2 3 4 5 6 7 8 9 10; do keys Right; done
wait_row 25 '^Точка 11:'
snap
at 25 1 7/0 "Точка 11: Q=5.0000 Hw=0.0000 Hпотр=33.6005 Hрасп=27.5616"
at 14 8 11/0 "▀"
cursor_at 11 38
# Up five rows on, Down twice five back, Left one: row 5 (2 l/s, 27.0442 m) in column 8 + 12,
# half-row round(14.30) = 14, the lower half of row 13.
keys Up
wait_row 25 '^Точка 16:'
keys Down
keys Down
wait_row 25 '^Точка 6:'
keys Left
wait_row 25 '^Точка 5:'
snap
at 25 1 7/0 "Точка 5: Q=2.0000 Hw=0.0000 Hпотр=27.0442 Hрасп=34.1178"
cursor_at 13 20

keys Escape
expect_end 0
expect_prompt_below 5
snap
at 2 4 7/0 "Рисунок графика записан в файл HPTSUM.SVG"
at 4 4 7/0 "Рабочая точка: Q = 8.811 л/с, H = 49.51 м"
expect_files HPOT4.BAS HPTSUM.BAS HPTSUM.SVG pump.txt
grep -q 'Рабочая точка: Q = 8.811 л/с, H = 49.51 м' "$work/HPTSUM.SVG" || fail "the picture lacks the point"

echo "curveplot in tmux: list, pump file, chart in colours, cursor keys and the picture as expected"
