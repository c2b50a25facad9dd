#!/usr/bin/env python3
"""Renders the garage's car pictures: content/images/cars/<carName>.png for every car of
content/catalogues/cars.asset.json, in catalogue order.

Each car is spawned by the preview scene (content/scenes/preview.scene.json: the car on a plain
floor, seen from the front left) from seeded preferences (the car, its modification 0 and a paint
colour of its own) and rendered headless with --screenshot; the car's part of the picture is cut
out and halved (box filter) to 280 x 157 pixels.

Usage: make_car_previews.py SOFTCAR_EXECUTABLE
"""
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
CATALOGUE = os.path.join(ROOT, "content", "catalogues", "cars.asset.json")
OUT = os.path.join(HERE, "cars")
CROP = (370, 150, 930, 464)  # left, top, right, bottom of the 1280 x 720 screenshot
PAINT = ["0.15:0.35:0.85", "0.85:0.15:0.1", "0.9:0.75:0.1", "0.2:0.7:0.3", "0.9:0.9:0.9"]


def read_png(path):
    """(width, height, channels, rows of bytes) of an 8-bit, non-interlaced RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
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
    assert depth == 8 and colour in (2, 6) and interlace == 0, header
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def write_png(path, width, height, rows):
    """An 8-bit RGB PNG of `rows` (bytes of width x 3)."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def crop_half(source, target):
    _, _, channels, rows = read_png(source)
    left, top, right, bottom = CROP
    out = []
    for y in range(top, bottom, 2):
        line = bytearray()
        for x in range(left, right, 2):
            for k in range(3):
                total = sum(rows[y + dy][(x + dx) * channels + k] for dy in (0, 1) for dx in (0, 1))
                line.append((total + 2) // 4)
        out.append(line)
    write_png(target, (right - left) // 2, (bottom - top) // 2, out)


def main():
    softcar = sys.argv[1]
    with open(CATALOGUE, encoding="utf-8") as f:
        cars = json.load(f)["carItems"]
    os.makedirs(OUT, exist_ok=True)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
    for index, car in enumerate(cars):
        with tempfile.TemporaryDirectory() as data:
            preferences = {"CurrentCarItem": {"int": index}, "CurrentCarModificationItem": {"int": 0},
                           "CurrentCarColor": {"string": PAINT[index % len(PAINT)]}}
            with open(os.path.join(data, "preferences.json"), "w", encoding="utf-8") as f:
                json.dump(preferences, f)
            shot = os.path.join(data, "shot.png")
            run = subprocess.run([softcar, "--headless", "--scene", "preview", "--seconds", "1", "--data-dir", data,
                                  "--screenshot", shot, "--content", os.path.join(ROOT, "content")],
                                 env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            if run.returncode != 0:
                sys.exit("preview of %s failed (%d):\n%s" % (car["carName"], run.returncode, run.stderr))
            target = os.path.join(OUT, car["carName"] + ".png")
            crop_half(shot, target)
            print("wrote", os.path.relpath(target, ROOT))


if __name__ == "__main__":
    main()
