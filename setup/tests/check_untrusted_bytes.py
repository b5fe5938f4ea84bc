#!/usr/bin/env python3
"""Files no panel or sound should hold, through the real program under Wine:
each is said in words with exit 0 or 1, never a crash or the runtime's own
words. A 200-byte MP3 whose Info frame runs past its end; an MP3 inside a
WAV whose record says 0 bytes per second; ADPCM whose record understates
its byte rate; a panel picture whose header says
32768 x 32768 (a sparse file of its whole size, and a small file behind the
header); a panel.cfg larger than a 32-bit program's memory; a panel with
gauge999999=; volumes the work does not take.

    check_untrusted_bytes.py --wine WINE --setup-exe EXE --codec-corpus DIR
"""
import os
import shutil
import struct
import sys
import tempfile
import unittest

import setup_run
from setup_run import run, write

CORPUS = None
PANEL = os.path.join("Aircraft", "Plane", "Panel")
# What a program ended by the runtime or the system leaves on its streams.
CRASHED = ("terminate called", "std::", "Unhandled", "wine: ", "abnormal program termination")


def info_frame_past_the_end():
    """MPEG-1 Layer III, 128 kbit/s, 44100 Hz, joint stereo: its frame is
    417 bytes, the file 200, and 'Info' stands where the side information
    ends (36)."""
    data = bytearray(200)
    data[0:4] = b"\xFF\xFB\x90\x64"
    data[36:40] = b"Info"
    return bytes(data)


def with_record_field(wave, offset, fmt, value):
    """The WAV with the format chunk's field at offset (from the chunk's
    start) set to value."""
    at = wave.find(b"fmt ")
    data = bytearray(wave)
    struct.pack_into(fmt, data, at + 8 + offset, value)
    return bytes(data)


def bmp_header(width, height, pixel_bytes):
    """A 1-bit BMP's headers and palette, saying the file holds pixel_bytes."""
    offset = 14 + 40 + 8
    return (struct.pack("<2sIHHI", b"BM", offset + pixel_bytes, 0, 0, offset) +
            struct.pack("<IiiHHIIiiII", 40, width, height, 1, 1, 0, pixel_bytes, 2835, 2835, 2, 0) +
            b"\x00\x00\x00\x00\xff\xff\xff\x00")


