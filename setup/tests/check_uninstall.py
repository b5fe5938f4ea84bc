#!/usr/bin/env python3
"""A simulator folder's life with the release, a table of steps each
compared with the listing before it: unpack, add two aircraft, make-sound
onto the gauge's sound twice, remove one, uninstall, uninstall again; after
it the folder is the one before the ZIP and what "Left:" names. Then
uninstall and remove --all on a folder with a panel shared through an alias,
a read-only panel, a second panel folder and the pilot's own sound kept as
the backup; and the sound's fates by what its backup holds.

    check_uninstall.py WINE VELK_Trim_Sound_Setup.exe MODULE SOUND
"""
import os
import shutil
import stat
import tempfile
import unittest

import setup_run
from setup_run import run, snapshot, tone, windows_path, write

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
MODULE_FILE = RELEASE_SOUND = None


def win(path):
    return path.replace("/", "\\")


def release_bytes():
    with open(RELEASE_SOUND, "rb") as f:
        return f.read()


def changes(before, after):
    """What a step did to the listing: added or changed paths with their
    bytes, and the paths deleted."""
    changed = {path: data for path, data in after.items() if before.get(path) != data}
    return changed, sorted(set(before) - set(after))


class FolderLife(unittest.TestCase):
    maxDiff = None

    def test_the_folder_after_uninstall_is_the_one_before_the_zip_and_what_is_left(self):
        with tempfile.TemporaryDirectory() as tmp:
            sim = os.path.join(tmp, "FS98")
            downloads = os.path.join(tmp, "Downloads")
            cessna = os.path.join("Aircraft", "Cessna 172II", "Panel", "panel.cfg")
            learjet = os.path.join("Aircraft", "Learjet 45", "Panel", "panel.cfg")
            glider = os.path.join("Aircraft", "Glider", "Panel", "panel.cfg")
            for name, data in {cessna: BASE, learjet: BASE, glider: BASE, glider + ".bak": b"an earlier run's",
                               os.path.join("Sound", "engine.wav"): b"the simulator's",
                               os.path.join("Gauges", "Cessna.gau"): b"another gauge"}.items():
                write(os.path.join(sim, name), data)
            write(os.path.join(downloads, "mine.wav"), tone(0.3))
            write(os.path.join(downloads, "second.wav"), tone(0.2))
            with open(MODULE_FILE, "rb") as f:
                module = f.read()
            exe = os.path.join(sim, "VELK_Trim_Sound_Setup.exe")
            before_zip = snapshot(sim)
            release = {GAUGE: module, SOUND: release_bytes(), "INSTALL.txt": b"the note\r\n",
                       "INSTALL-de.txt": b"die Anleitung\r\n",
                       "LICENSE.txt": b"the licence\r\n", "CHANGES.txt": b"the changes\r\n"}

            def unpack():
                for name, data in release.items():
                    write(os.path.join(sim, name), data)
                shutil.copy(setup_run.EXE, exe)
                return 0, "", ""

            def program(*args):
                return lambda: setup_run.run_exe(exe, sim, *args)

            placed = lambda: snapshot(sim)[SOUND]
            # Each step: what it does, its exit code, and what it must change
            # (path -> bytes, None: those the step wrote, read back) and delete.
            steps = [
                ("unpack", unpack, 0, dict.fromkeys([*release, "VELK_Trim_Sound_Setup.exe"]), []),
                ("add Cessna", program("add", "Aircraft\\Cessna 172II", "--at", "4,4"), 0,
                 {cessna: PLACED, cessna + ".bak": BASE}, []),
                ("add Learjet", program("add", "Aircraft\\Learjet 45", "--at", "4,4"), 0,
                 {learjet: PLACED, learjet + ".bak": BASE}, []),
                ("make-sound onto the gauge's sound",
                 program("make-sound", os.path.join(windows_path(downloads), "mine.wav"), "Sound\\VELK_Trim_Sound.wav"),
                 0, {SOUND: None, SOUND + ".bak": release_bytes()}, []),
                ("make-sound onto it again: the one backup stays",
                 program("make-sound", os.path.join(windows_path(downloads), "second.wav"), "Sound\\VELK_Trim_Sound.wav"),
                 0, {SOUND: None}, []),
                ("remove Learjet", program("remove", "Aircraft\\Learjet 45"), 0, {learjet: BASE}, []),
                ("uninstall", program("uninstall"), 0, {cessna: BASE}, [GAUGE, SOUND, SOUND + ".bak"]),
                ("uninstall again", program("uninstall"), 0, {}, []),
            ]
            listing = before_zip
            said = {}
            for name, step, code, changed, deleted in steps:
                with self.subTest(name):
                    got, out, err = step()
                    self.assertEqual((got, err), (code, ""), out)
                    said[name] = out.splitlines()
                    after = snapshot(sim)
                    expected = {path: after.get(path) if data is None else data for path, data in changed.items()}
                    self.assertEqual(changes(listing, after), (expected, deleted))
                    listing = after
            self.assertEqual(said["make-sound onto the gauge's sound"][1],
                             "Sound\\VELK_Trim_Sound.wav.bak: the sound as it was, kept once")
            self.assertEqual(len(said["make-sound onto it again: the one backup stays"]), 1)
            full = windows_path(sim) + "\\"
            left = [
                "Left: " + full + win(cessna) + ".bak (the panel as it was before this program first changed it)",
                "Left: " + full + win(glider) + ".bak (the panel as it was before this program first changed it)",
                "Left: " + full + win(learjet) + ".bak (the panel as it was before this program first changed it)",
                "Left: " + full + "INSTALL.txt (the release's instructions; delete it when you no longer need it)",
                "Left: " + full + "INSTALL-de.txt (the release's instructions; delete it when you no longer need it)",
                "Left: " + full + "LICENSE.txt (the release's licence; delete it when you no longer need it)",
                "Left: " + full + "CHANGES.txt (the release's list of changes; delete it when you no longer need it)",
                "Left: " + full + "VELK_Trim_Sound_Setup.exe (this program; delete it when you no longer need it)",
            ]
            self.assertEqual(said["uninstall"], [
                win(cessna) + " line 4: removed gauge01=VELK_Trim_Sound, 4, 4 from [Window00]",
                win(GAUGE) + ": deleted",
                win(SOUND) + ": deleted (put in place by this program over the release's own sound)",
                win(SOUND) + ".bak: deleted (it held only the release's own sound)",
                *left,
                "Load the aircraft again to see the change."])
            self.assertEqual(said["uninstall again"], [
                "No aircraft's panel.cfg has the gauge.", win(GAUGE) + ": not there", win(SOUND) + ": not there",
                *left])
            # The tree: the one before the ZIP, and only what Left: names.
            named = {line[len("Left: " + full):line.index(" (")] for line in left}
            self.assertEqual({path: listing.get(path) for path in before_zip}, before_zip)
            self.assertEqual({win(path) for path in set(listing) - set(before_zip)}, named - {win(glider) + ".bak"})


