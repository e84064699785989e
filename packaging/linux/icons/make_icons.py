#!/usr/bin/env python3
"""Draws the icons of Kestrin6 and kestrin-session at every hicolor size, and as SVG.

Both show a stimulus panel with an arrow-fin figure, the design of the window's own 32 x 32 icon
(ui/icons/kestrin6.png): Kestrin6 a single panel with arrowheads; kestrin-session a stack of
panels (a series of trials) with tails on the front one. The shapes are laid out on a 32-unit
grid; the PNGs are rendered from the same shapes with 4 x 4 samples per pixel.

Run from this folder to rewrite hicolor/ and the two SVGs; the output is committed, so builds
need no Python. Uses the standard library only.
"""
import math
import os
import struct
import zlib

SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
GRID = 32
SAMPLES = 4

PANEL = (255, 255, 255)
EDGE = (128, 128, 128)
INK = (0, 0, 0)
BACK_EDGE = (96, 112, 144)
BACK_PANEL = (224, 230, 242)


class Box:
    def __init__(self, x0, y0, x1, y1, colour):
        self.bounds = (x0, y0, x1, y1)
        self.colour = colour

    def covers(self, x, y):
        x0, y0, x1, y1 = self.bounds
        return x0 <= x < x1 and y0 <= y < y1

    def svg(self):
        x0, y0, x1, y1 = self.bounds
        return (f'<rect x="{x0:g}" y="{y0:g}" width="{x1 - x0:g}" height="{y1 - y0:g}" '
                f'fill="{hex_colour(self.colour)}"/>')


class Stroke:
    """A segment with round ends, width units wide."""

    def __init__(self, x0, y0, x1, y1, width, colour):
        self.ends = (x0, y0, x1, y1)
        self.radius = width / 2
        self.colour = colour
        r = self.radius
        self.bounds = (min(x0, x1) - r, min(y0, y1) - r, max(x0, x1) + r, max(y0, y1) + r)

    def covers(self, x, y):
        x0, y0, x1, y1 = self.ends
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= self.radius

    def svg(self):
        x0, y0, x1, y1 = self.ends
        return (f'<line x1="{x0:g}" y1="{y0:g}" x2="{x1:g}" y2="{y1:g}" '
                f'stroke="{hex_colour(self.colour)}" stroke-width="{2 * self.radius:g}" '
                f'stroke-linecap="round"/>')


def hex_colour(colour):
    return "#%02x%02x%02x" % colour


def panel(x0, y0, x1, y1, edge, inside):
    return [Box(x0, y0, x1, y1, edge), Box(x0 + 1, y0 + 1, x1 - 1, y1 - 1, inside)]


def figure(left, right, middle, fin_dx):
    """A two-unit shaft from left to right on row middle with fins of horizontal extent fin_dx
    at each end: positive for arrowheads, negative for tails."""
    shapes = [Box(left, middle - 1, right, middle + 1, INK)]
    for x, direction in ((left + 1, 1), (right - 1, -1)):
        for dy in (-6, 6):
            shapes.append(Stroke(x, middle, x + direction * fin_dx, middle + dy, 2, INK))
    return shapes


def kestrin6():
    return panel(1, 4, 31, 28, EDGE, PANEL) + figure(6, 26, 16, 6)


def kestrin_session():
    return (panel(7, 1, 31, 21, BACK_EDGE, BACK_PANEL) + panel(4, 4, 28, 24, BACK_EDGE, BACK_PANEL)
            + panel(1, 8, 25, 31, EDGE, PANEL) + figure(8, 18, 19.5, -4))


def render(shapes, size):
    scale = GRID / size
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            cx0, cy0 = px * scale, py * scale
            near = [s for s in shapes
                    if s.bounds[0] < cx0 + scale and s.bounds[2] > cx0
                    and s.bounds[1] < cy0 + scale and s.bounds[3] > cy0]
            total = [0, 0, 0]
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = cx0 + (sx + 0.5) * scale / SAMPLES
                    y = cy0 + (sy + 0.5) * scale / SAMPLES
                    colour = None
                    for shape in near:
                        if shape.covers(x, y):
                            colour = shape.colour
                    if colour is not None:
                        hits += 1
                        for i in range(3):
                            total[i] += colour[i]
            if hits == 0:
                row += bytes(4)
            else:
                row += bytes(round(t / hits) for t in total)
                row.append(round(255 * hits / (SAMPLES * SAMPLES)))
        rows.append(bytes(row))
    return png(size, rows)


def png(size, rows):
    raw = b"".join(b"\0" + row for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def svg(shapes):
    body = "\n".join("  " + s.svg() for s in shapes)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{GRID}" height="{GRID}" '
            f'viewBox="0 0 {GRID} {GRID}">\n{body}\n</svg>\n')


def main():
    for name, shapes in (("kestrin6", kestrin6()), ("kestrin-session", kestrin_session())):
        for size in SIZES:
            folder = os.path.join("hicolor", f"{size}x{size}", "apps")
            os.makedirs(folder, exist_ok=True)
            with open(os.path.join(folder, name + ".png"), "wb") as out:
                out.write(render(shapes, size))
        folder = os.path.join("hicolor", "scalable", "apps")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name + ".svg"), "w", encoding="ascii") as out:
            out.write(svg(shapes))


if __name__ == "__main__":
    main()
