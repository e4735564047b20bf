#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
"""Cuts a window's rectangle out of a virtual X server's screen file (XWD, as Xvfb keeps it
with -fbdir) and writes it as an 8-bit RGB PNG.
Usage: screen_to_png.py SCREEN_FILE X Y WIDTH HEIGHT OUT.png"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "platform", "host", "sdl"))
from check_desktop_screen import read_screen  # noqa: E402


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def main() -> int:
    path, out = sys.argv[1], sys.argv[6]
    x0, y0, width, height = (int(v) for v in sys.argv[2:6])
    screen_w, screen_h, pixel = read_screen(path)
    if x0 < 0 or y0 < 0 or x0 + width > screen_w or y0 + height > screen_h:
        print(f"{width}x{height}+{x0}+{y0} is not inside the {screen_w}x{screen_h} screen")
        return 1
    rows = bytearray()
    for y in range(y0, y0 + height):
        rows.append(0)  # no filter
        for x in range(x0, x0 + width):
            rows.extend(pixel(x, y))
    png = (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
           + png_chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + png_chunk(b"IEND", b""))
    with open(out, "wb") as f:
        f.write(png)
    return 0


if __name__ == "__main__":
    sys.exit(main())
