#!/usr/bin/env python3
"""Where the program works: one simulator folder a run, the current one
when that is a simulator folder, else its own (where the ZIP put it), said
on the first line where the two differ; every item of every command from
that one folder, and a file of the pilot's own against the current folder.
And a name split at a space: the hint to quote it.

    check_program_folder.py WINE VELK_Trim_Sound_Setup.exe SOUND.wav
"""
import os
import shutil
import tempfile
import unittest

import setup_run
from setup_run import run_exe, snapshot, tone, windows_path, write

SOUND = MODULE = None
PANEL = b"[Window00]\r\ngauge00=A!b, 1, 1\r\n"
ADDED = PANEL + b"gauge01=VELK_Trim_Sound, 2, 3\r\n"
DEMO = os.path.join("Aircraft", "Demo", "Panel", "panel.cfg")
WAV = os.path.join("Sound", "VELK_Trim_Sound.wav")


class ProgramFolder(unittest.TestCase):
    """The program sits in SimA (where its ZIP was unpacked); it is started
    in SimB (another simulator folder), in an empty folder and in SimA."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.folders = {name: os.path.join(self.tmp.name, name) for name in ("SimA", "SimB", "Empty")}
        os.makedirs(self.folders["Empty"])
        for name, seconds in (("SimA", None), ("SimB", 0.2)):
            sim = self.folders[name]
            write(os.path.join(sim, DEMO), PANEL)
            setup_run.give_module(sim, MODULE)
            if seconds is None:
                setup_run.give_sound(sim, SOUND)
            else:
                write(os.path.join(sim, WAV), tone(seconds))
        self.exe = os.path.join(self.folders["SimA"], "VELK_Trim_Sound_Setup.exe")
        shutil.copy(setup_run.EXE, self.exe)

    def tearDown(self):
        self.tmp.cleanup()

    def test_each_command_uses_one_folder_and_says_which_on_its_first_line(self):
        a_sound = "plays 0.38 s of 16-bit mono 22050 Hz PCM, then 0.32 s of silence"
        b_sound = "plays 0.20 s of 16-bit mono 22050 Hz PCM, then 0.50 s of silence"
        # Started in: the folder used, the first line, how paths in it are named, its sound.
        cases = (
            ("SimB", "SimB", "Using the simulator folder {SimB} (the current one; the program's own folder {SimA} is "
                             "another simulator folder, used only when started where there is none)", "", b_sound),
            ("Empty", "SimA", "Using the simulator folder {SimA} (the program's own; {Empty} has no Aircraft folder)",
             "{SimA}\\", a_sound),
            ("SimA", "SimA", None, "", a_sound),
        )
        for started, used, first, named, sound in cases:
            with self.subTest(started=started):
                self.tearDown()
                self.setUp()
                paths = {n: windows_path(f) for n, f in self.folders.items()}
                first = first and first.format(**paths)
                named = named.format(**paths)
                cwd = self.folders[started]
                before = {n: snapshot(f) for n, f in self.folders.items()}
                said = {}
                for args in (["status"], ["check-sound"], ["add", "Aircraft\\Demo", "--at", "2,3"],
                             ["remove", "Aircraft\\Demo"], ["uninstall"]):
                    code, out, err = run_exe(self.exe, cwd, *args)
                    self.assertEqual(err, "", args)
                    lines = out.splitlines()
                    if first is not None:
                        self.assertEqual(lines[0], first, args)
                        lines = lines[1:]
                    else:
                        self.assertNotIn("Using", out, args)
                    said[args[0]] = lines
                self.assertIn(named + "Sound\\VELK_Trim_Sound.wav: " + sound, said["status"])
                self.assertEqual(said["check-sound"][0], named + "Sound\\VELK_Trim_Sound.wav: " + sound)
                self.assertEqual(said["add"][0], named + "Aircraft\\Demo\\Panel\\panel.cfg line 3: added "
                                 "gauge01=VELK_Trim_Sound, 2, 3 to [Window00], where --at put it")
                self.assertIn(named + "Gauges\\VELK_Trim_Sound.gau: deleted", said["uninstall"])
                # Only the folder used changed: its panel back as it was, its own files gone.
                for name, folder in self.folders.items():
                    after = snapshot(folder)
                    if name != used:
                        self.assertEqual(after, before[name], name)
                        continue
                    self.assertEqual(after[DEMO], PANEL)
                    self.assertEqual(after[DEMO + ".bak"], PANEL)
                    self.assertNotIn(os.path.join("Gauges", "VELK_Trim_Sound.gau"), after)

    def test_a_file_of_the_pilots_own_is_taken_against_the_current_folder(self):
        # SimA's program in an empty folder: check-sound FILE and make-sound
        # read and write there, never in the program's own folder.
        empty = self.folders["Empty"]
        write(os.path.join(self.folders["SimA"], "mine.wav"), tone(0.1))
        code, out, err = run_exe(self.exe, empty, "check-sound", "mine.wav")
        self.assertEqual((code, out), (1, "mine.wav: cannot open: no such file\n"), err)
        write(os.path.join(empty, "mine.wav"), tone(0.3))
        code, out, err = run_exe(self.exe, empty, "check-sound", "mine.wav")
        self.assertEqual(code, 0, err)
        self.assertTrue(out.startswith("mine.wav: plays 0.30 s"), out)
        code, out, err = run_exe(self.exe, empty, "make-sound", "mine.wav", "made.wav")
        self.assertEqual((code, err), (0, ""), out)
        self.assertEqual(sorted(os.listdir(empty)), ["made.wav", "mine.wav"])

    def test_a_panel_named_is_taken_in_that_folder(self):
        empty = self.folders["Empty"]
        code, out, err = run_exe(self.exe, empty, "add", "Aircraft\\Demo", "--at", "2,3")
        self.assertEqual((code, err), (0, ""), out)
        self.assertEqual(snapshot(self.folders["SimA"])[DEMO], ADDED)
        # One found nowhere is named in that folder, with its near names.
        code, out, err = run_exe(self.exe, empty, "add", "Aircraft\\Dmeo")
        self.assertEqual((code, err.splitlines()), (1, [windows_path(self.folders["SimA"]) + "\\Aircraft\\Dmeo: "
                                                        "no such file or folder; did you mean Demo?"]))
        self.assertEqual(os.listdir(empty), [], "nothing written where it was started")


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
    args, argv = setup_run.options(__doc__, ("--sound", "the built default sound"),
                                   ("--module", "the built gauge module"))
    SOUND, MODULE = args.sound, args.module
    unittest.main(argv=argv, verbosity=2)
