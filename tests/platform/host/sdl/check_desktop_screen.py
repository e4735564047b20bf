#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
"""Checks what a virtual X server's screen shows of the game: the 640x480 frame fitted into the
game's window (the largest whole multiple that fits, else scaled down, centred), black bars
around it, and the green text where the game draws it. Reads the screen file that Xvfb keeps
with -fbdir (XWD, 32 bits a pixel).
Usage: check_desktop_screen.py SCREEN_FILE X Y WIDTH HEIGHT playing|paused"""
import struct
import sys


def read_screen(path):
    data = open(path, "rb").read()
    fields = struct.unpack_from(">25I", data, 0)
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits, line, ncolours = fields[7], fields[11], fields[12], fields[19]
    if bits != 32:
        raise SystemExit(f"screen file has {bits} bits a pixel, expected 32")
    start = header_size + ncolours * 12
    order = "<" if byte_order == 0 else ">"

    def pixel(x, y):
        value, = struct.unpack_from(order + "I", data, start + y * line + x * 4)
        return (value >> 16) & 255, (value >> 8) & 255, value & 255

    return width, height, pixel


def fit_frame(width, height):
    scale = min(width // 640, height // 480)
    if scale >= 1:
        w, h = 640 * scale, 480 * scale
    elif width * 480 <= height * 640:
        w, h = width, max(1, width * 480 // 640)
    else:
        w, h = max(1, height * 640 // 480), height
    return (width - w) // 2, (height - h) // 2, w, h


def main() -> int:
    path, mode = sys.argv[1], sys.argv[6]
    wx, wy, ww, wh = (int(v) for v in sys.argv[2:6])
    screen_w, screen_h, pixel = read_screen(path)
    fx, fy, fw, fh = fit_frame(ww, wh)
    problems = []

    def on_screen(frame_x, frame_y):  # a frame pixel's place on the screen
        return wx + fx + frame_x * fw // 640, wy + fy + frame_y * fh // 480

    def green_in(box):
        (x0, y0), (x1, y1) = on_screen(box[0], box[1]), on_screen(box[2], box[3])
        count = 0
        for y in range(max(y0, 0), min(y1, screen_h)):
            for x in range(max(x0, 0), min(x1, screen_w)):
                r, g, b = pixel(x, y)
                count += g >= 90 and g > 2 * r and g > 2 * b
        return count

    boxes = {"playing": [("FPS text at the top left", (0, 0, 110, 18)),
                         ("score at the top right", (500, 0, 640, 18))],
             "paused": [("P A U S E D in the middle", (290, 230, 390, 252))]}[mode]
    for what, box in boxes:
        if green_in(box) < 20:
            problems.append(f"no {what}")
    # The bars beside and above/below the frame are black.
    bars = []
    if fx > 0:
        bars += [(wx + x, wy + y) for x in (0, fx - 1, ww - fx, ww - 1) for y in range(0, wh, 37)]
    if fy > 0:
        bars += [(wx + x, wy + y) for y in (0, fy - 1, wh - fy, wh - 1) for x in range(0, ww, 37)]
    lit = [(x, y) for x, y in bars if 0 <= x < screen_w and 0 <= y < screen_h and max(pixel(x, y)) > 16]
    if lit:
        problems.append(f"{len(lit)} bar pixels are not black, first at {lit[0]}")
    if problems:
        print(f"window {ww}x{wh}+{wx}+{wy}, frame {fw}x{fh} at {fx},{fy}: " + "; ".join(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