class UntrustedBytes(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="untrusted_")
        setup_run.give_module(self.dir, ARGS.module)

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def said(self, code, out, err, codes=(0, 1)):
        self.assertIn(code, codes, out + err)
        self.assertTrue((out + err).strip(), "no words at all")
        for mark in CRASHED:
            self.assertNotIn(mark, out + err)

    def test_an_info_frame_past_the_end_is_an_mp3_without_audio(self):
        write(os.path.join(self.dir, "cut.mp3"), info_frame_past_the_end())
        for args in (["check-sound", "cut.mp3"], ["make-sound", "cut.mp3", "out.wav"]):
            code, out, err = run(self.dir, *args)
            self.said(code, out, err, codes=(1,))
            self.assertIn("without MPEG Layer III audio", out + err)
        self.assertFalse(os.path.exists(os.path.join(self.dir, "out.wav")))

    def test_an_mp3_record_of_0_or_1_bytes_per_second_is_refused_before_the_codec(self):
        with open(os.path.join(CORPUS, "mp3wav_22050_mono.wav"), "rb") as f:
            wave = f.read()
        for rate in (0, 1):
            write(os.path.join(self.dir, "slow.wav"), with_record_field(wave, 8, "<I", rate))
            for args in (["check-sound", "slow.wav"], ["make-sound", "slow.wav", "out.wav"]):
                code, out, err = run(self.dir, *args)
                self.said(code, out, err, codes=(1,))
                self.assertIn("refuses its", out + err, rate)

    def test_a_header_understating_its_byte_rate_leaves_a_healthy_file_whole(self):
        # Damage is what the blocks decode to, not what nAvgBytesPerSec says.
        for name in ("ima_11025_mono.wav", "msadpcm_22050_mono.wav"):
            with open(os.path.join(CORPUS, name), "rb") as f:
                write(os.path.join(self.dir, "low.wav"), with_record_field(f.read(), 8, "<I", 1000))
            code, out, err = run(self.dir, "make-sound", "low.wav", "out.wav")
            self.said(code, out, err, codes=(0,))
            self.assertNotIn("damaged", out + err, name)
            self.assertIn("cut at 0.70 s of 1.01 s", out, name)

    def panel(self, picture):
        """A panel whose window's picture is picture (a path to fill)."""
        folder = os.path.join(self.dir, PANEL)
        write(os.path.join(folder, "panel.cfg"), b"[Window00]\r\nfile=giant.bmp\r\ngauge00=Cessna!Clock, 0, 0\r\n")
        return os.path.join(folder, "giant.bmp")

    def test_a_picture_larger_than_any_panel_is_refused_with_words(self):
        pixels = 32768 // 8 * 32768
        picture = self.panel(None)
        # The whole 128 MB, sparse: the program reads every byte of it.
        with open(picture, "wb") as f:
            f.write(bmp_header(32768, 32768, pixels))
            f.truncate(62 + pixels)
        code, out, err = run(self.dir, "add", os.path.join(PANEL, "panel.cfg"))
        self.said(code, out, err, codes=(0,))
        self.assertRegex(out + err, r"giant\.bmp: a picture larger than any panel \(32768 x 32768 pixels")
        # A small file behind the same header says the same.
        with open(picture, "wb") as f:
            f.write(bmp_header(32768, 32768, pixels) + bytes(64))
        run(self.dir, "remove", os.path.join(PANEL, "panel.cfg"))
        code, out, err = run(self.dir, "add", os.path.join(PANEL, "panel.cfg"))
        self.said(code, out, err, codes=(0,))
        self.assertIn("a picture larger than any panel", out + err)

    def test_a_panel_larger_than_memory_is_said_and_the_program_ends_itself(self):
        # 3 GB, sparse: more than a 32-bit program can hold, whatever the machine.
        folder = os.path.join(self.dir, PANEL)
        write(os.path.join(folder, "panel.cfg"), b"[Window00]\r\n")
        with open(os.path.join(folder, "panel.cfg"), "r+b") as f:
            f.truncate(3 << 30)
        code, out, err = run(self.dir, "add", "Aircraft\\Plane")
        self.said(code, out, err, codes=(1,))
        self.assertEqual(err, "add: not enough memory to read Aircraft\\Plane\n")

    def test_gauge_numbers_far_apart_are_said_as_runs(self):
        folder = os.path.join(self.dir, PANEL)
        write(os.path.join(folder, "panel.cfg"),
              b"[Window00]\r\ngauge00=A, 0, 0\r\ngauge01=B, 0, 0\r\ngauge04=C, 0, 0\r\ngauge999999=D, 0, 0\r\n")
        code, out, err = run(self.dir, "add", os.path.join(PANEL, "panel.cfg"), "--at", "5,5")
        self.said(code, out, err, codes=(0,))
        # One above the highest would have seven digits, no gauge line: the
        # first free number, and remove finds it again.
        self.assertIn("added gauge02=VELK_Trim_Sound, 5, 5", out + err)
        self.assertRegex(err, r"warning: \[Window00\] has no gauge03, 05 to 999998;")
        self.assertLess(len(out + err), 2000)
        code, out, err = run(self.dir, "remove", os.path.join(PANEL, "panel.cfg"))
        self.said(code, out, err, codes=(0,))
        self.assertIn("removed gauge02=VELK_Trim_Sound, 5, 5", out + err)

    def test_volumes_the_work_does_not_take_are_refused_in_its_words(self):
        with open(os.path.join(CORPUS, "ulaw_22050_stereo.wav"), "rb") as f:
            write(os.path.join(self.dir, "in.wav"), f.read())
        for volume in ("0", "-50", "nan", "inf", "0.5", "1000.5"):
            code, out, err = run(self.dir, "make-sound", "--volume", volume, "in.wav", "out.wav")
            self.said(code, out, err, codes=(2,))
            self.assertIn("--volume needs a percent from 1 to 1000", err, volume)
        self.assertFalse(os.path.exists(os.path.join(self.dir, "out.wav")))
        for volume in ("1", "1000"):
            code, out, err = run(self.dir, "make-sound", "--volume", volume, "in.wav", "out.wav")
            self.said(code, out, err, codes=(0,))


if __name__ == "__main__":
    ARGS, argv = setup_run.options(__doc__, ("--codec-corpus", "the codec corpus' in/ folder"),
                                   ("--module", "the built gauge module"))
    CORPUS = ARGS.codec_corpus
    unittest.main(argv=argv)
