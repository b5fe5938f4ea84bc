#!/usr/bin/env python3
"""Draws the demo aircraft's main panel picture, a 24-bit BMP: a grey
panel with two light instrument faces, a lighter radio strip and a black
trim-wheel slot at the right, where the gauge's black square hides.

    make_panel_bitmap.py OUT.bmp
"""
import sys

from PIL import Image, ImageDraw

WIDTH, HEIGHT = 320, 120
SLOT = (300, 40, 312, 80)  # the trim-wheel slot: x0, y0, x1, y1 (exclusive)


def main(out):
    image = Image.new("RGB", (WIDTH, HEIGHT), (96, 96, 104))
    draw = ImageDraw.Draw(image)
    draw.rectangle((0, 0, WIDTH - 1, HEIGHT - 1), outline=(60, 60, 66), width=3)
    for x in (20, 120):
        draw.ellipse((x, 20, x + 80, 100), fill=(210, 210, 200), outline=(30, 30, 30), width=4)
    draw.rectangle((215, 20, 285, 100), fill=(150, 150, 160))
    draw.rectangle((SLOT[0], SLOT[1], SLOT[2] - 1, SLOT[3] - 1), fill=(0, 0, 0))
    image.save(out, "BMP")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip())
    main(sys.argv[1])
