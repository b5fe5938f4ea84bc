#!/usr/bin/env python3
"""The program's language through the real program: --language after the
command, refused with exit 2 and the codes there are when unknown or
missing; German by the user's UI language (LC_ALL=de_DE.UTF-8 under Wine)
unless --language en says otherwise; and the numbers a German reader writes.

    check_language.py --wine WINE --setup-exe VELK_Trim_Sound_Setup.exe --sound SOUND.wav
"""
import os
import shutil
import tempfile
import unittest

import setup_run
from setup_run import run

SOUND = None
CODES = "the languages are de (Deutsch) and en (English)"


class Language(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.sound = os.path.join(self.tmp.name, "trim.wav")
        shutil.copy(SOUND, self.sound)

    def tearDown(self):
        self.tmp.cleanup()

    def test_an_unknown_or_missing_code_is_refused_with_the_codes_there_are(self):
        cases = [
            (("status", "--language", "fr"),
             "VELK_Trim_Sound_Setup status: no language \"fr\": " + CODES +
             "; see VELK_Trim_Sound_Setup status --help\n"),
            (("check-sound", "trim.wav", "--language"),
             "VELK_Trim_Sound_Setup check-sound: --language needs a code: " + CODES +
             "; see VELK_Trim_Sound_Setup check-sound --help\n"),
            (("--language", "english"), "VELK_Trim_Sound_Setup: no language \"english\": " + CODES + "\n"),
        ]
        for args, said in cases:
            with self.subTest(args=args):
                before = setup_run.snapshot(self.tmp.name)
                self.assertEqual(run(self.tmp.name, *args, language=None), (2, "", said))
                self.assertEqual(setup_run.snapshot(self.tmp.name), before)

    def test_a_refusal_under_a_german_ui_lists_the_codes_in_german(self):
        code, out, err = setup_run.run_exe(setup_run.EXE, self.tmp.name, "status", "--language", "fr", language=None,
                                           environment={"LC_ALL": "de_DE.UTF-8"})
        self.assertEqual((code, out), (2, ""))
        self.assertIn("keine Sprache \"fr\": die Sprachen sind de (Deutsch) und en (English)", err)
        self.assertNotIn(" and ", err)

    def test_german_by_the_ui_language_and_by_the_option_and_english_when_asked(self):
        german = {"LC_ALL": "de_DE.UTF-8"}
        english = {"LC_ALL": "C.UTF-8"}
        cases = [
            (german, (), "de"),
            (german, ("--language", "en"), "en"),
            (english, (), "en"),
            (english, ("--language", "de"), "de"),
        ]
        said = {}
        for environment, option, expected in cases:
            with self.subTest(environment=environment, option=option):
                # The locale Wine takes the user's UI language from.
                code, out, err = setup_run.run_exe(setup_run.EXE, self.tmp.name, "check-sound", "trim.wav", *option,
                                                   language=None, environment=environment)
                self.assertEqual((code, err), (0, ""))
                said.setdefault(expected, out)
                # The same words in the same language, whichever way it was chosen.
                self.assertEqual(out, said[expected])
        # The release's sound: 0.38 s of sound in a 0.70 s buffer, peaking at -6 dBFS.
        for number in ("0.38 s", "0.32 s", "-6.0 dBFS"):
            self.assertIn(number, said["en"])
            self.assertIn(number.replace(".", ","), said["de"])
            self.assertNotIn(number, said["de"])
        for line in said["de"].splitlines():
            self.assertNotRegex(line, r"\d\.\d", line)

if __name__ == "__main__":
    args, argv = setup_run.options(__doc__, ("--sound", "the built default sound"))
    SOUND = args.sound
    unittest.main(argv=argv, verbosity=2)
