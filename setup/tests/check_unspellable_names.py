#!/usr/bin/env python3
"""An aircraft folder whose name has letters outside the PC's ANSI code
page ("Як-52" on a Western PC, code page 1252): status names it with what
to do, and add and remove, given the name as it reaches the program
("Aircraft\\??-52"), say the same instead of "no such file or folder", exit
1 and change nothing. Wine opens such names only under a UTF-8 locale: the
checks run with LANG=C.UTF-8.

    check_unspellable_names.py --wine WINE --setup-exe EXE --module GAU --sound WAV
"""
import os
import tempfile
import unittest

import setup_run
from setup_run import run, snapshot, write

PLACED = b"[Window00]\r\ngauge00=Cessna!Airspeed, 1, 2\r\ngauge01=VELK_Trim_Sound, 5, 6\r\n"
BARE = b"[Window00]\r\ngauge00=Yak!Airspeed, 1, 2\r\n"
WORDS = ("its name has letters this PC's code page cannot spell (shown as ?); neither this program nor the "
         "simulator can use it until it is renamed")


class UnspellableNames(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.sim = self.tmp.name
        setup_run.give_module(self.sim, ARGS.module)
        setup_run.give_sound(self.sim, ARGS.sound)
        write(os.path.join(self.sim, "Aircraft", "Cessna", "Panel", "panel.cfg"), PLACED)
        # "Як-52", and beside it a name the same but for two letters this PC
        # spells: the "?" of the name as given must not find that one.
        write(os.path.join(self.sim, "Aircraft", "Як-52", "Panel", "panel.cfg"), BARE)
        write(os.path.join(self.sim, "Aircraft", "Ab-52", "Panel", "panel.cfg"), BARE)

    def tearDown(self):
        self.tmp.cleanup()

    def test_status_names_it_as_a_warning_and_counts_the_rest(self):
        code, out, err = run(self.sim, "status")
        self.assertEqual((code, err), (0, ""), out)
        self.assertIn("Aircraft\\??-52: " + WORDS + "\n", out)
        self.assertIn("All in place", out)

    def test_add_and_remove_say_so_and_change_nothing(self):
        before = snapshot(self.sim)
        cases = [
            (["add", "Aircraft\\??-52"], "Aircraft\\??-52"),
            (["add", "Aircraft/??-52/Panel/panel.cfg"], "Aircraft/??-52"),
            (["remove", "Aircraft\\??-52\\Panel"], "Aircraft\\??-52"),
        ]
        for args, named in cases:
            with self.subTest(args=args):
                code, out, err = run(self.sim, *args)
                self.assertEqual((code, out, err), (1, "", named + ": " + WORDS + "\n"))
                self.assertEqual(snapshot(self.sim), before)

    def test_status_of_a_simulator_folder_so_named_says_so(self):
        sim = os.path.join(self.sim, "Aircraft", "Як-52")
        os.makedirs(os.path.join(sim, "Aircraft"))
        self.assertEqual(run(self.sim, "status", "Aircraft\\??-52"),
                         (1, "", "Aircraft\\??-52: " + WORDS + "\n"))

    def test_a_name_that_is_not_there_is_still_not_there(self):
        for name in ("Aircraft\\??-53", "Aircraft\\Nope"):
            with self.subTest(name=name):
                self.assertEqual(run(self.sim, "add", name), (1, "", name + ": no such file or folder\n"))

    def test_the_name_beside_it_is_added_as_ever(self):
        code, out, err = run(self.sim, "add", "Aircraft\\Ab-52")
        self.assertEqual((code, err), (0, ""), out)
        with open(os.path.join(self.sim, "Aircraft", "Ab-52", "Panel", "panel.cfg"), "rb") as f:
            self.assertIn(b"VELK_Trim_Sound", f.read())


if __name__ == "__main__":
    ARGS, argv = setup_run.options(__doc__, ("--module", "the built gauge module"), ("--sound", "the default sound"))
    unittest.main(argv=argv, verbosity=2)
