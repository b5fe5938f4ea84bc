#!/usr/bin/env python3
"""Every field of each compressed kind's format record set to 0, 1 and its
largest value, in the codec corpus' WAVs, through check-sound and
make-sound of the real program under Wine, where the PC's own codecs run:
each run says something and exits 0 or 1, and never ends in a crash (the
prefix has no debugger, so a crash is an exit code such as 0xC0000094).

    check_record_fields.py --wine WINE --setup-exe EXE --codec-corpus DIR
"""
import os
import shutil
import struct
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor

import setup_run
from setup_run import run, write

CORPUS = None

# The record's head, from the format chunk's start: name, offset, struct code.
HEAD = [("nChannels", 2, "H"), ("nSamplesPerSec", 4, "I"), ("nAvgBytesPerSec", 8, "I"),
        ("nBlockAlign", 12, "H"), ("wBitsPerSample", 14, "H"), ("cbSize", 16, "H")]
# Each kind's file and the fields after the head its codec reads.
KINDS = [
    ("msadpcm_22050_mono.wav", [("wSamplesPerBlock", 18, "H"), ("wNumCoef", 20, "H"), ("aCoef[0].iCoef1", 22, "h"),
                                ("aCoef[6].iCoef2", 48, "h")]),
    ("msadpcm_44100_stereo.wav", [("wSamplesPerBlock", 18, "H")]),
    ("ima_11025_mono.wav", [("wSamplesPerBlock", 18, "H")]),
    ("ima_48000_stereo.wav", [("wSamplesPerBlock", 18, "H")]),
    ("gsm_8000_mono.wav", [("wSamplesPerBlock", 18, "H")]),
    ("alaw_8000_mono.wav", []),
    ("ulaw_22050_stereo.wav", []),
    ("mp3wav_22050_mono.wav", [("wID", 18, "H"), ("fdwFlags", 20, "I"), ("nBlockSize", 24, "H"),
                               ("nFramesPerBlock", 26, "H"), ("nCodecDelay", 28, "H")]),
]
LARGEST = {"H": 0xFFFF, "I": 0xFFFFFFFF, "h": 0x7FFF}
CRASHED = ("terminate called", "Unhandled", "wine: ", "abnormal program termination")


def changed(wave, offset, code, value):
    at = wave.find(b"fmt ")
    data = bytearray(wave)
    struct.pack_into("<" + code, data, at + 8 + offset, value)
    return bytes(data)


class RecordFields(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="record_fields_")

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def one(self, case):
        """Runs both commands on one changed file; the failures, as words."""
        name, data = case
        folder = os.path.join(self.dir, name)
        write(os.path.join(folder, "in.wav"), data)
        failures = []
        for args in (["check-sound", "in.wav"], ["make-sound", "in.wav", "out.wav"]):
            code, out, err = run(folder, *args)
            words = (out + err).strip()
            if code not in (0, 1) or not words or any(mark in words for mark in CRASHED):
                failures.append("%s %s: exit %#x: %s" % (name, args[0], code & 0xFFFFFFFF, words[:300]))
            elif args[0] == "make-sound" and (code == 0) != os.path.exists(os.path.join(folder, "out.wav")):
                failures.append("%s make-sound: exit %d, out.wav %s" % (name, code, "missing" if code == 0 else "written"))
        return failures

    def test_each_field_at_0_1_and_its_largest_is_said_and_survived(self):
        cases = []
        for file, extras in KINDS:
            with open(os.path.join(CORPUS, file), "rb") as f:
                wave = f.read()
            for field, offset, code in HEAD + extras:
                for value in (0, 1, LARGEST[code]):
                    name = "%s_%s_%d" % (file[:-4], field.replace("[", "").replace("]", "").replace(".", "_"), value)
                    cases.append((name, changed(wave, offset, code, value)))
        # Two at a time: each run is a Wine process of its own.
        with ThreadPoolExecutor(max_workers=2) as pool:
            failures = [f for found in pool.map(self.one, cases) for f in found]
        self.assertEqual(failures, [], "\n".join(failures))


if __name__ == "__main__":
    args, argv = setup_run.options(__doc__, ("--codec-corpus", "the codec corpus' in/ folder"))
    CORPUS = args.codec_corpus
    unittest.main(argv=argv)
