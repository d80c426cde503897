#!/usr/bin/env python3
"""Reads a tmux pane as a grid of cells and checks what given cells show.

The input is the output of `tmux capture-pane -p -e -N`: the rows of the pane, each a run of
characters with SGR sequences wherever the attributes change. tmux does not repeat the attributes
at the start of a row, so they carry over from the end of the row above. Every cell becomes
(character, foreground, background, blink) in the PC colour numbers the programs use:
0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey, 8 ... 15 their bright
forms; a bright foreground is either a bold one (terminals of 8 colours) or an SGR 90 ... 97 one.
Colours are written F/B as the programs set them: foreground 16 ... 31 is colour F - 16 blinking.

Usage (row and column counted from 1):
  cells.py CAPTURE text ROW COL COLOUR TEXT  the cells from (ROW, COL) read TEXT; the cells of
                                             its non-blank characters are in COLOUR, its blanks
                                             have COLOUR's background (a blank shows no foreground)
  cells.py CAPTURE text ROW COL - TEXT       the same without looking at the colours
  cells.py CAPTURE blank ROW COL1 COL2       columns COL1 ... COL2 of ROW are blanks on black
  cells.py CAPTURE screen GOLDEN FIRST LAST [CURSOR]
                                             rows FIRST ... LAST show what the golden screen file
                                             GOLDEN states (tests/golden/screens/README.md): each
                                             cell's character, the colour of its non-blank
                                             characters, the background of all; with CURSOR
                                             ("ROW,COL" of the terminal's cursor) the cursor too
  cells.py CAPTURE cut ROW COL1 COL2         prints the text of those cells
  cells.py CAPTURE plain                     prints every row as text, trailing blanks dropped
  cells.py CAPTURE dump                      prints every row with its runs of colour
Exit status 0 when the check holds, 1 (with the reason and the cells) when not, 2 for bad use.
"""

import re
import sys

# Terminal colour number (the digit of SGR 3x / 4x) -> PC colour number.
PC_OF_TERMINAL = {0: 0, 1: 4, 2: 2, 3: 6, 4: 1, 5: 5, 6: 3, 7: 7}

SGR = re.compile(r"\x1b\[([0-9;:]*)m")
OTHER_ESCAPE = re.compile(r"\x1b(\[[0-9;?]*[A-Za-z]|\][^\x07]*\x07|[()][0-9A-Za-z])")


class Pen:
    """The attributes in force while a capture is read."""

    def __init__(self):
        self.reset()

    def reset(self):
        self.fg = None  # terminal colour 0 ... 15, None for the default (light grey)
        self.bg = None  # terminal colour 0 ... 7, None for the default (black)
        self.bold = False
        self.blink = False
        self.reverse = False

    def apply(self, params):
        codes = [int(p) if p else 0 for p in re.split(r"[;:]", params)] if params else [0]
        i = 0
        while i < len(codes):
            c = codes[i]
            if c == 0:
                self.reset()
            elif c == 1:
                self.bold = True
            elif c == 22:
                self.bold = False
            elif c in (5, 6):
                self.blink = True
            elif c == 25:
                self.blink = False
            elif c == 7:
                self.reverse = True
            elif c == 27:
                self.reverse = False
            elif 30 <= c <= 37:
                self.fg = c - 30
            elif c == 39:
                self.fg = None
            elif 40 <= c <= 47:
                self.bg = c - 40
            elif c == 49:
                self.bg = None
            elif 90 <= c <= 97:
                self.fg = c - 90 + 8
            elif 100 <= c <= 107:
                self.bg = c - 100
            elif c in (38, 48) and i + 2 < len(codes) and codes[i + 1] == 5:
                n = codes[i + 2]
                if c == 38:
                    self.fg = n if n < 16 else None
                else:
                    self.bg = n % 8 if n < 16 else None
                i += 2
            i += 1

    def cell(self, ch):
        fg_t = 7 if self.fg is None else self.fg
        bg_t = 0 if self.bg is None else self.bg
        if self.reverse:
            fg_t, bg_t = bg_t, fg_t & 7
        fg = PC_OF_TERMINAL[fg_t & 7] + (8 if fg_t >= 8 or self.bold else 0)
        bg = PC_OF_TERMINAL[bg_t & 7]
        return (ch, fg, bg, self.blink)


