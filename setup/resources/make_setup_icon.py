#!/usr/bin/env python3
"""Writes the setup program's icon: a trim wheel, its knurled rim seen
face on with the index mark at the top, and two sound arcs beside it.
Each size is drawn on its own, eight times larger and scaled down, so that
the small ones keep their shapes; 16, 32 and 48 pixels as 32-bit bitmaps
with a mask (what XP reads), 256 as PNG (Vista and later). With --png, also
writes the 256-pixel drawing as a PNG to look at.

    make_setup_icon.py OUTPUT.ico [--png PREVIEW.png]
"""
import io
import math
import struct
import sys

from PIL import Image, ImageDraw

SIZES = (16, 32, 48, 256)
RIM = (52, 56, 62, 255)
FACE = (120, 128, 138, 255)
HUB = (200, 204, 210, 255)
MARK = (255, 255, 255, 255)
SOUND = (240, 150, 20, 255)


def draw(size):
    scale = 8
    big = size * scale
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    pen = ImageDraw.Draw(image)
    unit = big / 48  # the drawing is laid out on a 48-unit grid

    def box(cx, cy, r):
        return [cx - r, cy - r, cx + r, cy + r]

    # The wheel, left of centre; fewer teeth on the small sizes, where
    # more would run together.
    cx, cy, radius = 19 * unit, 24 * unit, 17 * unit
    small = size <= 16
    teeth = 8 if small else 16
    tooth = 2.5 * unit
    points = []
    for i in range(teeth * 2):
        angle = math.pi * i / teeth
        r = radius if i % 2 == 0 else radius - tooth
        for step in (-0.5, 0.5):
            a = angle + step * math.pi / teeth
            points.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    pen.polygon(points, fill=RIM)
    pen.ellipse(box(cx, cy, radius - tooth - 1.5 * unit), fill=FACE)
    if not small:  # at 16 pixels a hub would blur into the mark
        pen.ellipse(box(cx, cy, 5 * unit), fill=HUB)
        pen.ellipse(box(cx, cy, 2 * unit), fill=RIM)
    # The index mark, from the rim towards the hub.
    width = 2 * scale if small else 2.5 * unit
    pen.rectangle([cx - width / 2, cy - radius + tooth, cx + width / 2, cy - (3 if small else 7) * unit], fill=MARK)

    # Two arcs of sound to the right of the wheel; one, two pixels wide, at
    # 16 pixels.
    thickness = 2 * scale if small else round(3 * unit)
    for r in (27 * unit,) if small else (24 * unit, 30 * unit):
        pen.arc(box(cx - 2 * unit, cy, r), -40, 40, fill=SOUND, width=thickness)
    return image.resize((size, size), Image.LANCZOS)


def bitmap_entry(image):
    """A DIB as icons hold it: the header with the height doubled, the
    colour rows bottom up, then the mask rows (a set bit is transparent)."""
    size = image.width
    pixels = image.load()
    colour = bytearray()
    mask = bytearray()
    mask_row = (size + 31) // 32 * 4
    for y in reversed(range(size)):
        row = bytearray(mask_row)
        for x in range(size):
            r, g, b, a = pixels[x, y]
            colour += bytes((b, g, r, a))
            if a < 128:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return header + bytes(colour) + bytes(mask)


def png_entry(image):
    out = io.BytesIO()
    image.save(out, "PNG", optimize=False)
    return out.getvalue()


def icon(images):
    entries = [png_entry(im) if im.width >= 256 else bitmap_entry(im) for im in images]
    directory = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for im, data in zip(images, entries):
        side = im.width % 256  # 0 stands for 256
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return directory + b"".join(entries)


def main(argv):
    if len(argv) not in (1, 3) or (len(argv) == 3 and argv[1] != "--png"):
        sys.exit(__doc__.strip())
    images = [draw(size) for size in SIZES]
    with open(argv[0], "wb") as out:
        out.write(icon(images))
    if len(argv) == 3:
        images[-1].save(argv[2])


if __name__ == "__main__":
    main(sys.argv[1:])
