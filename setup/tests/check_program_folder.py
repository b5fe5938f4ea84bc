#!/usr/bin/env python3
"""Where the program works when it is not started in the simulator folder
(the ZIP unpacked there, the program started from elsewhere by its full
path): its own folder, said on the first line; the current folder when that
is a simulator folder. And a name split at a space: the hint to quote it.

    check_program_folder.py WINE VELK_Trim_Sound_Setup.exe SOUND.wav
"""
import os
import shutil
import subprocess
import tempfile
import unittest

import setup_run
from setup_run import snapshot, write

SOUND = None
PANEL = b"[Window00]\r\ngauge00=A!b, 1, 1\r\n"


def run_exe(exe, cwd, *args):
    done = subprocess.run([setup_run.WINE, exe, *args], cwd=cwd, stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=120)
    text = lambda b: b.decode("latin-1").replace("\r\n", "\n")
    return done.returncode, text(done.stdout), text(done.stderr)


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class ProgramFolder(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.sim = os.path.join(self.tmp.name, "FS98")
        self.elsewhere = os.path.join(self.tmp.name, "Downloads")
        os.makedirs(self.elsewhere)
        write(os.path.join(self.sim, "Aircraft", "Demo", "Panel", "panel.cfg"), PANEL)
        os.makedirs(os.path.join(self.sim, "Sound"))
        shutil.copy(SOUND, os.path.join(self.sim, "Sound", "VELK_Trim_Sound.wav"))
        self.exe = os.path.join(self.sim, "VELK_Trim_Sound_Setup.exe")
        shutil.copy(setup_run.EXE, self.exe)
        self.using = ("Using the simulator folder %s (the program's own; %s has no Aircraft folder)"
                      % (windows_path(self.sim), windows_path(self.elsewhere)))

    def tearDown(self):
        self.tmp.cleanup()

    def test_from_another_folder_every_command_uses_its_own(self):
        sim = windows_path(self.sim)
        code, out, err = run_exe(self.exe, self.elsewhere, "status")
        said = out.splitlines()
        self.assertEqual(said[0], self.using)
        self.assertIn(sim + "\\Sound\\VELK_Trim_Sound.wav: plays 0.38 s of 16-bit mono 22050 Hz PCM, "
                      "then 0.32 s of silence", said)
        self.assertIn(sim + "\\Gauges\\VELK_Trim_Sound.gau: missing; the simulator loads gauges from its Gauges "
                      "folder only", said)
        self.assertEqual((code, err), (1, ""))

        code, out, err = run_exe(self.exe, self.elsewhere, "check-sound")
        self.assertEqual((code, err), (0, ""))
        self.assertEqual(out.splitlines()[0], self.using)
        self.assertRegex(out.splitlines()[1], r"^Sound\\VELK_Trim_Sound\.wav: plays 0\.38 s")

        code, out, err = run_exe(self.exe, self.elsewhere, "add", "Aircraft\\Demo", "--at", "2,3")
        self.assertEqual((code, err), (0, ""), out)
        self.assertEqual(out.splitlines()[0], self.using)
        self.assertIn(sim + "\\Aircraft\\Demo\\Panel\\panel.cfg line 3: added gauge01=VELK_Trim_Sound, 2, 3", out)
        panel = os.path.join("Aircraft", "Demo", "Panel", "panel.cfg")
        self.assertEqual(snapshot(self.sim)[panel], PANEL + b"gauge01=VELK_Trim_Sound, 2, 3\r\n")
        code, out, err = run_exe(self.exe, self.elsewhere, "remove", "Aircraft\\Demo")
        self.assertEqual((code, err), (0, ""), out)
        self.assertEqual(snapshot(self.sim)[panel], PANEL)
        self.assertEqual(os.listdir(self.elsewhere), [], "nothing written where it was started")

    def test_a_simulator_folder_it_is_started_in_comes_first(self):
        other = os.path.join(self.tmp.name, "FS98 copy")
        write(os.path.join(other, "Aircraft", "Demo", "Panel", "panel.cfg"), PANEL)
        code, out, err = run_exe(self.exe, other, "add", "Aircraft\\Demo", "--at", "2,3")
        self.assertEqual((code, err), (0, ""), out)
        self.assertTrue(out.startswith("Aircraft\\Demo\\Panel\\panel.cfg line 3: added"), out)
        self.assertNotIn("Using", out)
        self.assertEqual(snapshot(self.sim)[os.path.join("Aircraft", "Demo", "Panel", "panel.cfg")], PANEL)
        # A PANEL found in neither folder is named as given.
        code, out, err = run_exe(self.exe, self.elsewhere, "add", "Aircraft\\Cessna")
        self.assertEqual((code, out, err), (1, "", "Aircraft\\Cessna: no such file or folder\n"))


class NameSplitAtASpace(unittest.TestCase):
    def test_each_command_says_to_quote_it(self):
        with tempfile.TemporaryDirectory() as sim:
            write(os.path.join(sim, "Aircraft", "Cessna 182S", "Panel", "panel.cfg"), PANEL)
            before = snapshot(sim)
            quote = "a name with spaces goes in quotes"
            for args, hint in ((["add", "Aircraft\\Cessna", "182S"], 'add "Aircraft\\Cessna 182S"'),
                               (["add", "Aircraft\\Cessna", "182S", "Floats", "--at", "1,1"],
                                'add "Aircraft\\Cessna 182S Floats"'),
                               (["remove", "Aircraft\\Cessna", "182S"], 'remove "Aircraft\\Cessna 182S"'),
                               (["status", "C:\\Flight", "Simulator"], 'status "C:\\Flight Simulator"')):
                with self.subTest(args):
                    code, out, err = setup_run.run(sim, *args)
                    self.assertEqual((code, out), (2, ""))
                    self.assertIn("%s: VELK_Trim_Sound_Setup %s" % (quote, hint), err)
            code, out, err = setup_run.run(sim, "make-sound", "my", "sound.wav", "out.wav")
            self.assertEqual((code, out), (2, ""))
            self.assertIn(quote, err)
            self.assertEqual(snapshot(sim), before)


if __name__ == "__main__":
    args, argv = setup_run.options(__doc__, ("--sound", "the built default sound"))
    SOUND = args.sound
    unittest.main(argv=argv, verbosity=2)
