#!/usr/bin/env python3
"""Damaged copies of a built module, as a bad download or a disk error can
leave one: each one field or one cut of the real file, so that the export
reader and the setup program's status meet real damage, one way at a time.

    damaged_modules.py --module MODULE.gau --out OUTDIR

writes OUTDIR/NAME.gau for each case below; the tests name the cases.
"""
import argparse
import os
import random
import struct

FAR_OUTSIDE = 0x7FFF0000


class Pe:
    """The few places of a PE file the cases change, as file offsets."""

    def __init__(self, data):
        self.data = data
        self.nt = struct.unpack_from("<I", data, 0x3C)[0]
        sections, optional_size = struct.unpack_from("<2xH12xH", data, self.nt + 4)
        self.optional = self.nt + 24
        self.size_of_image = struct.unpack_from("<I", data, self.optional + 56)[0]
        self.export_entry = self.optional + 96  # data directory 0
        first = self.optional + optional_size
        self.sections = [struct.unpack_from("<8xIIII", data, first + 40 * i) for i in range(sections)]

    def offset(self, rva):
        for virtual_size, virtual_address, raw_size, raw_offset in self.sections:
            if virtual_address <= rva < virtual_address + max(virtual_size, raw_size):
                return rva - virtual_address + raw_offset
        raise ValueError("RVA 0x%X lies in no section" % rva)

    def export_directory(self):
        return self.offset(struct.unpack_from("<I", self.data, self.export_entry)[0])

    def changed(self, *words):
        """The file with each (offset, value) word written over it."""
        data = bytearray(self.data)
        for offset, value in words:
            struct.pack_into("<I", data, offset, value)
        return bytes(data)


def cases(module):
    """{name: bytes} for every damaged copy of module's bytes."""
    pe = Pe(module)
    directory = pe.export_directory()
    # IMAGE_EXPORT_DIRECTORY: Name at 12, AddressOfNames at 32.
    return {
        "export_directory_far_outside": pe.changed((pe.export_entry, FAR_OUTSIDE)),
        "export_directory_at_the_end": pe.changed((pe.export_entry, pe.size_of_image - 8)),
        "export_name_outside": pe.changed((directory + 12, FAR_OUTSIDE)),
        "names_table_outside": pe.changed((directory + 32, FAR_OUTSIDE)),
        "bad_e_lfanew": pe.changed((0x3C, 0x7FFFFF00)),
        "truncated": module[:len(module) // 2],
        "zeros": bytes(len(module)),
        "random_bytes": random.Random(16).randbytes(len(module)),
        "no_exports": pe.changed((pe.export_entry, 0), (pe.export_entry + 4, 0)),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, allow_abbrev=False,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--module", required=True, help="the built module to damage")
    parser.add_argument("--out", required=True, metavar="OUTDIR", help="where the damaged copies go")
    args = parser.parse_args()
    with open(args.module, "rb") as f:
        module = f.read()
    os.makedirs(args.out, exist_ok=True)
    for name, data in cases(module).items():
        with open(os.path.join(args.out, name + ".gau"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