class Uninstall(unittest.TestCase):
    maxDiff = None

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.sim = os.path.join(self.tmp.name, "FS98")
        self.full = windows_path(self.sim) + "\\"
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
            "Left: " + self.full + win(CESSNA) + ".bak (the panel as it was before this program first changed it)"])
        self.assertEqual(said[6], "Left: " + self.full + win(TWIN_PANEL) +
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
        self.assertIn(win(SOUND) + ": left as it is: not the release's own sound, and no backup says this program put "
                                   "it there", out)
        expected[LEARJET] = BASE
        expected[LEARJET + ".bak"] = PLACED  # its first change by this program; the maker's .bak2 stays
        expected[SOUND] = b"the pilot's own sound"
        self.assertEqual(snapshot(self.sim), expected)

    def test_the_sound_by_what_it_and_its_backup_hold(self):
        os.chmod(os.path.join(self.sim, LEARJET), 0o644)
        mine = tone(0.2)
        # The sound, its backup (None: none), what uninstall says of each, and what stays.
        cases = [
            ("the release's own", release_bytes(), None, ["deleted (the release's own sound)"], {}),
            ("a sound nothing says is ours", mine, None,
             ["left as it is: not the release's own sound, and no backup says this program put it there"],
             {SOUND: mine}),
            ("put in place where there was none", mine, b"",
             ["deleted (put in place by this program, where there was no sound before)",
              "deleted (it marked that there was no sound before)"], {}),
            ("put in place over the release's", mine, release_bytes(),
             ["deleted (put in place by this program over the release's own sound)",
              "deleted (it held only the release's own sound)"], {}),
            ("put in place over the pilot's", release_bytes(), mine,
             ["the sound there before this program first put one in place, put back from " + win(SOUND) + ".bak"],
             {SOUND: mine}),
        ]
        for name, sound, backup, words, stays in cases:
            with self.subTest(name):
                write(os.path.join(self.sim, SOUND), sound)
                if backup is not None:
                    write(os.path.join(self.sim, SOUND + ".bak"), backup)
                elif os.path.exists(os.path.join(self.sim, SOUND + ".bak")):
                    os.remove(os.path.join(self.sim, SOUND + ".bak"))
                code, out, err = run(self.sim, "uninstall")
                self.assertEqual((code, err), (0, ""), out)
                said = [line for line in out.splitlines() if line.startswith(win(SOUND))]
                self.assertEqual(said, [win(SOUND) + ": " + words[0]] +
                                 [win(SOUND) + ".bak: " + w for w in words[1:]])
                now = snapshot(self.sim)
                self.assertEqual({p: now[p] for p in (SOUND, SOUND + ".bak") if p in now}, stays)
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
    args, argv = setup_run.options(__doc__, ("--module", "the built gauge module"),
                                   ("--sound", "the release's default sound"))
    MODULE_FILE, RELEASE_SOUND = args.module, args.sound
    unittest.main(argv=argv, verbosity=2)
