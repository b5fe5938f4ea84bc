#!/usr/bin/env python3
"""The setup program's resources as Windows reads them: the embedded
manifest (started as the user who starts it, so never taken for an
installer; Common Controls 6; system DPI aware; Vista to 11 named), the
version resource (the release's version and names, as the gauge module in
the same release carries them) and the icon group (16, 32 and 48 pixels as
bitmaps XP reads, 256 as PNG). Read with Debian's pefile, from the built
files or from the copies in the release ZIP.

    check_setup_resources.py --setup-exe SETUP.exe --module VELK_Trim_Sound.gau [unittest's arguments]
    check_setup_resources.py --zip VELK_Trim_Sound.zip [unittest's arguments]
"""
import re
import struct
import sys
import unittest
import xml.etree.ElementTree as ET
import zipfile

import pefile

import setup_run

SETUP = MODULE = None  # the files' bytes

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"
WINDOWS_SETTINGS = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
SUPPORTED_OS = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}": "Vista",
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "10 and 11",
}


def resources(pe):
    """(type, id) -> data of the first language."""
    found = {}
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return found
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        for entry in kind.directory.entries:
            language = entry.directory.entries[0]
            found[(kind.id, entry.id)] = pe.get_data(language.data.struct.OffsetToData, language.data.struct.Size)
    return found


def version_info(pe):
    """The fixed file version (four numbers) and the strings of the version resource."""
    fixed = pe.VS_FIXEDFILEINFO[0]
    numbers = (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF,
               fixed.FileVersionLS >> 16, fixed.FileVersionLS & 0xFFFF)
    strings = {}
    for info in pe.FileInfo[0]:
        if info.Key == b"StringFileInfo":
            for table in info.StringTable:
                strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    return numbers, strings


def numbers_in(text):
    """"1.0.0.1" and "1, 0, 0, 1" alike."""
    return tuple(int(n) for n in re.split(r"[.,]\s*", text.strip()))


