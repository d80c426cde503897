#!/usr/bin/env bash
# segcurve in a real terminal of 80 x 25 with 256 colours (bright white as a bright colour, not as
# bold), as a person uses it: the screen at each question, the echo of the segment data file in
# print zones below the dialogue, the table of 21 points under its title with the values of the
# curve file written, the closing prompt and the screen after the end, scrolled by that prompt's
# Enter, with the shell prompt below; a resize below 80 x 25 and back on the table; the brown stop
# for segment number 31; and Ctrl-C in the pauses of the echo, which leaves the previous curve file
# as it was. The screens are the golden files of tests/golden/screens/segcurve/, which segcurve's
# scripted tests compare with too.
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

# table_row I: screen row I + 1 of the last capture shows the flow rate and the heads of line I of
# the curve file written, to the places shown.
table_row() {
  local r=$(($1 + 1)) text line
  text=$(snap_row $r)
  line=$(tr -d '\r' <"$work/HPOT4.BAS" | sed -n "$(($1 + 3))p")
  awk -v q="${text:8:7}" -v hw="${text:27:7}" -v hp="${text:48:7}" -v hr="${text:69:7}" \
    -v line="$line" 'BEGIN {
      split(line, f, " ")
      bad = (q - f[2]) ^ 2 > 0.0006 ^ 2 || (hw - f[3]) ^ 2 > 0.0051 ^ 2 ||
            (hp - f[4]) ^ 2 > 0.0051 ^ 2 || (hr - f[5]) ^ 2 > 0.0051 ^ 2
      exit bad }' || fail "row $r shows: $text; the file's point is: $line"
}

# ---- run 1: the example segment 4 ----
start_program "$bin"
wait_row 5 '=\?$'
expect_screen segcurve/density
answer 1000
wait_row 6 '=\?$'
expect_screen segcurve/viscosity
answer 0.01
wait_row 7 '=\?$'
expect_screen segcurve/largest-flow
answer 10
wait_row 9 'k=\?$'
expect_screen segcurve/segment-number
answer 4
wait_row 11 '=\?$'
expect_screen segcurve/bundle
answer 1

# The echo of the file from row 12 in print zones of 14 columns, numbers in their print form.
wait_row 16 '100000$'
expect_screen segcurve/echo

# The table, light grey; the title above it is printed last.
wait_row 24 'Enter>\?$'
expect_screen segcurve/table
for i in $(seq 1 21); do table_row "$i"; done
same_bytes HPOT4.BAS "$golden/HPOT4.BAS"

# A terminal made narrower shows the notice; widened again, the table comes back whole.
T resize-window -t s -x 79 -y 25
wait_text '79 × 25'
T resize-window -t s -x 80 -y 25
wait_row 24 'Enter>\?$'
wait_row 1 'тpубы - 4$'
expect_screen segcurve/table

# Enter on row 24 moves the cursor below the window, which scrolls the screen up by one row; the
# shell's prompt follows on the last rows.
keys Enter
expect_end 0
expect_prompt_below 24
expect_screen segcurve/end 1 23
same_bytes HPOT4.BAS "$golden/HPOT4.BAS"
same_bytes trub4.bas "$golden/trub4.bas"
expect_files HPOT4.BAS trub4.bas

# ---- run 2: segment number 31 has no data file ----
clear_pane
start_program "$bin"
dialogue 1000 0.01 10 31 1
wait_row 4 'NNN$'
expect_screen segcurve/stop-31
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
