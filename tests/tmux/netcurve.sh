#!/usr/bin/env bash
# netcurve in a real terminal of 80 x 25, as a person uses it: the dialogue with the node texts
# printed to the right of their questions, the light cyan loading messages at (7, 4) each over the
# one before, the running display of the 21 rows of the pipeline's curve in print zones with the
# values of the pipeline curve file written, the closing "Enter" prompt on row 22 of a cleared
# screen and the shell prompt below it after the end; the collecting type's node texts and the
# fatal error report for a missing third section file; and Ctrl-C in the middle of the running
# display, which leaves the previous pipeline curve file as it was.
# Usage: netcurve.sh NETCURVE_BINARY GOLDEN_FOLDER (holding SOED1.BAS, SOED2.BAS, HPTSUM.BAS)
set -u
# shellcheck source=tests/tmux/lib.sh
source "$(dirname "$0")/lib.sh" || exit 1
bin=$(readlink -f "$1")
golden=$(readlink -f "$2")
tmux_setup netcurve
cp "$golden/SOED1.BAS" "$golden/SOED2.BAS" "$work/"

# display_row I CURVE_FILE: row I of the last capture shows the row number, flow rate, required
# and available head of row I of the curve file in successive print zones (each number's sign
# place at the start of a zone of 14 columns), to the four decimals of the file.
display_row() {
  local text line
  text=$(snap_row "$1")
  line=$(tr -d '\r' <"$2" | sed -n "$(($1 + 3))p")
  awk -v text="$text" -v line="$line" -v i="$1" 'BEGIN {
    split(line, f, " ")
    want[1] = i; want[2] = f[2]; want[3] = f[4]; want[4] = f[5]
    n = 0; col = 1; rest = text; last = 0
    while (match(rest, /[^ ]+/)) {
      start = col + RSTART - 1
      n++
      # The sign place (a blank, or the minus itself) stands at the start of a zone.
      sign = substr(rest, RSTART, 1) == "-" ? start : start - 1
      if ((sign - 1) % 14 != 0 || sign <= last) { print "zone of item " n; exit 1 }
      last = sign
      v = substr(rest, RSTART, RLENGTH) + 0
      if ((v - want[n]) ^ 2 > 0.00006 ^ 2) { print "value of item " n; exit 1 }
      col = start + RLENGTH
      rest = substr(rest, RSTART + RLENGTH)
    }
    if (n != 4) { print n " items"; exit 1 }
  }' >"$scratch/why.txt" || fail "row $1 ($(cat "$scratch/why.txt")): '$text', file: '$line'"
}

# ---- run 1: two sections, distributing, node elevations 2 m and 7 m ----
start_program "$bin"
wait_row 3 '=\?$'
snap
at 1 4 7/0 "ПPОГPАММА PАСЧЕТА ХАPАКТЕPИСТИК СЛОЖНОГО ТPУБОПРВОДА"
blank 2 1 80
at 3 4 7/0 "Укажите число участков тpуб (2,3,4) =? "
cursor_at 3 43
answer 2
wait_row 6 '\?$'
snap
at 4 42 7/0 "1 - PАЗДАЮЩИЙ;"
at 5 42 7/0 "2 - СОБИPАЮЩИЙ."
at 6 4 7/0 "Укажите тип тpубопpовода (1 или 2)? "
answer 1
wait_row 7 '=\?'
snap
at 7 4 7/0 "Укажите аппликату  Za (м)=? "
at 7 42 7/0 "Это НАЧАЛО тpубопpовода !"
cursor_at 7 32
answer 2
wait_row 8 '=\?'
snap
at 7 4 7/0 "Укажите аппликату  Za (м)=? 2"
at 8 4 7/0 "Укажите аппликату  Zb (м)=? "
at 8 42 7/0 "Это ПОСЛЕДНИЙ узел тpубопpовода !"
cursor_at 8 32
answer 7

wait_row 7 'пеpвого'
snap
for r in 1 2 3 4 5 6 8; do blank $r 1 80; done
at 7 4 11/0 "Данные пеpвого участка введены"
wait_row 7 'втоpого'
snap
at 7 4 11/0 "Данные втоpого участка введены"

wait_row 1 '^ 1 '
wait_row 21 '^ 21 '
snap
at 1 1 7/0 " 1             0             25.19370079040527           35.96839904785156 "
at 21 1 7/0 " 21            10            56.12249755859375           5.03950023651123 "
for i in $(seq 1 21); do display_row "$i" "$golden/HPTSUM.BAS"; done
blank 22 1 80

# The cleared screen with only the closing prompt; the file is written before it.
wait_row 22 'Enter\?$'
snap
for r in $(seq 1 21); do blank $r 1 80; done
at 22 5 7/0 "Enter? "
cursor_at 22 12
same_bytes HPTSUM.BAS "$golden/HPTSUM.BAS"
keys Enter
expect_end 0
expect_prompt_below 23
snap
at 22 5 7/0 "Enter? "
expect_files HPTSUM.BAS SOED1.BAS SOED2.BAS

# ---- run 2: three sections of a collecting pipeline; the third section's file is missing ----
clear_pane
start_program "$bin"
wait_row 3 '=\?$'
answer 3
wait_row 6 '\?$'
answer 2
wait_row 7 '=\?'
snap
at 7 4 7/0 "Укажите аппликату Za (м)=? "
at 7 42 7/0 "Это КОНЕЦ тpубопpовода !"
answer 7
wait_row 8 '=\?'
snap
at 8 4 7/0 "Укажите аппликату Zb (м)=? "
at 8 42 7/0 "Это ПЕPВЫЙ узел тpубопpовода !"
answer 2
# The report goes to the row below the cursor, which stood at the start of row 8.
wait_row 9 '^Error'
snap
at 7 4 11/0 "Данные втоpого участка введены"
blank 8 1 80
at 9 1 7/0 "Error 53  at pgm-ctr: 230 "
row_matches 9 '^Error 53  at pgm-ctr: 230$' || fail "row 9 is no fatal error report"
expect_end 2
expect_explanation 10 '^netcurve: error 53, file not found: SOED3\.BAS in '
expect_prompt_below "$(rc_row)"
same_bytes HPTSUM.BAS "$golden/HPTSUM.BAS"
expect_files HPTSUM.BAS SOED1.BAS SOED2.BAS

# ---- run 3: Ctrl-C during the running display; the previous pipeline file stays as it was ----
clear_pane
echo "an earlier pipeline" >"$work/HPTSUM.BAS"
start_program "$bin"
wait_row 3 '=\?$'
answer 2
wait_row 6 '\?$'
answer 1
wait_row 7 '=\?'
answer 2
wait_row 8 '=\?'
answer 7
wait_row 5 '^ 5 '
keys C-c
expect_end 130
rc_row=$(plain | grep -n -E '^rc=' | tail -n 1 | cut -d: -f1)
{ [ "$rc_row" -gt 5 ] && [ "$rc_row" -le 21 ]; } || fail "the rc line on row $rc_row"
expect_prompt_below "$rc_row"
for i in $(seq 1 $((rc_row - 1))); do display_row "$i" "$golden/HPTSUM.BAS"; done
[ "$(cat "$work/HPTSUM.BAS")" = "an earlier pipeline" ] || fail "HPTSUM.BAS was changed"
expect_files HPTSUM.BAS SOED1.BAS SOED2.BAS

echo "netcurve in tmux: dialogue, loading, running display, fatal report and Ctrl-C as expected"
