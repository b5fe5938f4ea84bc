#!/usr/bin/env python3
"""status on small simulator-like folders: the built module and default
sound where they belong, copies where the simulator does not look, and the
aircraft panels that place the gauge; then each thing that goes wrong,
named by its file.

    check_status.py WINE VELK_Trim_Sound_Setup.exe MODULE.gau SOUND.wav DAMAGED_DIR

DAMAGED_DIR holds the module's damaged copies that tests/damaged_modules.py
makes, one NAME.gau a way.
"""
import os
import shutil
import tempfile
import unittest

import setup_run
from setup_run import run, write

MODULE = SOUND = DAMAGED = None
PLACED = b"[Window00]\r\nfile=main.bmp\r\ngauge00=Cessna!Airspeed, 1, 2\r\ngauge01=VELK_Trim_Sound, 5, 6\r\n"


class Status(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.sim = os.path.join(self.tmp.name, "FS98")
        setup_run.give_module(self.sim, MODULE)
        setup_run.give_sound(self.sim, SOUND)
        write(os.path.join(self.sim, "Aircraft", "Cessna", "Panel", "panel.cfg"), PLACED)
        write(os.path.join(self.sim, "Aircraft", "Learjet", "Panel", "panel.cfg"), b"[Window00]\r\ngauge00=A!b,1,1\r\n")

    def tearDown(self):
        self.tmp.cleanup()

    def path(self, *parts):
        return os.path.join(self.sim, *parts)

    def test_all_in_place(self):
        before = setup_run.snapshot(self.sim)
        for cwd, args, prefix in ((self.sim, [], ""), (self.tmp.name, ["FS98"], "FS98\\")):
            with self.subTest(cwd=cwd):
                code, out, err = run(cwd, "status", *args)
                self.assertEqual((code, err), (0, ""), out)
                said = out.splitlines()
                self.assertEqual(said[0], prefix + "Gauges\\VELK_Trim_Sound.gau: the trim sound gauge")
                self.assertRegex(said[1], r"^%sGauges\\VELK_Trim_Sound\.gau: version \d+(\.\d+){3}, same as this "
                                          r"setup program " % prefix.replace("\\", r"\\"))
                self.assertRegex(said[2], r"^%sSound\\VELK_Trim_Sound\.wav: plays " % prefix.replace("\\", r"\\"))
                self.assertEqual(said[3], prefix + "Sound\\VELK_Trim_Sound.wav: the release's own sound, as the ZIP put "
                                                   "it in")
                self.assertEqual(said[4:], [
                    prefix + "Aircraft\\Cessna\\Panel\\panel.cfg line 4: [Window00] has the gauge "
                             "(gauge01=VELK_Trim_Sound, 5, 6)",
                    "All in place: load the aircraft and move the trim to hear it."])
        self.assertEqual(setup_run.snapshot(self.sim), before, "status changes nothing")

    def test_the_sound_in_place_is_the_release_own_only_by_its_bytes(self):
        with open(SOUND, "rb") as f:
            release = f.read()
        # The same sound but one sample, and the same bytes under another name.
        other = release[:-2] + bytes([release[-2] ^ 1, release[-1]])
        for sound, said in ((other, "not the release's own sound: one put in place, or yours"),
                            (release, "the release's own sound, as the ZIP put it in")):
            with self.subTest(said):
                write(self.path("Sound", "VELK_Trim_Sound.wav"), sound)
                code, out, err = run(self.sim, "status")
                self.assertEqual((code, err), (0, ""), out)
                self.assertEqual(out.splitlines()[3], "Sound\\VELK_Trim_Sound.wav: " + said)

    def test_copies_where_the_simulator_does_not_look(self):
        for where in (("VELK_Trim_Sound.gau",), ("Aircraft", "Cessna", "Panel", "VELK_Trim_Sound.gau"),
                      ("VELK_Trim_Sound", "Gauges", "velk_trim_sound.GAU"),
                      ("Aircraft", "Cessna", "VELK_Trim_Sound.wav"), ("Gauges", "Sound", "VELK_Trim_Sound.wav"),
                      ("Aircraft", "Cessna", "Panel", "Sound", "VELK_Trim_Sound.wav")):
            write(self.path(*where), b"a copy")
        code, out, err = run(self.sim, "status")
        self.assertEqual((code, err), (0, ""), out)
        found = sorted(line for line in out.splitlines() if ": not used;" in line)
        gau = ": not used; the simulator loads only Gauges\\VELK_Trim_Sound.gau"
        wav = ": not used; the gauge plays only Sound\\VELK_Trim_Sound.wav of the simulator folder"
        self.assertEqual(found, sorted([
            "VELK_Trim_Sound.gau" + gau,
            "Aircraft\\Cessna\\Panel\\VELK_Trim_Sound.gau" + gau,
            "VELK_Trim_Sound\\Gauges\\velk_trim_sound.GAU" + gau,
            "Aircraft\\Cessna\\VELK_Trim_Sound.wav" + wav,
            "Gauges\\Sound\\VELK_Trim_Sound.wav" + wav,
            "Aircraft\\Cessna\\Panel\\Sound\\VELK_Trim_Sound.wav" + wav]))

    def test_each_problem_on_a_line_naming_its_file(self):
        cases = [
            ("no module", lambda: os.remove(self.path("Gauges", "VELK_Trim_Sound.gau")),
             "Gauges\\VELK_Trim_Sound.gau: missing; the simulator loads gauges from its Gauges folder only"),
            ("not a module", lambda: write(self.path("Gauges", "VELK_Trim_Sound.gau"), b"MZ but nothing else"),
             "Gauges\\VELK_Trim_Sound.gau: not a 32-bit Windows module"),
            ("another program", lambda: shutil.copy(setup_run.EXE, self.path("Gauges", "VELK_Trim_Sound.gau")),
             "Gauges\\VELK_Trim_Sound.gau: not a gauge module (a gauge exports ImportTable and Linkage)"),
            ("no sound", lambda: os.remove(self.path("Sound", "VELK_Trim_Sound.wav")),
             "Sound\\VELK_Trim_Sound.wav: missing; without it the gauge is silent"),
            ("a gap before the gauge", lambda: write(self.path("Aircraft", "Cessna", "Panel", "panel.cfg"),
                                                     PLACED.replace(b"gauge00", b"gauge02")),
             "Aircraft\\Cessna\\Panel\\panel.cfg: [Window00] skips a gauge number; "
             "the simulator may stop reading its gauges at a gap"),
            ("no panel has it", lambda: os.remove(self.path("Aircraft", "Cessna", "Panel", "panel.cfg")),
             "Aircraft: no aircraft's panel.cfg has the gauge; add it with "
             "VELK_Trim_Sound_Setup add Aircraft\\NAME"),
            ("not a simulator folder", lambda: shutil.rmtree(self.path("Aircraft")),
             "Aircraft: missing; is this the simulator folder?"),
        ]
        for name, spoil, line in cases:
            with self.subTest(name):
                self.tearDown()
                self.setUp()
                spoil()
                code, out, err = run(self.sim, "status")
                self.assertEqual((code, err), (1, ""), out)
                self.assertIn(line, out.splitlines())
                self.assertNotIn("All in place", out)

    def test_a_damaged_module_is_named_and_the_rest_checked(self):
        damaged = "Gauges\\VELK_Trim_Sound.gau: damaged (%s); unpack it again from the release ZIP"
        refused = "Gauges\\VELK_Trim_Sound.gau: not a 32-bit Windows module"
        cases = {
            "export_directory_far_outside": damaged % "the export directory lies outside the module",
            "export_directory_at_the_end": damaged % "the export directory lies outside the module",
            "export_name_outside": damaged % "the export directory's name lies outside the module",
            "names_table_outside": damaged % "the table of export names lies outside the module",
            "bad_e_lfanew": refused,
            "truncated": refused,
            "zeros": refused,
            "random_bytes": refused,
            "no_exports": "Gauges\\VELK_Trim_Sound.gau: not a gauge module (a gauge exports ImportTable and Linkage)",
        }
        self.assertEqual(sorted(cases), sorted(name[:-4] for name in os.listdir(DAMAGED) if name.endswith(".gau")))
        for name, line in cases.items():
            with self.subTest(name):
                shutil.copy(os.path.join(DAMAGED, name + ".gau"), self.path("Gauges", "VELK_Trim_Sound.gau"))
                code, out, err = run(self.sim, "status")
                self.assertEqual((code, err), (1, ""), out)
                said = out.splitlines()
                self.assertEqual(said[0], line)
                # It goes on with the sound and the panels.
                self.assertRegex(said[1], r"^Sound\\VELK_Trim_Sound\.wav: plays ")
                self.assertIn("Aircraft\\Cessna\\Panel\\panel.cfg line 4: [Window00] has the gauge "
                              "(gauge01=VELK_Trim_Sound, 5, 6)", said)
                self.assertNotIn("All in place", out)

    def test_a_sound_the_gauge_does_not_play(self):
        write(self.path("Sound", "VELK_Trim_Sound.wav"), b"not a RIFF file at all")
        code, out, err = run(self.sim, "status")
        self.assertEqual((code, err), (1, ""), out)
        self.assertRegex(out, r"(?m)^Sound\\VELK_Trim_Sound\.wav: silent")

    def test_a_gauge_in_a_window_that_starts_closed_and_a_panel_without_windows(self):
        cases = [
            ("the main panel elsewhere",
             b"[Window00]\r\nident=GPS\r\nvisible=0\r\ngauge00=VELK_Trim_Sound, 5, 6\r\n"
             b"[Window01]\r\nident=MAIN_PANEL\r\nvisible=1\r\n",
             "[Window00] starts closed (visible=0): the trim sound plays only while it is open; remove it and "
             "add it again to put it on [Window01], the window you fly with"),
            ("every window starts closed",
             b"[Window00]\r\nvisible=0\r\ngauge00=VELK_Trim_Sound, 5, 6\r\n[Window01]\r\nvisible=0\r\n",
             "[Window00] starts closed (visible=0): the trim sound plays only while it is open; open it in flight "
             "to hear it"),
        ]
        jet = "Aircraft\\Learjet\\Panel\\panel.cfg: only virtual-cockpit sections ([VCockpitNN]), no 2D window " \
              "([WindowNN]) for the gauge"
        write(self.path("Aircraft", "Learjet", "Panel", "panel.cfg"), b"[VCockpit01]\r\ngauge00=A!b,1,1\r\n")
        for name, panel, said in cases:
            with self.subTest(name):
                write(self.path("Aircraft", "Cessna", "Panel", "panel.cfg"), panel)
                code, out, err = run(self.sim, "status")
                self.assertEqual((code, err), (0, ""), out)
                self.assertEqual(out.splitlines()[4:], [
                    "Aircraft\\Cessna\\Panel\\panel.cfg line 4: [Window00] has the gauge (gauge00=VELK_Trim_Sound, 5, 6)"
                    if name == "the main panel elsewhere" else
                    "Aircraft\\Cessna\\Panel\\panel.cfg line 3: [Window00] has the gauge (gauge00=VELK_Trim_Sound, 5, 6)",
                    "Aircraft\\Cessna\\Panel\\panel.cfg: " + said,
                    jet,
                    "All in place: load the aircraft and move the trim to hear it."])

    def test_no_such_folder(self):
        code, out, err = run(self.tmp.name, "status", "FS2000")
        self.assertEqual((code, out, err), (1, "", "FS2000: no such folder\n"))


if __name__ == "__main__":
    args, argv = setup_run.options(__doc__, ("--module", "the built VELK_Trim_Sound.gau"),
                                   ("--sound", "the built default sound"),
                                   ("--damaged-modules", "the folder of damaged copies of the module"))
    MODULE, SOUND, DAMAGED = args.module, args.sound, args.damaged_modules
    unittest.main(argv=argv, verbosity=2)
