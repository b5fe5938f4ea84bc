#!/usr/bin/env python3
"""The setup window shows the program's own icon on its title bar and in
the task bar: the 16 and 32 pixel drawings of its icon resource, pixel for
pixel. Wine hands a window's icons to the X server (_NET_WM_ICON), where
xprop reads them; Wine does not carry WM_GETICON between processes, so the
window tests cannot ask the window itself.

    check_window_icon.py --wine WINE --setup-exe SETUP.exe [unittest's arguments]
"""
import os
import struct
import subprocess
import sys
import tempfile
import time
import unittest

import pefile

import setup_run

WINE = EXE = None
RT_ICON = 3
TITLE = "VELK Trim Sound Setup"
LIMIT_S = 60  # a bound for a hang only, far above a loaded machine's start


def drawn_icons(path):
    """Side -> the 32-bit DIB's pixels as _NET_WM_ICON holds them (ARGB, top row first)."""
    pe = pefile.PE(path)
    found = {}
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id != RT_ICON:
            continue
        for entry in kind.directory.entries:
            language = entry.directory.entries[0].data.struct
            data = pe.get_data(language.OffsetToData, language.Size)
            if not data.startswith(b"(\0\0\0"):
                continue  # the PNG
            side = struct.unpack_from("<i", data, 4)[0]
            rows = [data[40 + y * side * 4:40 + (y + 1) * side * 4] for y in range(side)]
            found[side] = [(a << 24) | (r << 16) | (g << 8) | b
                           for row in reversed(rows) for b, g, r, a in struct.iter_unpack("<4B", row)]
    return found


def shown_icons(window):
    """Side -> pixels of every icon the X server holds for the window."""
    out = subprocess.run(["xprop", "-id", window, "-notype", "32c", "_NET_WM_ICON"],
                         capture_output=True, text=True).stdout
    if "=" not in out:
        return {}
    values = [int(v) for v in out.split("=", 1)[1].replace(",", " ").split()]
    found, at = {}, 0
    while at + 2 <= len(values):
        width, height = values[at], values[at + 1]
        found[width] = values[at + 2:at + 2 + width * height]
        at += 2 + width * height
    return found


class WindowIcon(unittest.TestCase):
    def test_title_bar_shows_the_program_s_icon(self):
        drawn = drawn_icons(EXE)
        self.assertEqual(sorted(drawn), [16, 32, 48])
        with tempfile.TemporaryDirectory() as folder:
            program = subprocess.Popen([WINE, EXE, "--language", "en"], cwd=folder, stdin=subprocess.DEVNULL,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                shown = {}
                start = time.monotonic()
                while time.monotonic() - start < LIMIT_S and program.poll() is None:
                    windows = subprocess.run(["xdotool", "search", "--all", "--pid", str(program.pid), "--name",
                                              "^%s$" % TITLE], capture_output=True, text=True).stdout.split()
                    if windows:
                        shown = shown_icons(windows[0])
                        if shown:
                            break
                    time.sleep(0.2)
            finally:
                program.terminate()
                program.wait(LIMIT_S)
        self.assertTrue(shown, "no window with an icon")
        for side in (16, 32):
            with self.subTest(side):
                self.assertEqual(shown.get(side), drawn[side])


if __name__ == "__main__":
    _, argv = setup_run.options(__doc__)
    WINE, EXE = setup_run.WINE, setup_run.EXE
    unittest.main(argv=argv, verbosity=2)
