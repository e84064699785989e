#!/usr/bin/env python3
"""Draws the program's 32 x 32 icon: an arrow-fin figure (a shaft with an arrowhead at each end) on a panel.

Run from this folder to rewrite kestrin6.png; the PNG is committed so builds need no Python.
"""
import struct
import zlib

SIZE = 32
TRANSPARENT = (0, 0, 0, 0)
PANEL = (255, 255, 255, 255)
EDGE = (128, 128, 128, 255)
INK = (0, 0, 0, 255)


def blank():
    return [[TRANSPARENT] * SIZE for _ in range(SIZE)]


def fill_box(img, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            img[y][x] = colour


def line(img, x0, y0, x1, y1, colour):
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    err = dx + dy
    while True:
        img[y0][x0] = colour
        if (x0, y0) == (x1, y1):
            return
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


def draw():
    img = blank()
    fill_box(img, 1, 4, 30, 27, EDGE)
    fill_box(img, 2, 5, 29, 26, PANEL)
    fill_box(img, 6, 15, 25, 16, INK)
    # An arrowhead at each end of the shaft.
    for dy in (0, 1):
        line(img, 6, 15 + dy, 12, 9 + dy, INK)
        line(img, 6, 16 - dy, 12, 22 - dy, INK)
        line(img, 25, 15 + dy, 19, 9 + dy, INK)
        line(img, 25, 16 - dy, 19, 22 - dy, INK)
    return img


def png(img):
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in img)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    with open("kestrin6.png", "wb") as out:
        out.write(png(draw()))
