#!/usr/bin/env bash
# The real terminal as a person meets it, through tmux, in a few seconds: segdata's first screen
# drawn in its colours at its positions, the editing keys of the input line, the notice of a
# terminal smaller than 80 x 25 and the redraw after it grows back, and Ctrl-C ending the program
# with status 130, its screen left in the terminal with the shell prompt below, the terminal's
# settings as they were and no file written. The full runs of the four programs are in tmux/.
# Usage: tmux_smoke.sh SEGDATA_BINARY
set -u
# shellcheck source=tests/tmux/lib.sh
source "$(dirname "$0")/tmux/lib.sh" || exit 1
bin=$(readlink -f "$1")
tmux_setup smoke

start_program "$bin"
wait_row 3 'Z1=\?$'
snap
at 1 4 15/0 "Пpогpамма подготовки данных об отpезках сложного тpубопpовода"
at 2 14 14/0 "Укажите: "
at 3 4 15/0 "Аппликата начала отpезка (м.) Z1=? "
cursor_at 3 39

type_text 12
keys BSpace
type_text 3
wait_row 3 'Z1=\? 13$'
keys Left C-h
type_text "Д"
wait_row 3 'Z1=\? Д$'
keys Escape
wait_row 3 'Z1=\?$'

T resize-window -t s -x 60 -y 20
wait_text '80 × 25'
T resize-window -t s -x 80 -y 25
wait_row 3 'Z1=\?$'
wait_row 1 'Пpогpамма'
snap
at 1 4 15/0 "Пpогpамма подготовки данных об отpезках сложного тpубопpовода"
at 2 14 14/0 "Укажите: "

type_text 7
wait_row 3 'Z1=\? 7$'
keys C-c
expect_end 130
expect_prompt_below 4
snap
at 3 4 15/0 "Аппликата начала отpезка (м.) Z1=? 7"
expect_files
echo "tmux smoke: terminal screen, keys, resize and Ctrl-C as expected"
