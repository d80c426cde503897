#!/usr/bin/env python3
"""The picture of curveplot drawn by a real SVG renderer.

Runs the real curveplot in its script mode on the chain's pipeline curve with the sample pump,
renders the SVG to PNG with rsvg-convert (Debian's librsvg2-bin) and reads the pixels back with a
PNG decoder of the standard library's zlib. The chart spans Q 0 ... 12 l/s and H 0 ... 70 m, so
that a point (Q, H) stands at x = 70 + Q / 12 * 690, y = 440 - H / 70 * 400 (one pixel a unit):

  HPTSUM.BAS row 7   (3, 28.6672)     at (242.5, 276.19)  the first curve's colour #0080a0
  HPTSUM.BAS row 11  (5, 33.6005)     at (357.5, 248.00)
  HPTSUM.BAS row 21  (10, 56.1225)    at (645.0, 119.30)
  the pump at 1 l/s  (1, 69), halfway from (0, 70) to (4, 66), at (127.5, 45.71)  #d08000
  the operating point (8.8111, 49.5114), worked by hand in curveplot/examples/pump.txt,
                                       at (576.64, 157.08): the black marker of radius 6

The same with the options of the picture:

  --title of the widest letters, too long for its three lines: the title's dark pixels stand
      within the page's margins of 20 px (the estimate of its width holds in the real type) and
      reach past a third of the page on each side; the plot moved down by 78 px, the marker with it
  --required-only: along the available head's dashed line (Q 6 ... 9.5 l/s, between rows 13 and
      20) the curve's colour shows in the picture of both heads and nowhere in this one; the
      operating point's marker where it was

Usage: svg_render_test.py CURVEPLOT_BINARY GOLDEN_CHAIN_DIR EXAMPLES_DIR
Exit status 0 when every check holds, 1 when one fails, 77 (skipped) without rsvg-convert.
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib


def decode_png(data):
    """The PNG's width, height and rows of (r, g, b) pixels (8-bit RGB or RGBA, no interlace)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos = 8
    idat = b""
    width = height = depth = colour = interlace = None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError(f"unsupported PNG: depth {depth}, colour type {colour}")
    channels = 4 if colour == 6 else 3
    stride = width * channels
    raw = zlib.decompress(idat)
    rows = []
    previous = bytearray(stride)
    at = 0
    for _ in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            up_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else up_left)
                line[i] = (line[i] + pred) & 0xFF
        rows.append(line)
        previous = line
    pixels = []
    for line in rows:
        row = []
        for x in range(width):
            r, g, b = line[x * channels:x * channels + 3]
            a = line[x * channels + 3] if channels == 4 else 255
            # Over white, as a browser shows the page.
            row.append(tuple((c * a + 255 * (255 - a)) // 255 for c in (r, g, b)))
        pixels.append(row)
    return width, height, pixels


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def distance(a, b):
    return sum((x - y) ** 2 for x, y in zip(a, b)) ** 0.5


failures = []


def near_colour(pixels, x, y, colour, what, reach=2, tolerance=60):
    """Some pixel within `reach` of (x, y) shows the colour (curves are anti-aliased)."""
    want = hex_colour(colour)
    best = None
    for dy in range(-reach, reach + 1):
        for dx in range(-reach, reach + 1):
            px = pixels[int(round(y)) + dy][int(round(x)) + dx]
            d = distance(px, want)
            if best is None or d < best[0]:
                best = (d, px)
    if best[0] > tolerance:
        failures.append(f"{what}: no {colour} near ({x}, {y}); the closest is {best[1]}")


def has_colour(pixels, x, y, colour, reach, tolerance=60):
    """Whether some pixel within `reach` of (x, y) shows the colour."""
    want = hex_colour(colour)
    return any(distance(pixels[int(round(y)) + dy][int(round(x)) + dx], want) <= tolerance
               for dy in range(-reach, reach + 1) for dx in range(-reach, reach + 1))


# HPTSUM.BAS rows 13 ... 20: Q (l/s) and Hrasp (m).
HRASP = [(6.0, 24.2088), (6.5, 22.2799), (7.0, 20.2485), (7.5, 18.0590), (8.0, 15.7280),
         (8.5, 13.2766), (9.0, 10.6633), (9.5, 7.9325)]


def hrasp_samples():
    """Points of the available head's line, every 0.1 l/s, on the picture of 0 ... 12, 0 ... 70."""
    points = []
    for (q0, h0), (q1, h1) in zip(HRASP, HRASP[1:]):
        for k in range(5):
            q = q0 + (q1 - q0) * k / 5
            h = h0 + (h1 - h0) * k / 5
            points.append((70 + q / 12 * 690, 440 - h / 70 * 400))
    return points


def render(program, renderer, work, args):
    """The picture of curveplot run with the arguments, rendered: (width, height, pixels)."""
    run = subprocess.run([program, "HPTSUM.BAS", "--pump", "pump.txt", "--svg", "chart.svg"] + args,
                         cwd=work, capture_output=True, text=True, stdin=subprocess.DEVNULL)
    if run.returncode != 0 or run.stdout != "8.8111 l/s 49.5114 m\n":
        raise RuntimeError(f"curveplot {args} ended with {run.returncode}: {run.stdout!r} "
                           f"{run.stderr!r}")
    png = os.path.join(work, "chart.png")
    subprocess.run([renderer, "-o", png, os.path.join(work, "chart.svg")], check=True)
    with open(png, "rb") as f:
        return decode_png(f.read())


def check_options(program, renderer, work):
    """The picture with a title and the picture of the required head only."""
    title = " ".join(["ЩШЖЮ WMШЩ Щ"] * 30)
    width, height, pixels = render(program, renderer, work, ["--title", title])
    dark = [(x, y) for y in range(0, 90) for x in range(width)
            if distance(pixels[y][x], (0, 0, 0)) < 300]
    if not dark:
        failures.append("the title: no dark pixels above the plot")
    else:
        left = min(x for x, _ in dark)
        right = max(x for x, _ in dark)
        if left < 20 or right >= width - 20:
            failures.append(f"the title spans x {left} ... {right}, past the margins of 20 px")
        if left > width / 3 or right < width * 2 / 3:
            failures.append(f"the title spans x {left} ... {right} only: its lines are too short")
    near_colour(pixels, 576.64, 157.08 + 78, "#000000", "the marker below a title", reach=0,
                tolerance=40)
    near_colour(pixels, 357.5, 248.00 + 78, "#0080a0", "HPTSUM.BAS row 11 below a title")

    curve = "#0080a0"
    _, _, both = render(program, renderer, work, [])
    _, _, only = render(program, renderer, work, ["--required-only"])
    shown = sum(1 for x, y in hrasp_samples() if has_colour(both, x, y, curve, 1))
    if shown < len(hrasp_samples()) // 2:
        failures.append(f"both heads: the dashed Hrasp shows at {shown} of "
                        f"{len(hrasp_samples())} points only")
    left = [(x, y) for x, y in hrasp_samples() if has_colour(only, x, y, curve, 2)]
    if left:
        failures.append(f"--required-only: the curve's colour at Hrasp's points {left[:3]}")
    near_colour(only, 357.5, 248.00, curve, "--required-only: HPTSUM.BAS row 11")
    near_colour(only, 576.64, 157.08, "#000000", "--required-only: the marker", reach=0,
                tolerance=40)


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    program, chain, examples = (os.path.abspath(a) for a in sys.argv[1:])
    renderer = shutil.which("rsvg-convert")
    if renderer is None:
        print("curveplot svg render: skipped, rsvg-convert (librsvg2-bin) is not installed")
        return 77
    with tempfile.TemporaryDirectory() as work:
        shutil.copy(os.path.join(chain, "HPTSUM.BAS"), work)
        shutil.copy(os.path.join(examples, "pump.txt"), work)
        run = subprocess.run([program, "HPTSUM.BAS", "--pump", "pump.txt", "--svg", "chart.svg"],
                             cwd=work, capture_output=True, text=True, stdin=subprocess.DEVNULL)
        if run.returncode != 0 or run.stdout != "8.8111 l/s 49.5114 m\n":
            print(f"curveplot ended with {run.returncode}: {run.stdout!r} {run.stderr!r}")
            return 1
        png = os.path.join(work, "chart.png")
        subprocess.run([renderer, "-o", png, os.path.join(work, "chart.svg")], check=True)
        with open(png, "rb") as f:
            width, height, pixels = decode_png(f.read())
        check_options(program, renderer, work)
    if width != 800:
        failures.append(f"the picture is {width} pixels wide, not 800")
    curve = "#0080a0"
    near_colour(pixels, 242.5, 276.19, curve, "HPTSUM.BAS row 7")
    near_colour(pixels, 357.5, 248.00, curve, "HPTSUM.BAS row 11")
    near_colour(pixels, 645.0, 119.30, curve, "HPTSUM.BAS row 21")
    near_colour(pixels, 127.5, 45.71, "#d08000", "the pump at 1 l/s")
    # The marker: black at its centre and 4 px around it, the page white 12 px to its left.
    for dx, dy in ((0, 0), (4, 0), (-4, 0), (0, 4), (0, -4)):
        near_colour(pixels, 576.64 + dx, 157.08 + dy, "#000000", "the operating point's marker",
                    reach=0, tolerance=40)
    near_colour(pixels, 564.64, 157.08, "#ffffff", "the page beside the marker", reach=0,
                tolerance=10)
    near_colour(pixels, 20, 20, "#ffffff", "the page's corner", reach=0, tolerance=0)
    if failures:
        for f in failures:
            print("FAIL:", f)
        return 1
    print("curveplot svg render: the curve, the pump and the operating point where they belong,"
          " below a title within the margins, and without Hrasp where asked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
