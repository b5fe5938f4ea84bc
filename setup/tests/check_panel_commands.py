#!/usr/bin/env python3
"""add and remove on a table of panel.cfg files, run as the user runs them:
the real program under Wine, in a folder of its own. For every case the
exact bytes after add, after a second add and after remove, and the one
backup beside it; the window add picks on a table of panel shapes; for
refused cases the folder exactly as it was.

    check_panel_commands.py WINE VELK_Trim_Sound_Setup.exe
"""
import os
import re
import stat
import tempfile
import unittest

import setup_run
from setup_run import run, snapshot, write

TITLES = "[Window Titles]\nWindow00=Main Panel\nWindow01=Radios\n\n"

# name, panel.cfg before, add's arguments after PANEL, the inserted line
# and the line it goes after (None: appended to a file without a last line
# ending), the gap add warns of.
CASES = [
    ("two windows, main panel",
     TITLES + "[Window00]\nsize_mm=640\nvisible=1\ngauge00=Cessna!Airspeed, 10, 20\n"
              "gauge01=Cessna!Altimeter, 110, 20\n\n[Window01]\ngauge00=Radio!Com, 0, 0\n",
     [], "gauge02=VELK_Trim_Sound, 7, 9", "gauge01=Cessna!Altimeter, 110, 20", None),
    ("second window, the last line of the file",
     TITLES + "[Window00]\ngauge00=Cessna!Airspeed, 10, 20\n\n[Window01]\ngauge00=Radio!Com, 0, 0\n",
     ["--window", "01"], "gauge01=VELK_Trim_Sound, 7, 9", "gauge00=Radio!Com, 0, 0", None),
    ("no line ending after the last line",
     TITLES + "[Window00]\ngauge00=Cessna!Airspeed, 10, 20\n\n[Window01]\ngauge00=Radio!Com, 0, 0",
     ["--window", "1"], "gauge01=VELK_Trim_Sound, 7, 9", None, None),
    ("lower-case names, spaces around =, a comment after a value",
     "[window titles]\nwindow00 = Main\n\n[window00]\n  FILE = main.bmp\n GAUGE00 = Cessna!Airspeed, 10, 20\n"
     "Gauge01= Cessna!Clock,1,2   // the clock\nvisible = 1\n",
     [], "gauge02=VELK_Trim_Sound, 7, 9", "Gauge01= Cessna!Clock,1,2   // the clock", None),
    ("comments and blank lines; a gauge line commented out is not a gauge",
     "// demo panel\n[Window00]\n; the main panel\ngauge00=A!b, 1, 1\n\n// a comment\ngauge01=A!c, 2, 2\n"
     "// gauge02=VELK_Trim_Sound, 5, 5\n\n[Window01]\nvisible=0\n",
     [], "gauge02=VELK_Trim_Sound, 7, 9", "gauge01=A!c, 2, 2", None),
    ("a gap in the numbers: after the highest, with a warning",
     "[Window00]\ngauge00=A!b, 1, 1\ngauge01=A!c, 2, 2\ngauge03=A!d, 3, 3\n",
     [], "gauge04=VELK_Trim_Sound, 7, 9", "gauge03=A!d, 3, 3", "02"),
    ("numbers out of order: one above the highest, after the last line",
     "[Window00]\ngauge05=A!b, 1, 1\ngauge00=A!c, 2, 2\ngauge01=A!d, 3, 3\ngauge02=A!d, 3, 3\n"
     "gauge03=A!d, 3, 3\ngauge04=A!d, 3, 3\n",
     [], "gauge06=VELK_Trim_Sound, 7, 9", "gauge04=A!d, 3, 3", None),
    ("a window with no gauges yet",
     "[Window00]\nfile=\nvisible=1\n\n[Window01]\ngauge00=A!b, 1, 1\n",
     [], "gauge00=VELK_Trim_Sound, 7, 9", "visible=1", None),
    ("an empty window section, the whole file",
     "[Window00]",
     [], "gauge00=VELK_Trim_Sound, 7, 9", None, None),
    ("the [Window Titles] keys are not gauges of a window",
     "[Window Titles]\ngauge00=not a gauge\n[Window00]\nposition=0\n",
     [], "gauge00=VELK_Trim_Sound, 7, 9", "position=0", None),
]


