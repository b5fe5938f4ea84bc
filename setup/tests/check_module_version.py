#!/usr/bin/env python3
"""status names the version of the gauge module in Gauges, read from that
file's own version resource, beside the setup program's, and says when the
module is from an older or a newer release: on the module of this build and
on the same module built with an older and a newer version number, and on
copies whose version resource is missing or damaged. The versions expected
are read from the files with Debian's pefile, not taken from the program.

    check_module_version.py --wine WINE --setup-exe SETUP.exe --module VELK_Trim_Sound.gau \\
        --older OLDER.gau --newer NEWER.gau --sound SOUND.wav
"""
import os
import struct
import tempfile
import unittest

import pefile

import setup_run
from setup_run import run, write

ARGS = None
GAUGE = "Gauges\\VELK_Trim_Sound.gau: "
PLACED = b"[Window00]\r\ngauge00=VELK_Trim_Sound, 5, 6\r\n"


def file_version(path):
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories([pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    fixed = pe.VS_FIXEDFILEINFO[0]
    return (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF, fixed.FileVersionLS >> 16,
            fixed.FileVersionLS & 0xFFFF)


def text(version):
    return ".".join(str(part) for part in version)


def with_fixed_signature(module, signature):
    """The module with its fixed version record's signature replaced."""
    at = module.index(struct.pack("<I", 0xFEEF04BD))
    return module[:at] + struct.pack("<I", signature) + module[at + 4:]


def without_version_resource(path):
    """The module with its version resource's type renamed: no RT_VERSION left."""
    pe = pefile.PE(path)
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id == pefile.RESOURCE_TYPE["RT_VERSION"]:
            entry.struct.Name = 0x7777
    patched = pefile.PE(data=bytes(pe.write()))
    assert not any(e.id == pefile.RESOURCE_TYPE["RT_VERSION"] for e in patched.DIRECTORY_ENTRY_RESOURCE.entries)
    return patched.write()


class ModuleVersion(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.sim = self.tmp.name
        write(os.path.join(self.sim, "Aircraft", "Cessna", "Panel", "panel.cfg"), PLACED)
        setup_run.give_sound(self.sim, ARGS.sound)

    def tearDown(self):
        self.tmp.cleanup()

    def status_with(self, module_bytes):
        write(os.path.join(self.sim, "Gauges", "VELK_Trim_Sound.gau"), module_bytes)
        code, out, err = run(self.sim, "status")
        return code, out.splitlines(), err

    def test_the_versions_built_are_older_and_newer(self):
        release = file_version(ARGS.module)
        self.assertLess(file_version(ARGS.older), release)
        self.assertGreater(file_version(ARGS.newer), release)

    def test_status_names_the_modules_version_and_the_setup_programs(self):
        release = text(file_version(ARGS.module))
        read = lambda path: open(path, "rb").read()
        cases = [
            ("this release", read(ARGS.module), 0,
             "version %s, same as this setup program (%s)" % (release, release)),
            ("an older release", read(ARGS.older), 0,
             "version %s, older than this setup program (%s); unpack this program's release ZIP "
             "into the simulator folder to update it" % (text(file_version(ARGS.older)), release)),
            ("a newer release", read(ARGS.newer), 0,
             "version %s, newer than this setup program (%s); use the setup program that came with it"
             % (text(file_version(ARGS.newer)), release)),
            ("no version resource", without_version_resource(ARGS.module), 0,
             "its version is unknown (it has no version resource); this setup program is %s; unpack it again "
             "from the release ZIP" % release),
            ("a damaged fixed version record", with_fixed_signature(read(ARGS.module), 0x12345678), 0,
             "its version is unknown (it has no version resource); this setup program is %s; unpack it again "
             "from the release ZIP" % release),
        ]
        for name, module, exit_code, words in cases:
            with self.subTest(name):
                code, said, err = self.status_with(module)
                self.assertEqual((code, err), (exit_code, ""), said)
                # The gauge's own line first, its version right after it.
                self.assertEqual(said[:2], [GAUGE + "the trim sound gauge", GAUGE + words])
                self.assertEqual(said[-1], "All in place: load the aircraft and move the trim to hear it.")

    def test_a_module_that_is_not_this_gauge_gets_no_version_line(self):
        code, said, err = self.status_with(open(setup_run.EXE, "rb").read())
        self.assertEqual(code, 1)
        self.assertEqual(said[0], GAUGE + "not a gauge module (a gauge exports ImportTable and Linkage)")
        self.assertNotIn("version", said[1])


if __name__ == "__main__":
    ARGS, argv = setup_run.options(__doc__, ("--module", "the built VELK_Trim_Sound.gau"),
                                   ("--older", "the module built with an older version number"),
                                   ("--newer", "the module built with a newer version number"),
                                   ("--sound", "the built default sound"))
    unittest.main(argv=argv, verbosity=2)