def read_cells(path):
    """The capture as a list of rows, each a list of (char, fg, bg, blink)."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    if text.endswith("\n"):
        text = text[:-1]
    pen = Pen()
    rows = []
    for line in text.split("\n"):
        row = []
        pos = 0
        while pos < len(line):
            m = SGR.match(line, pos)
            if m:
                pen.apply(m.group(1))
                pos = m.end()
                continue
            m = OTHER_ESCAPE.match(line, pos)
            if m:
                pos = m.end()
                continue
            row.append(pen.cell(line[pos]))
            pos += 1
        rows.append(row)
    return rows


def cell_at(rows, r, c):
    if 1 <= r <= len(rows) and 1 <= c <= len(rows[r - 1]):
        return rows[r - 1][c - 1]
    return (" ", 7, 0, False)  # tmux leaves out what was never written


def colour_name(fg, bg, blink):
    return "%d/%d" % (fg + (16 if blink else 0), bg)


def parse_colour(text):
    m = re.fullmatch(r"(\d+)/(\d+)", text)
    if not m:
        raise ValueError("colour must be F/B, not %r" % text)
    f, b = int(m.group(1)), int(m.group(2))
    return f % 16, b, f >= 16


def row_text(rows, r, c1=1, c2=80):
    return "".join(cell_at(rows, r, c)[0] for c in range(c1, c2 + 1))


def runs_of(rows, r):
    """The row as runs of one colour: 'c4-13 17/0 "Тpуба - 1"'. Blanks on black show no colour:
    they belong to the run around them and do not start or end one."""
    out = []
    run = None  # [first column, last non-blank column, colour]
    for c in range(1, 81):
        ch, fg, bg, blink = cell_at(rows, r, c)
        if ch == " " and bg == 0:
            continue
        key = colour_name(fg, bg, blink)
        if run is not None and run[2] == key:
            run[1] = c
            continue
        if run is not None:
            out.append(run)
        run = [c, c, key]
    if run is not None:
        out.append(run)
    return ["c%d-%d %s %r" % (a, b, k, row_text(rows, r, a, b)) for a, b, k in out]


def dump(rows, only=None):
    for r in range(1, max(len(rows), 25) + 1):
        if only is not None and r not in only:
            continue
        text = row_text(rows, r).rstrip()
        print("%2d|%s" % (r, text))
        for run in runs_of(rows, r):
            print("  |   " + run)


def check_text(rows, r, c, colour, text):
    want = None if colour == "-" else parse_colour(colour)
    got = row_text(rows, r, c, c + len(text) - 1)
    problems = []
    if got != text:
        problems.append("reads %r, not %r" % (got, text))
    elif want is not None:
        for k, ch in enumerate(text):
            _, fg, bg, blink = cell_at(rows, r, c + k)
            if ch == " ":
                if bg != want[1]:
                    problems.append("column %d: a blank on background %d, not %d"
                                    % (c + k, bg, want[1]))
            elif (fg, bg, blink) != want:
                problems.append("column %d %r: colour %s, not %s"
                                % (c + k, ch, colour_name(fg, bg, blink), colour))
            if len(problems) >= 3:
                break
    return problems


# The digit of a colour in a golden screen file: 0 ... f, and g ... v for the blinking 16 ... 31.
DIGITS = "0123456789abcdefghijklmnopqrstuv"


def read_screen_file(path):
    """A golden screen file as (rows of text, foreground lines, background lines, (row, col))."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if len(lines) != 79 or lines[25] != "" or lines[51] != "" or lines[78] != "":
        raise ValueError("%s is not a screen file" % path)
    m = re.fullmatch(r"cursor (\d+) (\d+)", lines[77])
    if not m:
        raise ValueError("%s has no cursor line" % path)
    return lines[0:25], lines[26:51], lines[52:77], (int(m.group(1)), int(m.group(2)))


def check_screen(rows, path, first, last, cursor):
    """What differs between the pane and the golden file in rows first ... last (and the cursor,
    when given): a list of reasons, and the rows they concern."""
    text, fore, back, (cursor_row, cursor_col) = read_screen_file(path)
    problems = []
    bad_rows = set()
    for r in range(first, last + 1):
        want = text[r - 1].ljust(80)
        got = row_text(rows, r)
        if got != want:
            problems.append("row %d reads %r, not %r" % (r, got.rstrip(" "), want.rstrip(" ")))
            bad_rows.add(r)
            continue
        wrong = []
        for c in range(1, 81):
            ch, fg, bg, blink = cell_at(rows, r, c)
            f = DIGITS.index(fore[r - 1][c - 1])
            b = int(back[r - 1][c - 1], 16)
            if ch == " ":
                if bg != b:
                    wrong.append("column %d: a blank on background %d, not %d" % (c, bg, b))
            elif (fg, bg, blink) != (f % 16, b, f >= 16):
                wrong.append("column %d %r: colour %s, not %d/%d"
                             % (c, ch, colour_name(fg, bg, blink), f, b))
        if wrong:
            problems.append("row %d: %s" % (r, "; ".join(wrong[:3])))
            bad_rows.add(r)
    if cursor is not None:
        # The terminal's cursor cannot stand beyond column 80 (the screen's can, for a moment).
        want_cursor = "%d,%d" % (cursor_row, min(cursor_col, 80))
        if cursor != want_cursor:
            problems.append("the cursor at row,column %s, not %s" % (cursor, want_cursor))
    return problems, bad_rows


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    rows = read_cells(argv[1])
    what, args = argv[2], argv[3:]
    try:
        if what == "dump" and not args:
            dump(rows)
            return 0
        if what == "plain" and not args:
            for r in range(1, max(len(rows), 25) + 1):
                print(row_text(rows, r).rstrip())
            return 0
        if what == "cut" and len(args) == 3:
            print(row_text(rows, int(args[0]), int(args[1]), int(args[2])))
            return 0
        if what == "text" and len(args) == 4:
            r, c = int(args[0]), int(args[1])
            problems = check_text(rows, r, c, args[2], args[3])
            where = "row %d from column %d" % (r, c)
        elif what == "screen" and len(args) in (3, 4):
            first, last = int(args[1]), int(args[2])
            problems, bad_rows = check_screen(rows, args[0], first, last,
                                              args[3] if len(args) == 4 else None)
            if not problems:
                return 0
            print("the pane differs from %s (rows %d ... %d):" % (args[0], first, last))
            for p in problems:
                print("  " + p)
            dump(rows, only=bad_rows)
            return 1
        elif what == "blank" and len(args) == 3:
            r, c1, c2 = int(args[0]), int(args[1]), int(args[2])
            problems = check_text(rows, r, c1, "7/0", " " * (c2 - c1 + 1))
            where = "row %d, columns %d ... %d (blank)" % (r, c1, c2)
        else:
            print(__doc__, file=sys.stderr)
            return 2
    except ValueError as e:
        print("cells.py: %s" % e, file=sys.stderr)
        return 2
    if not problems:
        return 0
    print("%s: %s" % (where, "; ".join(problems)))
    dump(rows, only={r})
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