class SetupResources(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.pe = pefile.PE(data=SETUP)
        cls.module = pefile.PE(data=MODULE)
        cls.found = resources(cls.pe)

    def manifest(self):
        self.assertIn((RT_MANIFEST, 1), self.found, "no manifest for the process (type 24, id 1)")
        return ET.fromstring(self.found[(RT_MANIFEST, 1)])

    def test_manifest_starts_it_as_the_user_with_no_installer_detection(self):
        levels = self.manifest().findall(f"{ASM_V3}trustInfo/{ASM_V3}security/{ASM_V3}requestedPrivileges/"
                                         f"{ASM_V3}requestedExecutionLevel")
        self.assertEqual([(e.get("level"), e.get("uiAccess")) for e in levels], [("asInvoker", "false")])

    def test_manifest_names_the_program_at_the_release_s_version(self):
        identity = self.manifest().find(f"{ASM_V1}assemblyIdentity")
        self.assertEqual(identity.get("name"), "VELK_Trim_Sound.Setup")
        self.assertEqual(numbers_in(identity.get("version")), version_info(self.module)[0])

    def test_manifest_asks_for_common_controls_6(self):
        root = self.manifest()
        wanted = [e for e in root.iter(f"{ASM_V1}assemblyIdentity")
                  if e.get("name") == "Microsoft.Windows.Common-Controls"]
        self.assertEqual(len(wanted), 1)
        identity = wanted[0]
        self.assertEqual(identity.get("version"), "6.0.0.0")
        self.assertEqual(identity.get("publicKeyToken"), "6595b64144ccf1df")
        self.assertEqual(identity.get("type"), "win32")
        self.assertIn(identity.get("processorArchitecture"), ("x86", "*"))
        dependencies = root.findall(f"{ASM_V1}dependency/{ASM_V1}dependentAssembly/{ASM_V1}assemblyIdentity")
        self.assertIn(identity, dependencies, "named outside a dependency")

    def test_manifest_is_system_dpi_aware_and_names_vista_to_11(self):
        root = self.manifest()
        aware = root.findall(f"{ASM_V3}application/{ASM_V3}windowsSettings/{WINDOWS_SETTINGS}dpiAware")
        self.assertEqual([e.text.strip() for e in aware], ["true"])
        named = [e.get("Id") for e in root.findall(f"{COMPATIBILITY}compatibility/{COMPATIBILITY}application/"
                                                    f"{COMPATIBILITY}supportedOS")]
        self.assertEqual(sorted(SUPPORTED_OS[g] for g in named if g in SUPPORTED_OS), sorted(SUPPORTED_OS.values()))
        self.assertEqual(len(named), len(SUPPORTED_OS), "an Id that names no Windows")

    def test_version_is_the_release_s_with_its_names(self):
        numbers, strings = version_info(self.pe)
        release, module_strings = version_info(self.module)
        self.assertEqual(numbers, release)
        self.assertEqual(numbers_in(strings["FileVersion"]), release)
        self.assertEqual(numbers_in(strings["ProductVersion"]), release)
        fixed = self.pe.VS_FIXEDFILEINFO[0]
        self.assertEqual((fixed.ProductVersionMS, fixed.ProductVersionLS), (fixed.FileVersionMS, fixed.FileVersionLS))
        self.assertEqual(fixed.FileType, 1, "an application")
        self.assertEqual(strings["OriginalFilename"], "VELK_Trim_Sound_Setup.exe")
        self.assertEqual(strings["InternalName"], "VELK_Trim_Sound_Setup")
        self.assertEqual(strings["ProductName"], "VELK_Trim_Sound")
        self.assertIn("VELK_Trim_Sound", strings["FileDescription"])
        for name in ("CompanyName", "LegalCopyright"):
            self.assertEqual(strings[name], module_strings[name], name)

    def test_icon_group_holds_the_sizes_drawn(self):
        groups = [key for key in self.found if key[0] == RT_GROUP_ICON]
        self.assertEqual(len(groups), 1)
        group = self.found[groups[0]]
        reserved, kind, count = struct.unpack_from("<HHH", group)
        self.assertEqual((reserved, kind), (0, 1))
        sizes = []
        for i in range(count):
            width, height, _, _, planes, bits, size, icon_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
            side = width or 256
            sizes.append(side)
            with self.subTest(side):
                self.assertEqual(width, height)
                self.assertEqual(bits, 32)
                image = self.found.get((RT_ICON, icon_id))
                self.assertIsNotNone(image, "the group names an icon that is not there")
                self.assertEqual(len(image), size)
                if side == 256:
                    self.assertTrue(image.startswith(b"\x89PNG\r\n\x1a\n"))
                else:
                    # A DIB, which XP reads (it reads no PNG): colour and mask.
                    header, dib_width, dib_height, _, dib_bits = struct.unpack_from("<IiiHH", image)
                    self.assertEqual((header, dib_width, dib_height, dib_bits), (40, side, 2 * side, 32))
                    colour = image[40:40 + side * side * 4]
                    opaque = sum(1 for a in colour[3::4] if a >= 128)
                    self.assertGreater(opaque, side * side // 4, "nearly nothing drawn")
                    self.assertLess(opaque, side * side, "no transparent corners")
        self.assertEqual(sorted(sizes), [16, 32, 48, 256])


if __name__ == "__main__":
    args, argv = setup_run.command_line(
        __doc__, optional=(("--setup-exe", "the built VELK_Trim_Sound_Setup.exe"),
                           ("--module", "the built VELK_Trim_Sound.gau, whose version is the release's"),
                           ("--zip", "the release ZIP: both files as it holds them")))
    if args.zip:
        with zipfile.ZipFile(args.zip) as archive:
            SETUP = archive.read("VELK_Trim_Sound_Setup.exe")
            MODULE = archive.read("Gauges/VELK_Trim_Sound.gau")
    elif args.setup_exe and args.module:
        with open(args.setup_exe, "rb") as f:
            SETUP = f.read()
        with open(args.module, "rb") as f:
            MODULE = f.read()
    else:
        sys.exit("check_setup_resources.py: give --zip, or --setup-exe and --module")
    unittest.main(argv=argv, verbosity=2)
