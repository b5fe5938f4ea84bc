#!/usr/bin/env python3
"""uninstall and remove --all on a simulator-like folder with a panel shared
through an alias, a read-only panel, a second panel folder and the pilot's
own sound kept as the backup: every file compared before and after, so that
nothing but the gauge's own lines and files changed; the refusal said and
the rest still done.

    check_uninstall.py WINE VELK_Trim_Sound_Setup.exe
"""
import os
import stat
import tempfile
import unittest

import setup_run
from setup_run import run, snapshot, write

BASE = b"[Window00]\r\nident=MAIN_PANEL\r\ngauge00=Cessna!Airspeed, 1, 2\r\n\r\n[Window01]\r\ngauge00=A!b, 0, 0\r\n"
PLACED = BASE.replace(b"gauge00=Cessna!Airspeed, 1, 2\r\n",
                      b"gauge00=Cessna!Airspeed, 1, 2\r\ngauge01=VELK_Trim_Sound, 4, 4\r\n")
TWIN = b"[Window00]\nvisible=0\n[Window01]\nvisible=1\ngauge00=VELK_Trim_Sound!trim, 0, 0 // mine"
TWIN_BASE = b"[Window00]\nvisible=0\n[Window01]\nvisible=1"

CESSNA = os.path.join("Aircraft", "Cessna 182S", "Panel", "panel.cfg")
FLOATS = os.path.join("Aircraft", "Cessna 182S Floats", "Panel", "panel.cfg")
LEARJET = os.path.join("Aircraft", "Learjet", "Panel", "panel.cfg")
TWIN_PANEL = os.path.join("Aircraft", "Twin", "Panel.IFR", "panel.cfg")
GAUGE = os.path.join("Gauges", "VELK_Trim_Sound.gau")
SOUND = os.path.join("Sound", "VELK_Trim_Sound.wav")


def win(path):
    return path.replace("/", "\\")


