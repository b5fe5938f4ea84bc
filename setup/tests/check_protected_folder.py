#!/usr/bin/env python3
"""A simulator folder that refuses writes, as Program Files refuses them to
a program that is not elevated: the console says that only an
administrator may change files there and how to run the program so, exits
1 and changes nothing. Run elevated, the same
refusal is the platform's plain one. The folders and files are made
immutable (chattr +i), which refuses writes to root too: Wine then answers
access denied, as Windows does in a protected folder.

    check_protected_folder.py --wine WINE --setup-exe EXE --run-limited EXE --sound WAV
"""
import os
import shutil
import subprocess
import tempfile
import unittest

import setup_run
from setup_run import snapshot, windows_path, write

PLACED = b"[Window00]\r\ngauge00=Cessna!Airspeed, 1, 2\r\ngauge01=VELK_Trim_Sound, 5, 6\r\n"
BARE = b"[Window00]\r\ngauge00=Cessna!Airspeed, 1, 2\r\n"
ADMIN = "Windows lets only an administrator change files here"
WAY_OUT = "right-click the setup program, Run as administrator"


def immutable(paths, on):
    """chattr +i (or -i) on each path; a refusal fails the test, since it
    would leave nothing refused."""
    done = subprocess.run(["chattr", "+i" if on else "-i", *paths], capture_output=True, text=True)
    if done.returncode != 0:
        raise AssertionError("chattr cannot make the folder refuse writes here: " + done.stderr.strip())


class ProtectedFolder(unittest.TestCase):
    def setUp(self):
        self.sim = tempfile.mkdtemp(prefix="setup_protected_")
        write(os.path.join(self.sim, "Aircraft", "Cessna", "Panel", "panel.cfg"), BARE)
        write(os.path.join(self.sim, "Aircraft", "Piper", "Panel", "panel.cfg"), PLACED)
        setup_run.give_module(self.sim, ARGS.module)
        setup_run.give_sound(self.sim, ARGS.sound)
        # Every folder and file: nothing can be made, changed or replaced.
        self.locked = [root for root, _, _ in os.walk(self.sim)]
        self.locked += [os.path.join(root, n) for root, _, names in os.walk(self.sim) for n in names]
        self.before = snapshot(self.sim)
        immutable(self.locked, True)

    def tearDown(self):
        immutable(self.locked, False)
        shutil.rmtree(self.sim)

    def run_setup(self, limited, *args):
        # Started with a token that is so either way: Wine 8 starts programs
        # elevated, Wine 10 not.
        command = [setup_run.WINE, ARGS.run_limited] + ([] if limited else ["--elevated"]) + [windows_path(setup_run.EXE)]
        done = subprocess.run(command + setup_run.pinned(args, "en"), cwd=self.sim, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=120)
        text = lambda b: b.decode("latin-1").replace("\r\n", "\n")
        return done.returncode, text(done.stdout), text(done.stderr)

    def test_not_elevated_each_write_says_only_an_administrator_and_changes_nothing(self):
        cases = [
            (["add", "Aircraft\\Cessna"],
             "Aircraft\\Cessna\\Panel\\panel.cfg: cannot be changed: " + ADMIN + "; nothing changed; " + WAY_OUT),
            (["remove", "Aircraft\\Piper"],
             "Aircraft\\Piper\\Panel\\panel.cfg: cannot be changed: " + ADMIN + "; nothing changed; " + WAY_OUT),
            (["make-sound", "--volume", "50", "Sound\\VELK_Trim_Sound.wav", "Sound\\quieter.wav"],
             "Sound\\quieter.wav: " + ADMIN + "; nothing written; " + WAY_OUT),
        ]
        for args, line in cases:
            with self.subTest(args=args):
                code, out, err = self.run_setup(True, *args)
                self.assertEqual(code, 1, out + err)
                self.assertIn(line + "\n", err)
                self.assertEqual(snapshot(self.sim), self.before)

    def test_elevated_the_same_refusal_is_the_platforms(self):
        code, out, err = self.run_setup(False, "add", "Aircraft\\Cessna")
        self.assertEqual(code, 1, out + err)
        self.assertIn("Aircraft\\Cessna\\Panel\\panel.cfg: cannot be changed: access denied", err)
        self.assertNotIn("administrator", err)
        self.assertEqual(snapshot(self.sim), self.before)


if __name__ == "__main__":
    ARGS, argv = setup_run.options(__doc__, ("--run-limited", "the test's run_limited.exe"), ("--module", "the built gauge module"),
                                   ("--sound", "the default sound"))
    unittest.main(argv=argv, verbosity=2)
