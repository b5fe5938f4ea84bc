#!/usr/bin/env python3
"""Panels shared through "[fltsim] alias=" (the alias names a panel folder,
or a panel.cfg, relative to the Aircraft folder): add and remove change the
panel it names, byte for byte as if that one had been named, status counts
the aircraft as having the gauge, and an alias to nowhere or round in a loop
is reported and nothing changes.

    check_shared_panels.py WINE VELK_Trim_Sound_Setup.exe
"""
import os
import tempfile
import unittest

import setup_run
from setup_run import run, snapshot, write

BASE = b"[Window00]\r\nfile=main.bmp\r\ngauge00=Cessna!Airspeed, 1, 2\r\n\r\n[Window01]\r\ngauge00=A!b, 0, 0\r\n"
ADDED = BASE.replace(b"gauge00=Cessna!Airspeed, 1, 2\r\n",
                     b"gauge00=Cessna!Airspeed, 1, 2\r\ngauge01=VELK_Trim_Sound, 4, 4\r\n")
FLOATS = os.path.join("Aircraft", "Cessna 182S Floats", "Panel", "panel.cfg")
TARGET = os.path.join("Aircraft", "Cessna 182S", "Panel", "panel.cfg")


class SharedPanel(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.sim = self.tmp.name
        setup_run.give_module(self.sim, ARGS.module)
        write(os.path.join(self.sim, TARGET), BASE)

    def tearDown(self):
        self.tmp.cleanup()

    def alias(self, text, where=FLOATS):
        write(os.path.join(self.sim, where), text)

    def test_add_and_remove_change_the_panel_the_alias_names(self):
        # As the simulator reads it: any case, spaces around =, a comment,
        # a panel folder or the panel.cfg itself.
        for alias, value in ((b"[fltsim]\r\nalias=Cessna 182S\\Panel\r\n", "Cessna 182S\\Panel"),
                             (b"// shared\n[FLTSIM]\nAlias = Cessna 182S\\Panel  // the land version\n",
                              "Cessna 182S\\Panel"),
                             (b"[fltsim]\nalias=Cessna 182S\\Panel\\panel.cfg\n", "Cessna 182S\\Panel\\panel.cfg")):
            with self.subTest(alias):
                self.tearDown()
                self.setUp()
                self.alias(alias)
                before = snapshot(self.sim)
                for named in ("Aircraft\\Cessna 182S Floats", FLOATS.replace("/", "\\")):
                    code, out, err = run(self.sim, "add", named, "--at", "4,4")
                    self.assertEqual((code, err), (0, ""), out)
                    self.assertEqual(out.splitlines()[0],
                                     "Aircraft\\Cessna 182S Floats\\Panel\\panel.cfg: shares the panel of "
                                     "Aircraft\\Cessna 182S\\Panel\\panel.cfg ([fltsim] alias=%s)" % value)
                    self.assertIn("added gauge01=VELK_Trim_Sound, 4, 4 to [Window00]", out)
                    after = snapshot(self.sim)
                    self.assertEqual(after[TARGET], ADDED)
                    self.assertEqual(after[FLOATS], alias, "the alias panel stays as it was")
                    self.assertEqual(after[TARGET + ".bak"], BASE)
                    code, out, err = run(self.sim, "remove", named)
                    self.assertEqual((code, err), (0, ""), out)
                    self.assertIn("removed gauge01=VELK_Trim_Sound, 4, 4 from [Window00]", out)
                    self.assertEqual(snapshot(self.sim)[TARGET], BASE)
                    # The one backup, of the panel it names, is all that is new.
                    os.remove(os.path.join(self.sim, TARGET + ".bak"))
                    self.assertEqual(snapshot(self.sim), before)

    def test_status_counts_an_aircraft_whose_shared_panel_has_the_gauge(self):
        self.alias(b"[fltsim]\nalias=Cessna 182S\\Panel\n")
        write(os.path.join(self.sim, TARGET), ADDED)
        code, out, err = run(self.sim, "status")
        self.assertEqual(err, "")
        said = out.splitlines()
        self.assertIn("Aircraft\\Cessna 182S Floats\\Panel\\panel.cfg: shares the panel of "
                      "Aircraft\\Cessna 182S\\Panel\\panel.cfg ([fltsim] alias=Cessna 182S\\Panel), "
                      "which has the gauge in [Window00]", said)
        self.assertIn("Aircraft\\Cessna 182S\\Panel\\panel.cfg line 4: [Window00] has the gauge "
                      "(gauge01=VELK_Trim_Sound, 4, 4)", said)
        self.assertNotIn("no aircraft's panel.cfg has the gauge", out)

    def test_an_alias_to_nowhere_or_round_in_a_loop_changes_nothing(self):
        cases = [
            ("missing panel", {FLOATS: b"[fltsim]\nalias=Cessna 172\\Panel\n"},
             r"Floats\\Panel\\panel\.cfg: \[fltsim\] alias=Cessna 172\\Panel names no panel "
             r"\(no Aircraft\\Cessna 172\\Panel\)"),
            ("itself", {FLOATS: b"[fltsim]\nalias=Cessna 182S Floats\\Panel\n"},
             r"alias=Cessna 182S Floats\\Panel leads back to .*: the aliases go round in a loop"),
            ("two aircraft naming each other",
             {FLOATS: b"[fltsim]\nalias=Amphib\\Panel\n",
              os.path.join("Aircraft", "Amphib", "Panel", "panel.cfg"): b"[fltsim]\nalias=Cessna 182S Floats\\Panel\n"},
             r"Amphib\\Panel\\panel\.cfg: \[fltsim\] alias=Cessna 182S Floats\\Panel leads back to "
             r".*: the aliases go round in a loop"),
        ]
        for name, files, said in cases:
            with self.subTest(name):
                self.tearDown()
                self.setUp()
                for where, text in files.items():
                    self.alias(text, where)
                before = snapshot(self.sim)
                for command in ("add", "remove"):
                    code, out, err = run(self.sim, command, "Aircraft\\Cessna 182S Floats")
                    self.assertEqual(code, 1, (command, out, err))
                    self.assertRegex(err, said)
                    self.assertEqual(snapshot(self.sim), before)
                code, out, err = run(self.sim, "status")
                self.assertRegex(out, said)
                self.assertEqual(snapshot(self.sim), before)


if __name__ == "__main__":
    ARGS, argv = setup_run.options(__doc__, ("--module", "the built gauge module"))
    unittest.main(argv=argv, verbosity=2)
