#!/usr/bin/env python3
"""Packs the release ZIP so that it unpacks straight into the simulator
folder: the module in Gauges, the default sound in Sound, and at the top
the install note (with Windows line endings) and the setup program.
Entries carry a fixed date and a fixed order so that the same inputs give
the same ZIP.

    make_release.py OUTPUT.zip MODULE.gau SOUND.wav INSTALL.txt SETUP.exe
"""
import sys
import zipfile

DATE = (2024, 1, 1, 0, 0, 0)


def add(archive, name, data):
    entry = zipfile.ZipInfo(name, DATE)
    entry.compress_type = zipfile.ZIP_DEFLATED
    entry.external_attr = 0o644 << 16
    archive.writestr(entry, data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__.strip())
    output, module, sound, note, setup = argv
    text = read(note).replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
    with zipfile.ZipFile(output, "w") as archive:
        add(archive, "Gauges/VELK_Trim_Sound.gau", read(module))
        add(archive, "Sound/VELK_Trim_Sound.wav", read(sound))
        add(archive, "INSTALL.txt", text)
        add(archive, "VELK_Trim_Sound_Setup.exe", read(setup))


if __name__ == "__main__":
    main(sys.argv[1:])
