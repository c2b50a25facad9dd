#!/usr/bin/env python3
"""Writes the menu's pictures: the placeholder shown for a map without a preview
(noImage.png) and the built-in maps' previews (maps/<map>.png). Run from this folder."""

import struct
import zlib

WIDTH, HEIGHT = 256, 144


def write_png(path, pixels):
    """pixels: rows top to bottom of (r, g, b) tuples."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def canvas(colour):
    return [[colour for _ in range(WIDTH)] for _ in range(HEIGHT)]


def rect(img, x0, y0, x1, y1, colour):
    for y in range(max(0, y0), min(HEIGHT, y1)):
        for x in range(max(0, x0), min(WIDTH, x1)):
            img[y][x] = colour


def no_image():
    """A grey card with a frame and a crossed-out picture in the middle."""
    img = canvas((58, 62, 70))
    rect(img, 4, 4, WIDTH - 4, HEIGHT - 4, (78, 83, 94))
    rect(img, 8, 8, WIDTH - 8, HEIGHT - 8, (58, 62, 70))
    # A small landscape icon: two hills and a sun.
    cx, cy = WIDTH // 2, HEIGHT // 2
    rect(img, cx - 40, cy - 28, cx + 40, cy + 28, (96, 102, 116))
    for x in range(cx - 36, cx + 36):
        h = 14 - abs(x - (cx - 12)) // 2
        h2 = 18 - abs(x - (cx + 14)) // 2
        top = cy + 24 - max(h, h2, 0)
        rect(img, x, top, x + 1, cy + 24, (130, 138, 154))
    for y in range(cy - 22, cy - 8):
        for x in range(cx + 14, cx + 28):
            if (x - cx - 21) ** 2 + (y - cy + 15) ** 2 <= 36:
                img[y][x] = (170, 176, 190)
    # The cross: a thick diagonal through the icon.
    for t in range(-34, 35):
        for w in range(-2, 3):
            x, y = cx + t + w, cy + (t * 26) // 34
            if 0 <= x < WIDTH and 0 <= y < HEIGHT:
                img[y][x] = (200, 80, 70)
    return img


def test_track():
    """The test track seen from above: grass, the long straight with its centre line, the drag
    strip beside it, the ramp and the crash walls."""
    img = canvas((74, 122, 66))
    for y in range(HEIGHT):  # a little texture in the grass
        for x in range(0, WIDTH, 7):
            if (x * 13 + y * 7) % 11 == 0:
                img[y][x] = (68, 114, 60)
    rect(img, 0, 52, WIDTH, 92, (70, 72, 76))           # the straight
    for x in range(0, WIDTH, 16):
        rect(img, x, 71, x + 8, 73, (230, 230, 220))     # its centre line
    rect(img, 0, 100, 200, 116, (82, 84, 88))           # the drag strip
    rect(img, 24, 100, 26, 116, (240, 240, 240))         # start line
    rect(img, 184, 100, 186, 116, (240, 240, 240))       # finish line
    rect(img, 120, 24, 150, 40, (150, 118, 82))          # the ramp
    rect(img, 150, 24, 156, 40, (120, 92, 62))
    rect(img, 210, 14, 214, 46, (180, 180, 186))         # crash walls
    rect(img, 60, 16, 100, 20, (180, 180, 186))
    return img


if __name__ == "__main__":
    write_png("noImage.png", no_image())
    write_png("maps/drive.png", test_track())
