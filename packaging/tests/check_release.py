#!/usr/bin/env python3
"""The release ZIP as a simulator user unpacks it: the module and the
default sound as built, the sound where the module looks for it, and an
install note that tells where everything goes.

    check_release.py VELK_Trim_Sound.zip BUILT.gau BUILT.wav
"""
import os
import re
import sys
import tempfile
import unittest
import zipfile

from wav_format import read_pcm16

ZIP = MODULE = SOUND = None


def read(path):
    with open(path, "rb") as f:
        return f.read()


class Release(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        with zipfile.ZipFile(ZIP) as archive:
            cls.bad_entry = archive.testzip()
            cls.names = sorted(archive.namelist())
            archive.extractall(cls.tmp.name)
        cls.unpacked = lambda _, name: read(os.path.join(cls.tmp.name, name))

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_holds_the_three_files_intact(self):
        self.assertIsNone(self.bad_entry)
        self.assertEqual(self.names,
                         ["INSTALL.txt", "Sound/VELK_Trim_Sound.wav", "VELK_Trim_Sound.gau"])
        self.assertEqual(self.unpacked("VELK_Trim_Sound.gau"), read(MODULE))
        self.assertEqual(self.unpacked("Sound/VELK_Trim_Sound.wav"), read(SOUND))

    def test_sound_is_short_16_bit_mono_pcm(self):
        fields, samples = read_pcm16(self.unpacked("Sound/VELK_Trim_Sound.wav"))
        self.assertEqual((fields["channels"], fields["bits"]), (1, 16))
        self.assertIn(fields["rate"], (22050, 44100))
        self.assertLess(len(samples) / fields["rate"], 0.7)

    def test_note_is_plain_text_for_windows(self):
        raw = self.unpacked("INSTALL.txt")
        raw.decode("ascii")
        self.assertTrue(raw.endswith(b"\r\n"))
        self.assertEqual(raw.count(b"\n"), raw.count(b"\r\n"), "a line without CR")
        self.assertNotIn(b"\r\r", raw)

    def test_note_says_where_things_go_and_what_to_expect(self):
        note = self.unpacked("INSTALL.txt").decode("ascii")
        facts = [
            ("the Gauges folder", r"<simulator folder>\\Gauges\\VELK_Trim_Sound\.gau"),
            ("the Sound folder", r"<simulator folder>\\Sound\\VELK_Trim_Sound\.wav"),
            ("the panel.cfg line", r"^\s*gaugeNN=VELK_Trim_Sound, x, y\s*$"),
            ("an example line", r"^\s*gauge\d\d=VELK_Trim_Sound, \d+, \d+\s*$"),
            ("its section", r"\[WindowNN\]"),
            ("the file", r"panel\.cfg"),
            ("reloading", r"aircraft is loaded again"),
            ("hiding the square", r"10 x 10 black square"),
            ("PCM only", r"\bPCM\b"),
            ("the first 0.7 s", r"first 0\.7 s\b"),
            ("silence without it", r"missing.*\n?.*stays\s+silent:\s+nothing\s+else"),
        ]
        for what, pattern in facts:
            with self.subTest(what):
                self.assertRegex(note, re.compile(pattern, re.MULTILINE))


if __name__ == "__main__":
    ZIP, MODULE, SOUND = sys.argv[1:4]
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)
