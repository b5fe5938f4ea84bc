#!/usr/bin/env python3
"""The release ZIP as a simulator user unpacks it into the simulator
folder: the module in Gauges and the default sound in Sound as built, the
setup program, the install note, the licence and the list of changes at the
top; the same inputs packed again give the same bytes; a list of changes
that does not name the module's version is refused; and the setup program
unpacked from it runs under Wine on its own and finds the gauge and its
sound where they landed.

    check_release.py --zip VELK_Trim_Sound.zip --module BUILT.gau --sound BUILT.wav \
        --setup-exe BUILT_SETUP.exe --packer make_release.py --install-note INSTALL.txt \
        --licence LICENSE --changes CHANGES.txt --wine WINE
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import unittest
import zipfile

import pefile

from wav_format import read_pcm16

ZIP = MODULE = SOUND = SETUP = PACKER = NOTE = GERMAN_NOTE = LICENCE = CHANGES = WINE = None


def read(path):
    with open(path, "rb") as f:
        return f.read()


def windows(path):
    """A text file of the repository as the ZIP should carry it: CR LF."""
    return read(path).replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")


def module_version(path):
    """The module's file version as Windows reads its version resource."""
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories([pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    fixed = pe.VS_FIXEDFILEINFO[0]
    ms, ls = fixed.FileVersionMS, fixed.FileVersionLS
    return "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)


class Release(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.sim = os.path.join(cls.tmp.name, "simulator")
        os.mkdir(cls.sim)
        with zipfile.ZipFile(ZIP) as archive:
            cls.bad_entry = archive.testzip()
            cls.names = archive.namelist()
            archive.extractall(cls.sim)
        cls.unpacked = lambda _, name: read(os.path.join(cls.sim, name))

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_mirrors_the_simulator_folder_with_the_built_files(self):
        entries = {
            "Gauges/VELK_Trim_Sound.gau": read(MODULE),
            "Sound/VELK_Trim_Sound.wav": read(SOUND),
            "VELK_Trim_Sound_Setup.exe": read(SETUP),
            "INSTALL.txt": windows(NOTE),
            "INSTALL-de.txt": read(GERMAN_NOTE).decode("utf-8").encode("cp1252").replace(b"\n", b"\r\n"),
            "LICENSE.txt": windows(LICENCE),
            "CHANGES.txt": windows(CHANGES),
        }
        self.assertIsNone(self.bad_entry)
        self.assertEqual(sorted(self.names), sorted(entries))
        unpacked = sorted(os.path.relpath(os.path.join(root, name), self.sim)
                          for root, _, names in os.walk(self.sim) for name in names)
        self.assertEqual(unpacked, sorted(n.replace("/", os.sep) for n in self.names))
        for name, data in entries.items():
            with self.subTest(name):
                self.assertEqual(self.unpacked(name), data)

    def test_same_inputs_same_bytes(self):
        again = os.path.join(self.tmp.name, "again.zip")
        subprocess.run([sys.executable, "-B", PACKER, again, MODULE, SOUND, NOTE, GERMAN_NOTE, SETUP, LICENCE, CHANGES],
                       check=True)
        self.assertEqual(read(again), read(ZIP))

    def test_changes_list_the_modules_version_first(self):
        version = module_version(MODULE)
        changes = self.unpacked("CHANGES.txt").decode("ascii")
        releases = re.findall(r"^(\d+\.\d+\.\d+\.\d+)\r$", changes, re.MULTILINE)
        self.assertEqual(releases[:1], [version])
        # A release whose list of changes was not brought up to date is not packed.
        stale = os.path.join(self.tmp.name, "stale_changes.txt")
        with open(stale, "w") as f:
            f.write("What changed.\n\n0.9.0.0\n-------\n\nAn older one.\n\n%s\n-------\n" % version)
        refused = os.path.join(self.tmp.name, "refused.zip")
        done = subprocess.run([sys.executable, "-B", PACKER, refused, MODULE, SOUND, NOTE, GERMAN_NOTE, SETUP, LICENCE, stale],
                              capture_output=True, text=True)
        self.assertNotEqual(done.returncode, 0)
        self.assertIn("lists 0.9.0.0 as the newest release, but the module is version %s" % version, done.stderr)
        self.assertFalse(os.path.exists(refused))

    def test_licence_is_a_permissive_one_with_words_for_panel_builders(self):
        licence = self.unpacked("LICENSE.txt").decode("ascii").replace("\r\n", "\n")
        self.assertIn("Permission is granted to anyone to use this software for any purpose,\n"
                      "including commercial applications, and to alter it and redistribute it\n"
                      "freely", licence)
        covers = " ".join(licence.split("\n\n")[0].split())
        for what in ("VELK_Trim_Sound.gau", "its default sound VELK_Trim_Sound.wav", "VELK_Trim_Sound_Setup.exe",
                     "the panel host"):
            with self.subTest(what):
                self.assertIn(what, covers)
        self.assertRegex(licence, r"For panel builders: you may ship Gauges\\VELK_Trim_Sound\.gau and\s+"
                                  r"Sound\\VELK_Trim_Sound\.wav")

    def test_sound_is_short_16_bit_mono_pcm(self):
        fields, samples = read_pcm16(self.unpacked("Sound/VELK_Trim_Sound.wav"))
        self.assertEqual((fields["channels"], fields["bits"]), (1, 16))
        self.assertIn(fields["rate"], (22050, 44100))
        self.assertLess(len(samples) / fields["rate"], 0.7)

    def test_notes_are_plain_text_for_windows(self):
        for name in ("INSTALL.txt", "INSTALL-de.txt", "LICENSE.txt", "CHANGES.txt"):
            with self.subTest(name):
                raw = self.unpacked(name)
                # The German note in Windows-1252: its umlauts as Notepad shows them there.
                text = raw.decode("cp1252" if name == "INSTALL-de.txt" else "ascii")
                if name == "INSTALL-de.txt":
                    for word in ("für", "Änderung", "außerdem", "übersteuert"):
                        self.assertIn(word, text)
                self.assertTrue(raw.endswith(b"\r\n"))
                self.assertEqual(raw.count(b"\n"), raw.count(b"\r\n"), "a line without CR")
                self.assertNotIn(b"\r\r", raw)
                self.assertLessEqual(max(len(line) for line in raw.split(b"\r\n")), 78)

    def test_note_says_where_things_go_and_what_to_expect(self):
        note = self.unpacked("INSTALL.txt").decode("ascii")
        facts = [
            ("unpack into the simulator folder", r"Unpack this ZIP into your simulator folder"),
            ("the Gauges folder", r"<simulator folder>\\Gauges\\VELK_Trim_Sound\.gau"),
            ("the Sound folder", r"<simulator folder>\\Sound\\VELK_Trim_Sound\.wav"),
            ("add with the program", r"^\s*VELK_Trim_Sound_Setup add Aircraft\\<aircraft folder>\s*$"),
            ("remove and status", r"VELK_Trim_Sound_Setup remove .*\n(.*\n)*.*VELK_Trim_Sound_Setup status"),
            ("the panel.cfg line by hand", r"^\s*gaugeNN=VELK_Trim_Sound, x, y\s*$"),
            ("an example line", r"^\s*gauge\d\d=VELK_Trim_Sound, \d+, \d+\s*$"),
            ("its section", r"\[WindowNN\]"),
            ("the file", r"panel\.cfg"),
            ("reloading", r"aircraft is loaded again"),
            ("hiding the square", r"10 x 10 black square"),
            ("PCM only", r"\bPCM\b"),
            ("the first 0.7 s", r"first 0\.7 s\b"),
            ("checking a sound", r"^\s*VELK_Trim_Sound_Setup check-sound \[FILE\]\s*$"),
            ("making a sound", r"^\s*VELK_Trim_Sound_Setup make-sound \[--volume PERCENT\] \[--keep-start\]\s*$"),
            ("silence without it", r"missing.*\n?.*stays\s+silent:\s+nothing\s+else"),
            ("unblocking the download", r"Properties,\s+check\s+Unblock"),
            ("past SmartScreen", r"More\s+info,\s+then\s+Run\s+anyway"),
            ("a simulator under Program Files", r"C:\\Program Files(.*\n)*.*Run\s+as\s+administrator"),
            ("the licence named", r"LICENSE\.txt\s+\(the\s+zlib\s+licence\)"),
            ("the list of changes", r"CHANGES\.txt\s+lists\s+what\s+each\s+release\s+changed"),
            ("unpacking over a sound of one's own", r"a\s+sound\s+of\s+your\s+own\s+there\s+is\s+written\s+over"),
            ("the part for panel builders", r"^Shipping the gauge with an aircraft\r?\n-+\r?$"),
            ("its window open in flight", r"sounds\s+only\s+while\s+its\s+window\s+is\s+open"),
            ("the one shared sound", r"the\s+one\s+file\s+every\s+aircraft\s+with\s+the\s+gauge\s+shares"),
            ("uninstall takes it off a builder's panels", r"uninstalls\s+takes\s+the\s+gauge\s+off\s+your\s+aircraft"),
            ("the panel host's check", r"panel_host\.exe --folder <simulator folder> --fast"),
            ("the panel host without a sound device",
             r"4\s+means\s+the\s+gauge\s+could\s+not\s+open\s+a\s+sound\s+device"),
            ("the window add picks", r"ident=\s+names\s+the\s+main\s+panel,\s+else\s+the\s+first\s+that\s+starts\s+"
                                     r"open\s+\(visible=1\),\s+else\s+\[Window00\],\s+else\s+the\s+first\s+window"),
            ("uninstall", r"VELK_Trim_Sound_Setup uninstall"),
            ("a sound offered before it is placed", r"Choose sound\.\.\.(.*\n)*.*offers\s+the\s+sound"),
        ]
        for what, pattern in facts:
            with self.subTest(what):
                self.assertRegex(note, re.compile(pattern, re.MULTILINE))

    def test_the_german_note_gives_the_same_steps(self):
        """Every file, folder, option, section and command the English note
        names, the German one names too, under as many headings."""
        english = self.unpacked("INSTALL.txt").decode("ascii")
        german = self.unpacked("INSTALL-de.txt").decode("cp1252")
        named = re.compile(r"(?<![-\w])--[a-z][a-z-]*|[\w\\-]+\.(?:gau|wav|txt|exe|cfg|bak)\b|\[\w+\]|"
                           r"VELK_Trim_Sound_Setup [a-z-]+|gauge\w*=[^\r\n]*|\b(?:ident|visible|alias)=(?:\d|\.\.\.)?")
        # A usage line's placeholders are in the reader's words (IN OUT.wav: EIN AUS.wav).
        placeholders = {"OUT.wav", "[FILE]"}
        missing = sorted(set(named.findall(english)) - set(named.findall(german)) - placeholders)
        self.assertEqual(missing, [])
        heading = re.compile(r"^\S.*\r\n-{4,}\r$", re.MULTILINE)
        self.assertEqual(len(heading.findall(german)), len(heading.findall(english)))
        self.assertIn("--language en", german)

    def test_setup_program_from_the_zip_finds_the_gauge_and_sound(self):
        done = subprocess.run([WINE, "VELK_Trim_Sound_Setup.exe", "status", "--language", "en"], cwd=self.sim, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=120)
        out = done.stdout.decode("latin-1").replace("\r\n", "\n")
        self.assertEqual(done.stderr, b"")
        lines = out.splitlines()
        self.assertEqual(lines[0], "Gauges\\VELK_Trim_Sound.gau: the trim sound gauge")
        version = module_version(MODULE)
        self.assertEqual(lines[1], "Gauges\\VELK_Trim_Sound.gau: version %s, same as this setup program (%s)"
                         % (version, version))
        self.assertRegex(lines[2], r"^Sound\\VELK_Trim_Sound\.wav: plays ")
        # The program knows the ZIP's sound by its bytes.
        self.assertEqual(lines[3], "Sound\\VELK_Trim_Sound.wav: the release's own sound, as the ZIP put it in")
        # Unpacked alone, it has no aircraft yet: that is its one problem.
        self.assertEqual(lines[4:], ["Aircraft: missing; is this the simulator folder?"])
        self.assertEqual(done.returncode, 1)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__, allow_abbrev=False,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    for option, text in (("--zip", "the built release ZIP"), ("--module", "the built VELK_Trim_Sound.gau"),
                         ("--sound", "the built default sound"), ("--setup-exe", "the built setup program"),
                         ("--packer", "make_release.py, which packed the ZIP"),
                         ("--install-note", "the INSTALL.txt packed into it"),
                         ("--german-note", "the INSTALL-de.txt packed into it, in UTF-8"),
                         ("--licence", "the LICENSE packed into it"), ("--changes", "the CHANGES.txt packed into it"),
                         ("--wine", "the wine program that runs the unpacked setup program")):
        parser.add_argument(option, required=True, help=text)
    args = parser.parse_args()
    ZIP, MODULE, SOUND, SETUP = args.zip, args.module, args.sound, args.setup_exe
    PACKER, NOTE, LICENCE, CHANGES, WINE = args.packer, args.install_note, args.licence, args.changes, args.wine
    GERMAN_NOTE = args.german_note
    unittest.main(argv=sys.argv[:1], verbosity=2)
