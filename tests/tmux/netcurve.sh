#!/usr/bin/env bash
# netcurve in a real terminal of 80 x 25, as a person uses it: the dialogue with the node texts
# printed to the right of their questions, the light cyan loading messages each over the one
# before, the running display of the 21 rows of the pipeline's curve in print zones with the
# values of the pipeline curve file written, the closing "Enter" prompt on a cleared screen and the
# shell prompt below it after the end; the collecting type's node texts and the fatal error report
# for a missing third section file; and Ctrl-C in the middle of the running display, which leaves
# the previous pipeline curve file as it was. The screens are the golden files of
# tests/golden/screens/netcurve/, which netcurve's scripted tests compare with too.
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
expect_screen netcurve/count
answer 2
wait_row 6 '\?$'
expect_screen netcurve/type
answer 1
wait_row 7 '=\?'
expect_screen netcurve/za
answer 2
wait_row 8 '=\?'
expect_screen netcurve/zb
answer 7

wait_row 7 'пеpвого'
expect_screen netcurve/first-loaded
wait_row 7 'втоpого'
expect_screen netcurve/second-loaded

wait_row 1 '^ 1 '
wait_row 21 '^ 21 '
expect_screen netcurve/display
for i in $(seq 1 21); do display_row "$i" "$golden/HPTSUM.BAS"; done

# The cleared screen with only the closing prompt; the file is written before it.
wait_row 22 'Enter\?$'
expect_screen netcurve/closing
same_bytes HPTSUM.BAS "$golden/HPTSUM.BAS"
keys Enter
expect_end 0
expect_prompt_below 23
expect_screen netcurve/end 1 22
expect_files HPTSUM.BAS SOED1.BAS SOED2.BAS

# ---- run 2: three sections of a collecting pipeline; the third section's file is missing ----
clear_pane
start_program "$bin"
wait_row 3 '=\?$'
answer 3
wait_row 6 '\?$'
answer 2
wait_row 7 '=\?'
expect_screen netcurve/collecting-za
answer 7
wait_row 8 '=\?'
expect_screen netcurve/collecting-zb
answer 2
# The report goes to the row below the cursor, which stood at the start of row 8.
wait_row 9 '^Error'
expect_end 2
expect_screen netcurve/missing-third 1 9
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
