#!/usr/bin/env python3
"""The duty point's report opened in a real headless browser (Debian's chromium).

Runs the real pipeline on the village example with --csv and --report, then:
  - the page is one file: no element or style of it refers to anything outside (no src, href,
    url(), @import, <link>, <script>, <iframe>, <object> or <embed>);
  - the page's text as the browser builds it (--dump-dom) holds every table: each table of the
    CSV files, cell for cell, stands in the page's table of the same id (one without rows, as
    the findings where there are none, is said in words instead);
  - a screenshot shows the chart drawn: pixels of the pipeline curve's colour (#0080a0) and of the
    pump's (#d08000), read from the PNG with the standard library's zlib.

Usage: report_browser_test.py PIPELINE_BINARY EXAMPLES_DIR
Exit status 0 when every check holds, 1 when one fails, 77 (skipped) without chromium.
"""

import csv
import html.parser
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

# Enough of the curve's and the pump's colour to be a drawn line (3 user units wide, hundreds of
# pixels long), not a legend's swatch alone (26 x 3).
LEAST_PIXELS = 400


def decode_png(data):
    """Width, height and the rows of (r, g, b) of an 8-bit RGB or RGBA PNG without interlace."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG file"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, f"PNG type {colour}/{depth}"
    n = 4 if colour == 6 else 3
    stride, raw, at = width * n, zlib.decompress(idat), 0
    previous, rows = bytearray(width * n), []
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - n] if i >= n else 0
            b, c = previous[i], previous[i - n] if i >= n else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append([tuple(line[x * n:x * n + 3]) for x in range(width)])
        previous = line
    return width, height, rows


class Tables(html.parser.HTMLParser):
    """The cells of every <table id=...> of a page, row by row (header row first)."""

    def __init__(self):
        super().__init__()
        self.tables, self.table, self.cell = {}, None, None

    def handle_starttag(self, tag, attrs):
        if tag == "table":
            self.table = dict(attrs).get("id")
            self.tables[self.table] = []
        elif tag == "tr" and self.table:
            self.tables[self.table].append([])
        elif tag in ("td", "th") and self.table:
            self.cell = ""

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self.cell is not None:
            self.tables[self.table][-1].append(self.cell)
            self.cell = None
        elif tag == "table":
            self.table = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


def chromium(browser, work, *args):
    profile = tempfile.mkdtemp(dir=work)  # a new, empty profile each time
    command = [browser, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               f"--user-data-dir={profile}"]
    if os.geteuid() == 0:
        command.append("--no-sandbox")
    return subprocess.run(command + list(args), capture_output=True, timeout=300, check=True)


def main():
    pipeline, examples = sys.argv[1], sys.argv[2]
    browser = shutil.which("chromium") or shutil.which("chromium-browser")
    if browser is None:
        print("report_browser_test: chromium is not installed; skipped")
        return 77
    failures = []
    with tempfile.TemporaryDirectory() as work:
        page = os.path.join(work, "village.html")
        subprocess.run([pipeline, "--quiet", "--out", os.path.join(work, "calc"), "--csv",
                        os.path.join(work, "tables"), "--report", page,
                        os.path.join(examples, "village.toml")], check=True)
        text = open(page, encoding="utf-8").read()

        for pattern in (r"\b(src|href|srcset|action|data)\s*=", r"url\s*\(", r"@import",
                        r"<(link|script|iframe|object|embed|img)\b", r"https?:"):
            if re.search(pattern, text, re.IGNORECASE):
                failures.append(f"the page refers outside itself: {pattern}")

        dom = chromium(browser, work, "--dump-dom", "file://" + page).stdout.decode("utf-8")
        parser = Tables()
        parser.feed(dom)
        folder = os.path.join(work, "tables")
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name), encoding="utf-8-sig", newline="") as f:
                rows = list(csv.reader(f))
            shown = parser.tables.get(name[:-len(".csv")])
            if len(rows) == 1 and shown is None:
                continue  # a table without rows: the page says so in words (no finding)
            if shown != rows:
                failures.append(f"{name}: the page's table differs: {shown!r:.200} ... "
                                f"against {rows!r:.200}")
        if len(parser.tables) < 10:
            failures.append(f"only {len(parser.tables)} tables in the page")

        shot = os.path.join(work, "shot.png")
        chromium(browser, work, f"--screenshot={shot}", "--window-size=1000,1200",
                 "--hide-scrollbars", "file://" + page)
        _, _, pixels = decode_png(open(shot, "rb").read())
        for name, colour in (("the pipeline's curve", (0x00, 0x80, 0xA0)),
                             ("the pump", (0xD0, 0x80, 0x00))):
            count = sum(1 for row in pixels for p in row
                        if all(abs(p[k] - colour[k]) <= 24 for k in range(3)))
            print(f"report_browser_test: {name}: {count} pixels of #{bytes(colour).hex()}")
            if count < LEAST_PIXELS:
                failures.append(f"{name} is not drawn: {count} pixels of its colour")
    for f in failures:
        print("report_browser_test: " + f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
