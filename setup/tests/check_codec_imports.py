#!/usr/bin/env python3
"""The codec layer's program imports the Audio Compression Manager, and from
it only functions Windows XP has (the setup program's list), by name, as
the loader reads the import table.

    check_codec_imports.py --program PROGRAM.exe
"""
import os
import sys
import unittest

import pefile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import setup_run  # noqa: E402
from check_setup_imports import SYSTEM_DLLS, XP_MSACM32, imports  # noqa: E402

EXE = None


class CodecImports(unittest.TestCase):
    def test_takes_the_codecs_from_xp_s_msacm32(self):
        found = imports(pefile.PE(EXE))
        self.assertIn("MSACM32.DLL", found)
        self.assertIn("acmStreamConvert", found["MSACM32.DLL"])
        self.assertEqual(sorted(found["MSACM32.DLL"] - XP_MSACM32), [])
        self.assertEqual(sorted(set(found) - SYSTEM_DLLS), [])


if __name__ == "__main__":
    args, argv = setup_run.command_line(__doc__, ("--program", "the built codec test program"))
    EXE = args.program
    unittest.main(argv=argv, verbosity=2)