def insert(before, line, after, eol):
    """The panel.cfg with the gauge line where it must go."""
    if after is None:
        # A file without any line ending gets the platform's.
        return before + (eol if eol in before else "\r\n") + line
    anchor = after + eol
    assert before.count(anchor) == 1, after
    return before.replace(anchor, anchor + line + eol)


class PanelCase(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name

    def tearDown(self):
        for root, _, names in os.walk(self.dir):
            for name in names:
                os.chmod(os.path.join(root, name), 0o644)
        self.tmp.cleanup()

    def fresh(self):
        """An empty folder again, for the next case of a table."""
        self.tearDown()
        self.setUp()

    def panel(self, data, name="panel.cfg"):
        write(os.path.join(self.dir, name), data)
        return name


class AddSecondAddRemove(PanelCase):
    def check(self, before, after, args, gap):
        name = self.panel(before)
        code, out, err = run(self.dir, "add", name, "--at", "7,9", *args)
        self.assertEqual(code, 0, err)
        self.assertEqual(snapshot(self.dir), {"panel.cfg": after, "panel.cfg.bak": before})
        self.assertIn("added gauge", out)
        if gap:
            self.assertRegex(err, r"panel\.cfg: warning: .*no gauge%s\b.*gap" % gap)
        else:
            self.assertEqual(err, "")

        code, out, err = run(self.dir, "add", name, "--at", "1,1", *args)
        self.assertEqual(code, 0, err)
        self.assertRegex(out, r"panel\.cfg line \d+: .* already has the gauge .*nothing changed")
        self.assertEqual(snapshot(self.dir), {"panel.cfg": after, "panel.cfg.bak": before})

        code, out, err = run(self.dir, "remove", name)
        self.assertEqual(code, 0, err)
        self.assertIn("removed gauge", out)
        self.assertEqual(snapshot(self.dir), {"panel.cfg": before, "panel.cfg.bak": before})

    def test_cases_with_either_line_ending(self):
        for name, before, args, line, after, gap in CASES:
            for eol in ("\n", "\r\n"):
                with self.subTest(name, eol=repr(eol)):
                    self.fresh()
                    text = before.replace("\n", eol)
                    expected = insert(text, line, after, eol)
                    self.check(text.encode(), expected.encode(), args, gap)

    def test_new_line_ends_like_the_line_it_follows(self):
        before = b"[Window00]\r\ngauge00=A!b, 1, 1\ngauge01=A!c, 2, 2\r\n[Window01]\n"
        after = b"[Window00]\r\ngauge00=A!b, 1, 1\ngauge01=A!c, 2, 2\r\ngauge02=VELK_Trim_Sound, 7, 9\r\n[Window01]\n"
        self.check(before, after, [], None)
        self.fresh()
        before = b"[Window00]\ngauge00=A!b, 1, 1\r\n[Window01]\r\ngauge00=A!c, 2, 2"
        after = b"[Window00]\ngauge00=A!b, 1, 1\r\n[Window01]\r\ngauge00=A!c, 2, 2\ngauge01=VELK_Trim_Sound, 7, 9"
        self.check(before, after, ["--window", "01"], None)

    def test_add_remove_add_remove_gives_the_original_bytes_and_one_backup(self):
        before = b"// made by hand\r\n[Window00]\r\nvisible=1\r\ngauge00=A!b, 1, 1\r\n[Window01]\r\nvisible=0"
        after = before.replace(b"gauge00=A!b, 1, 1\r\n", b"gauge00=A!b, 1, 1\r\ngauge01=VELK_Trim_Sound, 7, 9\r\n")
        self.panel(before)
        said = []
        for command, bytes_after in (("add", after), ("remove", before), ("add", after), ("remove", before)):
            code, out, err = run(self.dir, command, "panel.cfg", *(["--at", "7,9"] if command == "add" else []))
            self.assertEqual((code, err), (0, ""), command)
            self.assertEqual(snapshot(self.dir), {"panel.cfg": bytes_after, "panel.cfg.bak": before}, command)
            said.append("panel.cfg.bak: the file as it was" in out)
        self.assertEqual(said, [True, False, False, False], "only the first change says it made the backup")

    def test_backups_there_before_stay_and_no_other_is_made(self):
        before = b"[Window00]\ngauge00=A!b, 1, 1\n"
        after = b"[Window00]\ngauge00=A!b, 1, 1\ngauge01=VELK_Trim_Sound, 7, 9\n"
        self.panel(before)
        self.panel(b"an older backup", "panel.cfg.bak")
        self.panel(b"an older one still", "panel.cfg.bak2")
        older = {"panel.cfg.bak": b"an older backup", "panel.cfg.bak2": b"an older one still"}
        code, out, err = run(self.dir, "add", "panel.cfg", "--at", "7,9")
        self.assertEqual((code, err), (0, ""))
        self.assertNotIn(".bak", out)
        self.assertEqual(snapshot(self.dir), {"panel.cfg": after, **older})
        code, out, err = run(self.dir, "remove", "panel.cfg")
        self.assertEqual((code, err), (0, ""))
        self.assertEqual(snapshot(self.dir), {"panel.cfg": before, **older})


# name, panel.cfg, the window add picks without --window (None: refused),
# what it says of it on stdout or stderr.
SHAPES = [
    ("the main panel after a pop-up that starts closed",
     "[Window00]\nident=GPS_PANEL\nvisible=0\ngauge00=A!gps, 0, 0\n\n[Window01]\nident=MAIN_PANEL\nvisible=1\n"
     "gauge00=A!b, 1, 1\n",
     "Window01", "[Window01] is the window you fly with (its ident= names the main panel)"),
    ("ident=0 marks the main panel",
     "[Window00]\nvisible=1\ngauge00=A!b, 1, 1\n[Window01]\nident=0\nvisible=1\n[Window02]\nident=MAIN_PANEL\n",
     "Window01", "[Window01] is the window you fly with (its ident= names the main panel)"),
    ("no ident: the first that starts open",
     "[Window00]\nvisible=0\n[Window01]\nvisible=1\n[Window02]\nvisible=1\n",
     "Window01", "[Window01] is the first window that starts open (visible=1)"),
    ("all start closed: [Window00], said to be closed",
     "[Window01]\nvisible=0\n[Window00]\nvisible=0\n",
     "Window00", "[Window00] starts closed (visible=0): the trim sound plays only while it is open; open it"),
    ("keys in capitals and with spaces around =",
     "[WINDOW00]\nVISIBLE = 0\n[Window01]\n  IDENT =  main_panel   // the panel\n Visible= 1\n",
     "Window01", "[Window01] is the window you fly with (its ident= names the main panel)"),
    ("only virtual cockpits",
     "[Window Titles]\n[VCockpit01]\nsize_mm=512,512\ngauge00=A!b, 1, 1\n[VCockpit02]\n",
     None, "panel.cfg: only virtual-cockpit sections ([VCockpit01], [VCockpit02]), no 2D window ([WindowNN]) "
           "for the gauge; nothing changed"),
]


class WindowChosen(PanelCase):
    def test_add_picks_the_window_the_pilot_flies_with(self):
        for name, text, window, said in SHAPES:
            with self.subTest(name):
                self.fresh()
                self.panel(text.encode())
                before = snapshot(self.dir)
                code, out, err = run(self.dir, "add", "panel.cfg", "--at", "2,3")
                self.assertIn(said, out + err)
                if window is None:
                    self.assertEqual((code, out), (1, ""))
                    self.assertEqual(snapshot(self.dir), before)
                    continue
                self.assertEqual(code, 0, err)
                self.assertRegex(out, r"added gauge\d\d=VELK_Trim_Sound, 2, 3 to \[%s\]" % window)
                # The section the new line is in, as written in the file.
                placed = snapshot(self.dir)["panel.cfg"].decode().split("VELK_Trim_Sound")[0]
                self.assertEqual(placed.rsplit("[", 1)[1].split("]")[0].lower(), window.lower())

    def test_every_line_that_names_a_window_gives_its_title(self):
        # The pop-up a pilot knows as INFO, which starts closed, and the main
        # panel; [Window01] has no title.
        self.panel(b"[Window Titles]\r\nWindow00=Main Panel\r\nwindow04 = INFO // the pop-up\r\n\r\n"
                   b"[Window00]\r\nident=MAIN_PANEL\r\ngauge00=A!b, 1, 1\r\n[Window01]\r\ngauge00=A!c, 1, 1\r\n"
                   b"[Window04]\r\nvisible=0\r\ngauge00=A!d, 1, 1\r\n")
        code, out, err = run(self.dir, "add", "panel.cfg", "--window", "04", "--at", "1,1")
        self.assertEqual(code, 0, err)
        self.assertEqual(out.splitlines()[0],
                         'panel.cfg line 13: added gauge01=VELK_Trim_Sound, 1, 1 to [Window04] "INFO", where --at put it')
        self.assertEqual(err, 'panel.cfg: [Window04] "INFO" starts closed (visible=0): the trim sound plays only while '
                              'it is open; remove it and add it again without --window to put it on [Window00] '
                              '"Main Panel", the window you fly with\n')
        code, out, err = run(self.dir, "remove", "panel.cfg")
        self.assertEqual(out.splitlines()[0],
                         'panel.cfg line 13: removed gauge01=VELK_Trim_Sound, 1, 1 from [Window04] "INFO"')
        code, out, err = run(self.dir, "add", "panel.cfg", "--window", "01", "--at", "1,1")
        self.assertEqual(out.splitlines()[0],
                         "panel.cfg line 10: added gauge01=VELK_Trim_Sound, 1, 1 to [Window01], where --at put it")

    def test_a_gauge_in_a_window_that_starts_closed_is_said_with_what_to_do(self):
        text = "[Window00]\nvisible=0\n[Window01]\nident=MAIN_PANEL\nvisible=1\n"
        self.panel(text.encode())
        code, out, err = run(self.dir, "add", "panel.cfg", "--window", "0", "--at", "1,1")
        self.assertEqual(code, 0, err)
        self.assertEqual(err, "panel.cfg: [Window00] starts closed (visible=0): the trim sound plays only while "
                              "it is open; remove it and add it again without --window to put it on [Window01], "
                              "the window you fly with\n")
        code, out, err = run(self.dir, "add", "panel.cfg")
        self.assertEqual(code, 0, err)
        self.assertIn("[Window00] already has the gauge", out)
        self.assertIn("remove it and add it again to put it on [Window01]", err)
        self.assertEqual(run(self.dir, "remove", "panel.cfg")[0], 0)
        code, out, err = run(self.dir, "add", "panel.cfg", "--at", "1,1")
        self.assertEqual((code, err), (0, ""))
        self.assertIn("to [Window01]", out)


class AlreadyPlaced(PanelCase):
    def test_any_window_that_has_it_is_left_alone_and_remove_takes_every_line(self):
        before = (b"[Window00]\r\ngauge00=A!b, 1, 1\r\n\r\n[Window01]\r\n"
                  b"gauge00=velk_trim_sound, 3, 4\r\ngauge01=B!c, 0, 0\r\n"
                  b"[Window02]\r\ngauge00 = VELK_Trim_Sound!trim,5,6 // again\r\n")
        removed = b"[Window00]\r\ngauge00=A!b, 1, 1\r\n\r\n[Window01]\r\ngauge01=B!c, 0, 0\r\n[Window02]\r\n"
        self.panel(before)
        for args in ([], ["--window", "02"]):
            code, out, err = run(self.dir, "add", "panel.cfg", *args)
            self.assertEqual((code, err), (0, ""))
            self.assertEqual(out, "panel.cfg line 5: [Window01] already has the gauge "
                                  "(gauge00=velk_trim_sound, 3, 4); nothing changed\n")
            self.assertEqual(snapshot(self.dir), {"panel.cfg": before})
        code, out, err = run(self.dir, "remove", "panel.cfg")
        self.assertEqual(code, 0, err)
        self.assertIn("line 5: removed gauge00=velk_trim_sound, 3, 4 from [Window01]", out)
        self.assertIn("line 8: removed gauge00 = VELK_Trim_Sound!trim,5,6 // again from [Window02]", out)
        self.assertEqual(snapshot(self.dir), {"panel.cfg": removed, "panel.cfg.bak": before})

    def test_remove_with_nothing_to_remove_changes_nothing(self):
        before = b"[Window00]\ngauge00=A!b, 1, 1\n// gauge01=VELK_Trim_Sound, 1, 1\n"
        self.panel(before)
        code, out, err = run(self.dir, "remove", "panel.cfg")
        self.assertEqual((code, err), (0, ""))
        self.assertIn("panel.cfg: no window has the gauge; nothing changed", out)
        self.assertEqual(snapshot(self.dir), {"panel.cfg": before})


class Refused(PanelCase):
    def refused(self, args, pattern, commands=("add",)):
        before = snapshot(self.dir)
        for command in commands:
            code, out, err = run(self.dir, command, *args)
            self.assertEqual(code, 1, out + err)
            self.assertRegex(err, pattern)
            self.assertEqual(snapshot(self.dir), before)

    def test_no_such_file_or_folder(self):
        self.panel(b"[Window00]\n", "other.cfg")
        self.refused(["panel.cfg"], r"^panel\.cfg: no such file or folder\n$", ("add", "remove"))

    def test_no_such_window(self):
        self.panel(TITLES.encode() + b"[Window00]\ngauge00=A!b, 1, 1\n[window02]\n")
        self.refused(["panel.cfg", "--window", "01"],
                     r"^panel\.cfg: no \[Window01\] section \(its windows: \[Window00\], \[window02\]\); nothing changed\n$")
        self.panel(b"[Window Titles]\nWindow00=Main\n", "titles.cfg")
        self.refused(["titles.cfg"], r"^titles\.cfg: no \[Window00\] section \(it has no window sections\)")

    def test_not_text(self):
        self.panel(b"[Window00]\r\ngauge00=A!b, 1, 1\r\n\x00\x01\x02")
        self.refused(["panel.cfg"], r"^panel\.cfg: not a text file", ("add", "remove"))
        self.panel("[Window00]\r\n".encode("utf-16-le"))
        self.refused(["panel.cfg"], r"^panel\.cfg: not a text file", ("add", "remove"))

    def test_a_byte_order_mark_is_refused_with_words_that_name_it(self):
        mark = b"\xef\xbb\xbf"
        cases = [
            ("before the first section", mark + b"[Window00]\r\ngauge00=A!b, 1, 1\r\n", "starts line 1"),
            ("before a later section",
             b"[Window00]\r\ngauge00=A!b, 1, 1\r\n" + mark + b"[Window01]\r\ngauge00=VELK_Trim_Sound, 1, 1\r\n",
             "starts line 3"),
            ("in the middle of a line", b"[Window00]\ngauge00=A!b," + mark + b" 1, 1\n", "stands in the middle of line 2"),
        ]
        words = (r"^panel\.cfg: a UTF-8 byte-order mark \(the bytes EF BB BF\) %s, and the simulator may not read "
                 r"past it; save the file without it \(in Notepad: Save As, Encoding ANSI\); nothing changed\n$")
        for name, data, where in cases:
            with self.subTest(name):
                self.fresh()
                self.panel(data)
                self.refused(["panel.cfg"], words % where, ("add", "remove"))
                # status names it too, on the aircraft's panel, and checks the rest.
                write(os.path.join(self.dir, "Aircraft", "Plane", "Panel", "panel.cfg"), data)
                code, out, err = run(self.dir, "status")
                self.assertEqual((code, err), (1, ""), out)
                self.assertIn("Aircraft\\Plane\\Panel\\panel.cfg: a UTF-8 byte-order mark (the bytes EF BB BF) %s, "
                              "and the simulator may not read past it; save the file without it (in Notepad: Save As, "
                              "Encoding ANSI)" % where, out.splitlines())
                self.assertNotIn("window sections", out + err)

    def test_cannot_be_written(self):
        self.panel(b"[Window00]\ngauge00=A!b, 1, 1\n[Window01]\ngauge00=VELK_Trim_Sound, 1, 1\n")
        os.chmod(os.path.join(self.dir, "panel.cfg"), stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)
        self.refused(["panel.cfg"], r"^panel\.cfg: cannot be changed: .*; nothing changed\n$", ("remove",))
        self.panel(b"[Window00]\ngauge00=A!b, 1, 1\n", "locked.cfg")
        os.chmod(os.path.join(self.dir, "locked.cfg"), stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)
        self.refused(["locked.cfg", "--at", "1,1"], r"^locked\.cfg: cannot be changed: .*; nothing changed\n$")


class InASimulatorFolder(PanelCase):
    def test_add_without_this_gauge_module_changes_nothing_and_says_what_to_do(self):
        write(os.path.join(self.dir, "Aircraft", "Cessna 172II", "Panel", "panel.cfg"), b"[Window00]\r\n")
        advice = ("; the gauge would not show, so nothing changed: unpack the release ZIP into this simulator "
                  "folder first, then add the gauge again\n")
        # Gauges\VELK_Trim_Sound.gau as it is, and what add says of it; the
        # panel named here or from another folder.
        cases = [
            (None, "missing"),
            (b"MZ but no more", r"not this gauge \(.+\)"),
            (b"", r"not this gauge \(.+\)"),
        ]
        for module, problem in cases:
            for cwd, panel, named in ((self.dir, "Aircraft\\Cessna 172II", "Gauges\\VELK_Trim_Sound.gau"),
                                      (os.path.join(self.dir, "Aircraft"), "Cessna 172II\\Panel\\panel.cfg",
                                       setup_run.windows_path(self.dir) + "\\Gauges\\VELK_Trim_Sound.gau")):
                with self.subTest(module=module, cwd=cwd):
                    gauge = os.path.join(self.dir, "Gauges", "VELK_Trim_Sound.gau")
                    if module is not None:
                        write(gauge, module)
                    elif os.path.exists(gauge):
                        os.remove(gauge)
                    before = snapshot(self.dir)
                    code, out, err = run(cwd, "add", panel)
                    self.assertEqual((code, out), (1, ""), err)
                    self.assertRegex(err, "^" + re.escape(named + ": ") + problem + re.escape(advice) + "$")
                    self.assertEqual(snapshot(self.dir), before)

    def test_a_misspelled_aircraft_gets_up_to_three_near_names(self):
        for name in ("Cessna 150", "Cessna 172", "Cessna 172II", "Cessna 182S", "Cessna 182S Floats", "Learjet 45",
                     "Boeing 737-400"):
            write(os.path.join(self.dir, "Aircraft", name, "Panel", "panel.cfg"), b"[Window00]\r\n")
        cases = [
            # Nearest first, three at most: Cessna 182S, as near as Cessna 172II, is left out; at most a
            # third of the letters off, so never Cessna 182S Floats.
            ("Cessna 17", "did you mean Cessna 172, Cessna 150 or Cessna 172II?"),
            ("cesna 172II", "did you mean Cessna 172II, Cessna 172 or Cessna 182S?"),
            ("LEARJET45", "did you mean Learjet 45?"),
            ("Concorde", None),
        ]
        for typed, near in cases:
            with self.subTest(typed):
                # remove: add would first find this folder has no gauge module.
                code, out, err = run(self.dir, "remove", "Aircraft\\" + typed)
                self.assertEqual((code, out), (1, ""))
                self.assertEqual(err, "Aircraft\\%s: no such file or folder%s\n" % (typed, near and "; " + near or ""))


class AircraftFolder(PanelCase):
    def test_its_one_panel_folder_or_a_list_to_choose_from(self):
        before = b"[Window00]\r\ngauge00=A!b, 1, 1\r\n"
        write(os.path.join(self.dir, "Plane", "Panel", "panel.cfg"), before)
        write(os.path.join(self.dir, "Plane", "Plane.air"), b"air")
        code, out, err = run(self.dir, "add", "Plane", "--at", "3,4")
        self.assertEqual(code, 0, err)
        self.assertIn("Plane\\Panel\\panel.cfg line 3: added gauge01=VELK_Trim_Sound, 3, 4 to [Window00]", out)
        self.assertEqual(snapshot(self.dir)[os.path.join("Plane", "Panel", "panel.cfg")],
                         before + b"gauge01=VELK_Trim_Sound, 3, 4\r\n")

        write(os.path.join(self.dir, "Twin", "Panel", "panel.cfg"), before)
        write(os.path.join(self.dir, "Twin", "Panel.IFR", "panel.cfg"), before)
        write(os.path.join(self.dir, "Twin", "Panels of old", "readme.txt"), b"no panel here")
        everything = snapshot(self.dir)
        code, out, err = run(self.dir, "add", "Twin")
        self.assertEqual(code, 1)
        self.assertEqual(err, "Twin: this aircraft has 2 panels; name the one you mean:\n"
                              "    Twin\\Panel\\panel.cfg\n    Twin\\Panel.IFR\\panel.cfg\n")
        self.assertEqual(snapshot(self.dir), everything)

        write(os.path.join(self.dir, "Glider", "Glider.air"), b"air")
        code, out, err = run(self.dir, "remove", "Glider")
        self.assertEqual(code, 1)
        self.assertRegex(err, r"^Glider: no Panel\\panel\.cfg in this folder")


class CommandLine(PanelCase):
    def test_help_and_bad_command_lines(self):
        self.panel(b"[Window00]\n")
        for args in (["--help"], ["add", "--help"], ["remove", "--help"], ["status", "--help"], ["uninstall", "--help"]):
            code, out, err = run(self.dir, *args)
            self.assertEqual((code, err), (0, ""), args)
            self.assertRegex(out, r"^VELK_Trim_Sound_Setup", args)
        code, out, _ = run(self.dir, "--help")
        for command in ("add PANEL", "remove PANEL", "status [SIMFOLDER]", "uninstall [SIMFOLDER]", "check-sound",
                        "make-sound"):
            self.assertIn(command, out)
        # Without a command the program opens its window (setup/tests/window_tests.cpp).
        for args in (["fly"], ["add"], ["add", "panel.cfg", "--at", "3"], ["add", "panel.cfg", "--at", "-1,2"],
                     ["add", "panel.cfg", "--window"], ["add", "panel.cfg", "--window", "main"],
                     ["add", "panel.cfg", "--speed"], ["add", "panel.cfg", "other.cfg"], ["remove"],
                     ["status", "a", "b"], ["uninstall", "a", "b"], ["remove", "--all", "a", "b"]):
            code, out, err = run(self.dir, *args)
            self.assertEqual(code, 2, args)
            self.assertEqual(out, "", args)
            self.assertRegex(err, r"^VELK_Trim_Sound_Setup.*\n$", args)
        self.assertEqual(snapshot(self.dir), {"panel.cfg": b"[Window00]\n"})

    def test_every_command_reads_help_and_unknown_options_alike(self):
        self.panel(b"[Window00]\n")
        code, program_help, err = run(self.dir, "--help")
        self.assertEqual((code, err), (0, ""))
        for spelling in ("-h", "/?"):
            self.assertEqual(run(self.dir, spelling), (0, program_help, ""), spelling)
        for command in ("add", "remove", "status", "uninstall", "check-sound", "make-sound"):
            with self.subTest(command):
                code, helped, err = run(self.dir, command, "--help")
                self.assertEqual((code, err), (0, ""))
                self.assertIn(command, helped)
                for spelling in ("-h", "/?"):
                    self.assertEqual(run(self.dir, command, spelling), (0, helped, ""), spelling)
                code, out, err = run(self.dir, command, "panel.cfg", "--speed")
                self.assertEqual((code, out), (2, ""))
                self.assertEqual(err, "VELK_Trim_Sound_Setup %s: unknown option --speed; "
                                      "see VELK_Trim_Sound_Setup %s --help\n" % (command, command))
        self.assertEqual(snapshot(self.dir), {"panel.cfg": b"[Window00]\n"})


if __name__ == "__main__":
    _, argv = setup_run.options(__doc__)
    unittest.main(argv=argv, verbosity=2)