class Uninstall(unittest.TestCase):
    maxDiff = None

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.sim = os.path.join(self.tmp.name, "FS98")
        files = {
            CESSNA: PLACED, CESSNA + ".bak": BASE,
            os.path.join("Aircraft", "Cessna 182S", "Cessna 182S.air"): b"air",
            FLOATS: b"[fltsim]\r\nalias=Cessna 182S\\Panel\r\n",
            LEARJET: PLACED, LEARJET + ".bak2": b"an older backup of the maker's",
            os.path.join("Aircraft", "Glider", "Panel", "panel.cfg"): BASE,
            TWIN_PANEL: TWIN,
            GAUGE: b"the module", os.path.join("Gauges", "Cessna.gau"): b"another gauge",
            SOUND: b"the sound put in place", SOUND + ".bak": b"the pilot's own sound",
            os.path.join("Sound", "engine.wav"): b"another sound",
        }
        for name, data in files.items():
            write(os.path.join(self.sim, name), data)
        os.chmod(os.path.join(self.sim, LEARJET), stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)

    def tearDown(self):
        os.chmod(os.path.join(self.sim, LEARJET), 0o644)
        self.tmp.cleanup()

    def test_uninstall_takes_away_only_the_gauge_and_says_what_is_left(self):
        before = snapshot(self.sim)
        code, out, err = run(self.sim, "uninstall")
        self.assertEqual(code, 1, out + err)
        expected = dict(before)
        expected[CESSNA] = BASE
        expected[TWIN_PANEL] = TWIN_BASE
        expected[TWIN_PANEL + ".bak"] = TWIN
        del expected[GAUGE]
        expected[SOUND] = b"the pilot's own sound"
        del expected[SOUND + ".bak"]
        self.assertEqual(snapshot(self.sim), expected)
        said = out.splitlines()
        self.assertEqual(said[:6], [
            win(CESSNA) + " line 4: removed gauge01=VELK_Trim_Sound, 4, 4 from [Window00]",
            win(TWIN_PANEL) + " line 5: removed gauge00=VELK_Trim_Sound!trim, 0, 0 // mine from [Window01]",
            win(TWIN_PANEL) + ".bak: the file as it was",
            win(GAUGE) + ": deleted",
            win(SOUND) + ": the sound there before this program first put one in place, put back from " +
            win(SOUND) + ".bak",
            "Left: " + win(CESSNA) + ".bak (the panel as it was before this program first changed it)"])
        self.assertEqual(said[6], "Left: " + win(TWIN_PANEL) +
                         ".bak (the panel as it was before this program first changed it)")
        self.assertRegex(said[7], r"^Left: .*\\VELK_Trim_Sound_Setup\.exe \(this program; delete it when")
        self.assertEqual(len(said), 8)
        self.assertEqual(err, win(LEARJET) + ": cannot be changed: it is read-only; nothing changed\n"
                              "Not all of it could be taken away: see the refusals above.\n")

        # Again, with the panel writable: the rest is gone already, and the
        # sound put back is the pilot's.
        os.chmod(os.path.join(self.sim, LEARJET), 0o644)
        code, out, err = run(self.sim, "uninstall")
        self.assertEqual((code, err), (0, ""), out)
        self.assertIn(win(LEARJET) + " line 4: removed gauge01=VELK_Trim_Sound, 4, 4 from [Window00]", out)
        self.assertIn(win(GAUGE) + ": not there", out)
        self.assertIn(win(SOUND) + ": left as it is: with no gauge module here it is not the one this release put in",
                      out)
        expected[LEARJET] = BASE
        expected[LEARJET + ".bak"] = PLACED  # its first change by this program; the maker's .bak2 stays
        expected[SOUND] = b"the pilot's own sound"
        self.assertEqual(snapshot(self.sim), expected)

    def test_the_release_sound_without_a_backup_is_deleted(self):
        os.remove(os.path.join(self.sim, SOUND + ".bak"))
        os.chmod(os.path.join(self.sim, LEARJET), 0o644)
        code, out, err = run(self.sim, "uninstall")
        self.assertEqual((code, err), (0, ""), out)
        self.assertIn(win(SOUND) + ": deleted", out.splitlines())
        self.assertFalse(os.path.exists(os.path.join(self.sim, SOUND)))
        self.assertTrue(os.path.exists(os.path.join(self.sim, "Sound", "engine.wav")))

    def test_remove_all_takes_it_off_every_panel_and_leaves_the_files(self):
        for cwd, args in ((".", ["remove", "--all"]), ("..", ["remove", "--all", "FS98"])):
            with self.subTest(args):
                self.tearDown()
                self.setUp()
                before = snapshot(self.sim)
                code, out, err = run(os.path.normpath(os.path.join(self.sim, cwd)), *args)
                self.assertEqual(code, 1, out + err)
                self.assertIn(win(LEARJET) + ": cannot be changed: it is read-only", err)
                expected = dict(before)
                expected[CESSNA] = BASE
                expected[TWIN_PANEL] = TWIN_BASE
                expected[TWIN_PANEL + ".bak"] = TWIN
                self.assertEqual(snapshot(self.sim), expected)
                self.assertEqual(out.count("removed gauge01=VELK_Trim_Sound, 4, 4"), 1, "the shared panel once")
                self.assertNotIn("VELK_Trim_Sound_Setup.exe", out, "only uninstall names what it leaves of itself")

    def test_a_folder_that_is_not_a_simulator_folder_is_refused(self):
        other = os.path.join(self.sim, "Gauges")
        before = snapshot(self.sim)
        for args in (["uninstall", other], ["remove", "--all", other], ["uninstall", "FS2000"]):
            code, out, err = run(self.sim, *args)
            self.assertEqual((code, out), (1, ""), args)
            self.assertRegex(err, r"(no Aircraft folder; is this the simulator folder\?|no such folder)\n$")
        self.assertEqual(snapshot(self.sim), before)


if __name__ == "__main__":
    _, argv = setup_run.options(__doc__)
    unittest.main(argv=argv, verbosity=2)
