#!/usr/bin/env python3
"""Writes the gauge's image: a 10 x 10 black square, 8 bits per pixel, with
the full 256-entry palette the panel system expects. The resource compiler
keeps everything after the 14-byte file header (1184 bytes)."""
import struct
import sys


def palette():
    steps = (0x00, 0x33, 0x66, 0x99, 0xCC, 0xFF)
    rgb = [(r, g, b) for r in steps for g in steps for b in steps]  # blue fastest
    rgb += [(i * 255 // 19,) * 3 for i in range(20)]
    rgb += [(v, v, v) for v in (0x86, 0x96, 0xCB, 0xB2, 0xD7, 0xDD, 0xE3, 0xEA, 0xF1, 0xF8)]
    rgb += [(0xFF, 0xFB, 0xF0), (0xA0, 0xA0, 0xA4), (0x80, 0x80, 0x80),
            (0xFF, 0, 0), (0, 0xFF, 0), (0xFF, 0xFF, 0), (0, 0, 0xFF),
            (0xFF, 0, 0xFF), (0, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF)]
    assert len(rgb) == 256
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in rgb)


def bitmap():
    width, height, row = 10, 10, 12
    pixels = bytes(row * height)  # every pixel index 0, black
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(pixels), 0, 0, 0, 0)
    dib = info + palette() + pixels
    assert len(dib) == 1184
    header = struct.pack("<2sIHHI", b"BM", 14 + len(dib), 0, 0, 14 + 40 + 1024)
    return header + dib


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as out:
        out.write(bitmap())
