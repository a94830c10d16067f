#!/usr/bin/env python3
"""Draws the three toolbar icons (png/list.png, png/open.png, png/save.png).

Each icon is 60 x 60 pixels, RGBA, drawn on a transparent background with
plain geometry and written with zlib and struct only:
  list.png - reload: a circular arrow (the configuration is read again)
  open.png - open: a folder with its lid lifted
  save.png - save: a floppy disk
Run from anywhere: python3 tools/make_icons.py
"""
import math
import os
import struct
import zlib

SIZE = 60
DARK = (40, 40, 48, 255)
BLUE = (40, 110, 200, 255)
YELLOW = (236, 184, 60, 255)
YELLOW_DARK = (196, 140, 30, 255)
WHITE = (250, 250, 250, 255)
GREY = (150, 150, 160, 255)


def blank():
    return [[(0, 0, 0, 0) for _ in range(SIZE)] for _ in range(SIZE)]


def fill_rect(img, x0, y0, x1, y1, color):
    """Fills x0..x1-1, y0..y1-1."""
    for y in range(max(0, y0), min(SIZE, y1)):
        for x in range(max(0, x0), min(SIZE, x1)):
            img[y][x] = color


def outline_rect(img, x0, y0, x1, y1, color, width=2):
    fill_rect(img, x0, y0, x1, y0 + width, color)
    fill_rect(img, x0, y1 - width, x1, y1, color)
    fill_rect(img, x0, y0, x0 + width, y1, color)
    fill_rect(img, x1 - width, y0, x1, y1, color)


def fill_polygon(img, points, color):
    """Even-odd fill sampled at pixel centres."""
    n = len(points)
    for y in range(SIZE):
        cy = y + 0.5
        xs = []
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay <= cy < by) or (by <= cy < ay):
                xs.append(ax + (cy - ay) * (bx - ax) / (by - ay))
        xs.sort()
        for a, b in zip(xs[0::2], xs[1::2]):
            for x in range(SIZE):
                if a <= x + 0.5 < b:
                    img[y][x] = color


def draw_reload():
    img = blank()
    cx, cy = 30.0, 31.0
    outer, inner = 22.0, 14.0
    # A ring open at the upper right, from 40 degrees round to 340 degrees.
    for y in range(SIZE):
        for x in range(SIZE):
            dx, dy = x + 0.5 - cx, cy - (y + 0.5)
            r = math.hypot(dx, dy)
            angle = math.degrees(math.atan2(dy, dx)) % 360
            if inner <= r <= outer and not (0 <= angle < 50):
                img[y][x] = BLUE
    # Arrow head at the ring's upper end, pointing clockwise (towards the gap).
    a = math.radians(50)
    mid = (outer + inner) / 2
    px, py = cx + mid * math.cos(a), cy - mid * math.sin(a)
    tx, ty = math.sin(a), math.cos(a)  # clockwise tangent in image coordinates
    nx, ny = math.cos(a), -math.sin(a)  # outward normal in image coordinates
    head = [
        (px + nx * 10, py + ny * 10),
        (px - nx * 10, py - ny * 10),
        (px + tx * 13, py + ty * 13),
    ]
    fill_polygon(img, head, BLUE)
    return img


def draw_open():
    img = blank()
    # Back of the folder with its tab.
    fill_rect(img, 6, 14, 26, 20, YELLOW_DARK)
    fill_rect(img, 6, 18, 50, 50, YELLOW_DARK)
    # A sheet of paper sticking out.
    fill_rect(img, 14, 12, 44, 34, WHITE)
    outline_rect(img, 14, 12, 44, 34, GREY, 1)
    # The lifted front of the folder, a slanted quadrilateral.
    fill_polygon(img, [(4, 28), (46, 28), (56, 50), (12, 50)], YELLOW)
    outline = [(4, 28), (46, 28), (56, 50), (12, 50)]
    for i in range(4):
        (ax, ay), (bx, by) = outline[i], outline[(i + 1) % 4]
        steps = int(max(abs(bx - ax), abs(by - ay)) * 2) + 1
        for s in range(steps + 1):
            x = int(ax + (bx - ax) * s / steps)
            y = int(ay + (by - ay) * s / steps)
            fill_rect(img, x - 1 if x > 0 else x, y, x + 1, y + 1, YELLOW_DARK)
    return img


def draw_save():
    img = blank()
    # Body with a cut corner at the upper right.
    fill_polygon(img, [(6, 6), (46, 6), (54, 14), (54, 54), (6, 54)], BLUE)
    # Metal shutter at the top with its window.
    fill_rect(img, 16, 6, 42, 22, GREY)
    fill_rect(img, 33, 9, 39, 19, DARK)
    # Label at the bottom with two lines of "writing".
    fill_rect(img, 13, 30, 47, 54, WHITE)
    fill_rect(img, 17, 36, 43, 38, GREY)
    fill_rect(img, 17, 42, 43, 44, GREY)
    fill_rect(img, 17, 48, 35, 50, GREY)
    return img


def write_png(path, img):
    height, width = len(img), len(img[0])
    raw = bytearray()
    for row in img:
        raw.append(0)  # filter type: none
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "png")
    os.makedirs(out, exist_ok=True)
    write_png(os.path.join(out, "list.png"), draw_reload())
    write_png(os.path.join(out, "open.png"), draw_open())
    write_png(os.path.join(out, "save.png"), draw_save())


if __name__ == "__main__":
    main()
