#!/usr/bin/env python3
"""Packs the release ZIP so that it unpacks straight into the simulator
folder: the module in Gauges, the default sound in Sound, and at the top
the setup program and the notes a person reads (install note in English
and in German, licence, list of changes; all with Windows line endings,
the German note in Windows-1252 as Notepad on a German Windows reads it,
the licence as LICENSE.txt so that a double-click opens it). Entries carry a fixed date
and a fixed order so that the same inputs give the same ZIP. The list of
changes must name the module's own version as its newest release: a
release whose notes forgot it is not packed.

    make_release.py OUTPUT.zip MODULE.gau SOUND.wav INSTALL.txt INSTALL-de.txt SETUP.exe LICENSE CHANGES.txt

INSTALL-de.txt is kept in UTF-8; a letter Windows-1252 lacks stops the packing.
"""
import re
import struct
import sys
import zipfile

DATE = (2024, 1, 1, 0, 0, 0)
FIXED_FILE_INFO = struct.pack("<I", 0xFEEF04BD)


def add(archive, name, data):
    entry = zipfile.ZipInfo(name, DATE)
    entry.compress_type = zipfile.ZIP_DEFLATED
    entry.external_attr = 0o644 << 16
    archive.writestr(entry, data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def windows_text(path):
    return read(path).replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")


def windows_1252_text(path):
    try:
        return read(path).decode("utf-8").encode("cp1252").replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
    except UnicodeError as e:
        sys.exit("make_release: %s: %s" % (path, e))


def module_version(module):
    """The file version of the module's fixed version record, "1.0.0.1"."""
    at = module.find(FIXED_FILE_INFO)
    if at < 0:
        sys.exit("make_release: the module has no version resource")
    ms, ls = struct.unpack_from("<II", module, at + 8)
    return "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)


def newest_release(changes):
    """The first line that is a version alone: the newest release listed."""
    found = re.search(rb"^(\d+\.\d+\.\d+\.\d+)\r?$", changes, re.MULTILINE)
    return found.group(1).decode("ascii") if found else None


def main(argv):
    if len(argv) != 8:
        sys.exit(__doc__.strip())
    output, module, sound, note, german_note, setup, licence, changes = argv
    gauge = read(module)
    listed = newest_release(read(changes))
    if listed != module_version(gauge):
        sys.exit("make_release: %s lists %s as the newest release, but the module is version %s"
                 % (changes, listed or "no release", module_version(gauge)))
    with zipfile.ZipFile(output, "w") as archive:
        add(archive, "Gauges/VELK_Trim_Sound.gau", gauge)
        add(archive, "Sound/VELK_Trim_Sound.wav", read(sound))
        add(archive, "INSTALL.txt", windows_text(note))
        add(archive, "INSTALL-de.txt", windows_1252_text(german_note))
        add(archive, "LICENSE.txt", windows_text(licence))
        add(archive, "CHANGES.txt", windows_text(changes))
        add(archive, "VELK_Trim_Sound_Setup.exe", read(setup))


if __name__ == "__main__":
    main(sys.argv[1:])
