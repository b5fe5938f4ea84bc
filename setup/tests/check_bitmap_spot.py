#!/usr/bin/env python3
"""Where add puts the gauge without --at: the darkest 10 x 10 spot of the
window's background picture, found in small 8-bit and 24-bit BMPs made
here with Pillow, through the real program under Wine.

    check_bitmap_spot.py WINE VELK_Trim_Sound_Setup.exe DEMO_AIRCRAFT_FOLDER
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

import setup_run
from setup_run import run, write

PANEL = os.path.join("Aircraft", "Plane", "Panel")
DEMO = None


def rgb(width, height, background, blocks):
    """A 24-bit picture: background colour, then (x, y, w, h, colour) blocks."""
    image = Image.new("RGB", (width, height), background)
    for x, y, w, h, colour in blocks:
        image.paste(colour, (x, y, x + w, y + h))
    return image


def paletted(width, height, palette, background, blocks):
    """An 8-bit picture of palette indices."""
    image = Image.new("P", (width, height), background)
    flat = [channel for colour in palette for channel in colour]
    image.putpalette(flat + [255] * (768 - len(flat)))
    for x, y, w, h, index in blocks:
        image.paste(index, (x, y, x + w, y + h))
    return image


# name, picture, the spot.
CASES = [
    # Rows are stored bottom up and padded to four bytes (37 * 3 = 111).
    ("24-bit: a dark square near the top beats a small black dot",
     rgb(37, 23, (128, 128, 128), [(21, 3, 10, 10, (40, 40, 40)), (2, 15, 3, 3, (0, 0, 0))]), (21, 3)),
    ("24-bit: red, green and blue all count",
     rgb(40, 12, (200, 200, 200), [(0, 1, 10, 10, (250, 0, 0)), (14, 2, 10, 10, (0, 0, 120)),
                                  (28, 1, 10, 10, (0, 200, 0))]), (14, 2)),
    ("24-bit: an even picture gives its top left corner", rgb(20, 20, (0, 0, 0), []), (0, 0)),
    ("24-bit: smaller than the gauge", rgb(8, 30, (255, 255, 255), [(0, 20, 8, 8, (0, 0, 0))]), (0, 0)),
    # Index 0 is white: the colours come from the palette, not the indices.
    ("8-bit: colours from the palette",
     paletted(13, 30, [(255, 255, 255), (90, 90, 90), (10, 10, 10)], 0,
              [(0, 0, 13, 13, 1), (2, 17, 10, 10, 2)]), (2, 17)),
    ("8-bit: the darkest spot may straddle two dark areas",
     paletted(30, 10, [(250, 250, 250), (0, 0, 0), (30, 30, 30)], 0,
              [(5, 0, 6, 10, 1), (11, 0, 4, 10, 2), (24, 0, 6, 10, 1)]), (5, 0)),
]


def bits_per_pixel(data):
    return struct.unpack_from("<H", data, 28)[0]


class DarkestSpot(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name
        setup_run.give_module(self.dir, ARGS.module)

    def tearDown(self):
        self.tmp.cleanup()

    def add(self, panel_cfg, *args):
        write(os.path.join(self.dir, PANEL, "panel.cfg"), panel_cfg)
        return run(self.dir, "add", os.path.join(PANEL, "panel.cfg").replace("/", "\\"), *args)

    def picture(self, image, name="main.bmp"):
        path = os.path.join(self.dir, PANEL, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        image.save(path, "BMP")
        with open(path, "rb") as f:
            return bits_per_pixel(f.read())

    def placed(self):
        with open(os.path.join(self.dir, PANEL, "panel.cfg"), "rb") as f:
            return f.read().splitlines()[-1]

    def test_pictures(self):
        for name, image, (x, y) in CASES:
            with self.subTest(name):
                self.tearDown()
                self.setUp()
                self.assertEqual(self.picture(image), 8 if image.mode == "P" else 24)
                code, out, err = self.add(b"[Window00]\r\nfile = main.bmp // the panel\r\n")
                self.assertEqual((code, err), (0, ""))
                self.assertEqual(self.placed(), b"gauge00=VELK_Trim_Sound, %d, %d" % (x, y))
                self.assertIn("to [Window00], on the darkest spot of Aircraft\\Plane\\Panel\\main.bmp", out)

    def test_each_window_has_its_own_picture(self):
        self.picture(rgb(30, 30, (0, 0, 0), []), "main.bmp")
        self.picture(rgb(30, 30, (255, 255, 255), [(17, 12, 10, 10, (0, 0, 0))]), "radio.bmp")
        self.add(b"[Window00]\nfile=main.bmp\n[Window01]\nFILE=Radio.BMP\ngauge00=A!b, 0, 0\n", "--window", "1")
        self.assertEqual(self.placed(), b"gauge01=VELK_Trim_Sound, 17, 12")

    def test_without_a_picture_it_goes_to_0_0_and_says_why(self):
        write(os.path.join(self.dir, PANEL, "text.bmp"), b"BM not really a picture" * 4)
        self.picture(rgb(30, 30, (255, 255, 255), [(17, 12, 10, 10, (0, 0, 0))]), "main.bmp")
        for section, why in ((b"visible=1", r"\[Window00\] names no background picture"),
                             (b"file=gone.bmp", r"cannot read Aircraft\\Plane\\Panel\\gone\.bmp: no such file"),
                             (b"file=text.bmp", r"cannot read Aircraft\\Plane\\Panel\\text\.bmp: not a BMP")):
            with self.subTest(section):
                code, out, err = self.add(b"[Window00]\n" + section + b"\n")
                self.assertEqual((code, err), (0, ""))
                self.assertEqual(self.placed(), b"gauge00=VELK_Trim_Sound, 0, 0")
                self.assertRegex(out, r"to \[Window00\], at 0, 0: " + why)

    def test_at_wins_over_the_picture(self):
        self.picture(rgb(30, 30, (255, 255, 255), [(17, 12, 10, 10, (0, 0, 0))]), "main.bmp")
        self.add(b"[Window00]\nfile=main.bmp\n", "--at", "300,2")
        self.assertEqual(self.placed(), b"gauge00=VELK_Trim_Sound, 300, 2")

    def test_demo_aircraft_gets_it_in_its_trim_wheel_slot(self):
        panel = os.path.join(self.dir, "Aircraft", "Demo", "Panel")
        os.makedirs(panel)
        shutil.copy(os.path.join(DEMO, "Panel", "panel.cfg"), panel)
        subprocess.run([sys.executable, "-B", os.path.join(DEMO, "make_panel_bitmap.py"),
                        os.path.join(panel, "demo_panel.bmp")], check=True)
        code, out, err = run(self.dir, "add", "Aircraft\\Demo")
        self.assertEqual((code, err), (0, ""))
        self.assertIn("Aircraft\\Demo\\Panel\\panel.cfg line 15: added gauge02=VELK_Trim_Sound, 300, 40 to "
                      "[Window00] \"Main Panel\", on the darkest spot of Aircraft\\Demo\\Panel\\demo_panel.bmp", out)


if __name__ == "__main__":
    ARGS, argv = setup_run.options(__doc__, ("--demo-aircraft", "the demo aircraft's source folder "
                                                                 "(packaging/demo_aircraft)"),
                                   ("--module", "the built gauge module"))
    DEMO = ARGS.demo_aircraft
    unittest.main(argv=argv, verbosity=2)
