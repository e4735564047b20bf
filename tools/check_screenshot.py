#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
"""Checks a screenshot the game wrote: a 24-bit bottom-up 640x480 BMP with a starry background,
sprites and the green text lines at the top. Usage: check_screenshot.py ScrShot.bmp"""
import struct
import sys


def main() -> int:
    data = open(sys.argv[1], "rb").read()
    problems = []
    if data[:2] != b"BM":
        print("not a BMP file")
        return 1
    file_size, = struct.unpack_from("<I", data, 2)
    offset, = struct.unpack_from("<I", data, 10)
    width, height, planes, bits = struct.unpack_from("<iiHH", data, 18)
    if (width, height, bits) != (640, 480, 24):
        problems.append(f"size/depth {width}x{height}x{bits}, expected 640x480x24")
    if file_size != len(data) or len(data) != offset + 640 * 480 * 3:
        problems.append(f"file size {len(data)} (header says {file_size}, data at {offset})")
    if problems:
        print("; ".join(problems))
        return 1

    def pixel(x, y):  # y from the top
        row = 479 - y
        b, g, r = data[offset + (row * 640 + x) * 3: offset + (row * 640 + x) * 3 + 3]
        return r, g, b

    green_text = sum(1 for y in range(0, 30) for x in range(640)
                     if pixel(x, y)[1] > 180 and pixel(x, y)[0] < 80 and pixel(x, y)[2] < 80)
    lit = sum(1 for y in range(0, 480, 2) for x in range(0, 640, 2) if sum(pixel(x, y)) > 30)
    colours = len({pixel(x, y) for y in range(0, 480, 3) for x in range(0, 640, 3)})
    print(f"green text pixels {green_text}, lit samples {lit} of 76800, distinct colours {colours}")
    if green_text < 200:
        problems.append("the green text lines are missing")
    if lit < 2000:
        problems.append("the picture is almost black")
    if colours < 200:
        problems.append("too few colours for a background with sprites")
    if problems:
        print("; ".join(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
