#!/usr/bin/env python3
"""Writes the seed inputs of the native fuzz targets, one folder each, from
the tests' fixtures:

    make_seeds.py --out DIR --codec-corpus DIR --wave-corpus DIR --panels DIR...

    DIR/panel_cfg    the panel files given
    DIR/bitmap_spot  small BMPs of every depth the reader takes, made here
    DIR/mp3_file     the codec corpus' files (MP3, WAV and the other kinds)
    DIR/sound_format and DIR/codec_record
                     each WAV's format chunk (its length first, two bytes
                     little-endian) and the start of its data chunk
    DIR/sound_samples the same with three bytes of a volume before the data
    DIR/mp3_read_file the codec corpus' files after a byte of no gap and two of their length
    DIR/sound_level  the channels, rate and a volume, then 16-bit samples
    DIR/wave_file    the mutation run's seed files and the codec corpus' WAVs

Each file is cut to SEED_BYTES: the targets look at the first bytes, and
short inputs keep the fuzzer quick. The same fixtures give the same bytes.
Prints nothing but errors.
"""

import argparse
import os
import shutil
import struct
import sys

SEED_BYTES = 16384


def chunks(riff):
    """(id, body) of each chunk of a RIFF WAVE file, as far as it goes."""
    at = 12
    while at + 8 <= len(riff):
        ident, size = struct.unpack_from("<4sI", riff, at)
        yield ident, riff[at + 8:at + 8 + size]
        at += 8 + size + (size & 1)


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data[:SEED_BYTES])


def bmp(width, height, bits, top_down=False):
    """An uncompressed BMP with a grey palette or a gradient of colours."""
    colours = 1 << bits if bits <= 8 else 0
    palette = b"".join(bytes((i * 255 // max(colours - 1, 1),) * 3 + (0,)) for i in range(colours))
    stride = (width * bits + 31) // 32 * 4
    rows = bytearray()
    for y in range(height):
        row = bytearray(stride)
        for x in range(width):
            value = (x * 7 + y * 13) & 0xFF
            if bits >= 24:
                row[x * bits // 8:x * bits // 8 + 3] = bytes((value, 255 - value, value // 2))
            else:
                index = value % colours
                shift = 8 - bits * (x % (8 // bits) + 1)
                row[x * bits // 8] |= index << shift
        rows += row
    offset = 14 + 40 + len(palette)
    head = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, -height if top_down else height, 1, bits, 0, len(rows),
                       2835, 2835, colours, 0)
    return head + info + palette + bytes(rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__, allow_abbrev=False,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True)
    parser.add_argument("--codec-corpus", required=True)
    parser.add_argument("--wave-corpus", required=True)
    parser.add_argument("--panels", nargs="+", required=True)
    args = parser.parse_args()
    shutil.rmtree(args.out, ignore_errors=True)

    for folder in args.panels:
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name), "rb") as f:
                write(os.path.join(args.out, "panel_cfg"), os.path.basename(folder) + "_" + name, f.read())

    for bits in (1, 4, 8, 24, 32):
        for width, height, top_down in ((12, 10, False), (23, 17, True), (9, 40, False)):
            write(os.path.join(args.out, "bitmap_spot"), "bmp%d_%dx%d%s.bmp" % (bits, width, height, "_down" if top_down else ""),
                  bmp(width, height, bits, top_down))

    waves = []
    for folder in (args.codec_corpus, args.wave_corpus):
        for name in sorted(os.listdir(folder)):
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                data = f.read()
            if folder == args.codec_corpus:
                write(os.path.join(args.out, "mp3_file"), name, data)
                # The file as it is: no gap, all of it the head.
                head = data[:SEED_BYTES - 3]
                write(os.path.join(args.out, "mp3_read_file"), name, struct.pack("<BH", 0, len(head)) + head)
            if data[:4] == b"RIFF" and data[8:12] == b"WAVE":
                waves.append((name, data))

    for name, data in waves:
        write(os.path.join(args.out, "wave_file"), name, data)
        found = dict(chunks(data))
        fmt, samples = found.get(b"fmt "), found.get(b"data", b"")
        if fmt is None or len(fmt) < 16:
            continue
        record = struct.pack("<H", len(fmt)) + fmt + samples[:4096]
        write(os.path.join(args.out, "sound_format"), name, record)
        write(os.path.join(args.out, "codec_record"), name, record)
        # The volume's three bytes first, then the data (100 %, start cut).
        write(os.path.join(args.out, "sound_samples"), name,
              struct.pack("<H", len(fmt)) + fmt + struct.pack("<BH", 0, 99) + samples[:4096])
        tag, channels, rate = struct.unpack_from("<HHI", fmt)
        bits = struct.unpack_from("<H", fmt, 14)[0]
        if tag == 1 and bits == 16 and 1 <= channels <= 8:
            write(os.path.join(args.out, "sound_level"), name,
                  struct.pack("<BId", channels - 1, rate, 150.0) + samples[:8192])
    return 0


if __name__ == "__main__":
    sys.exit(main())
