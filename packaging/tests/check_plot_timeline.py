#!/usr/bin/env python3
"""The timeline picture drawn from small fixtures: sine bursts in a 48 kHz
stereo 32-bit capture, the way the capture device writes it, placed where
the firings are, with the clock and header sizes such a capture may have.

    check_plot_timeline.py plot_timeline.py
"""
import array
import importlib.util
import math
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

SCRIPT = None
plotter = None
RATE = 48000
TICK_RATE = 18.0
FIRINGS = (9, 28)
BURST = 0.2  # seconds of a 1 kHz sine at half scale


def capture(burst_starts, seconds=4.0, data_size=None, riff_size=None, before_data=b"", tail=b"",
            samples="device"):
    """A 48 kHz stereo 32-bit capture. By default its samples are floats
    behind an integer PCM header, as ALSA's file device writes what Wine
    mixes; "int" gives true integer samples, "float" a float header. The
    sizes in the header can be set to what an unfinished capture carries."""
    frames = [0.0] * int(seconds * RATE)
    for start in burst_starts:
        first = int(start * RATE)
        for n in range(int(BURST * RATE)):
            frames[first + n] = 0.5 * math.sin(2 * math.pi * 1000 * n / RATE)
    stereo = [v for v in frames for _ in range(2)]
    if samples == "int":
        words = array.array("i", (int(v * 2147483647) for v in stereo))
    else:
        words = array.array("f", stereo)
    if sys.byteorder == "big":
        words.byteswap()
    body = words.tobytes() + tail
    tag = 3 if samples == "float" else 1
    fmt = struct.pack("<HHIIHH", tag, 2, RATE, RATE * 8, 8, 32)
    chunks = b"fmt " + struct.pack("<I", 16) + fmt + before_data
    chunks += b"data" + struct.pack("<I", len(body) if data_size is None else data_size) + body
    size = 4 + len(chunks) if riff_size is None else riff_size
    return b"RIFF" + struct.pack("<I", size) + b"WAVE" + chunks


def decode_png(data):
    """(width, height, rows of (r, g, b) tuples) of an 8-bit RGB PNG whose
    rows are unfiltered, checking every chunk's CRC."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "PNG signature"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack_from(">I4s", data, pos)
        body = data[pos + 8:pos + 8 + length]
        crc, = struct.unpack_from(">I", data, pos + 8 + length)
        assert crc == zlib.crc32(kind + body) & 0xFFFFFFFF, "CRC of %r" % kind
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour = header[:4]
    assert (depth, colour) == (8, 2), "8-bit RGB"
    raw = zlib.decompress(idat)
    assert len(raw) == height * (1 + 3 * width)
    rows = []
    for y in range(height):
        line = raw[y * (1 + 3 * width):(y + 1) * (1 + 3 * width)]
        assert line[0] == 0, "unfiltered rows"
        rows.append([tuple(line[1 + 3 * x:4 + 3 * x]) for x in range(width)])
    return width, height, rows


def runs(columns):
    """Starts of the runs of column numbers, bridging the single column a
    firing line covers."""
    present = set(columns)
    return [x for x in columns if x - 1 not in present and x - 2 not in present]


class Picture(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.timeline = cls.path("timeline.csv")
        with open(cls.timeline, "w") as f:
            f.write("tick,trim\n")
            trim = 0
            for tick in range(72):
                trim += 60 if 5 <= tick < 20 else -150 if 28 <= tick < 34 else 0
                f.write("%d,%d\n" % (tick, trim))
        # The panel host's trace, as the firings come from it.
        cls.firings = cls.path("trace.txt")
        with open(cls.firings, "w") as f:
            f.write("install: tick 0, trim 0\n")
            f.write("".join("fire: tick %d, trim 0 (update %d, buffer 1)\n" % (t, t) for t in FIRINGS))
            f.write("kill: after 72 updates\n")

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    @classmethod
    def path(cls, name):
        return os.path.join(cls.tmp.name, name)

    def write(self, name, data):
        path = self.path(name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def draw_noted(self, wav, *options, width=1000, height=600):
        """The picture and what the script printed on stderr."""
        out = self.path("out.png")
        run = subprocess.run([sys.executable, SCRIPT, "--timeline", self.timeline,
                              "--firings", self.firings, "--tick-rate", str(TICK_RATE),
                              "--capture", wav, "--output", out,
                              "--width", str(width), "--height", str(height), *options],
                             check=True, capture_output=True, text=True)
        with open(out, "rb") as f:
            return f.read(), run.stderr

    def draw(self, wav, *options, **size):
        return self.draw_noted(wav, *options, **size)[0]

    def marks(self, png):
        """Start columns of the firing lines and of the sounding parts."""
        width, height, rows = decode_png(png)
        fired = [x for x in range(width)
                 if sum(rows[y][x] == plotter.FIRING for y in range(height)) > height // 3]
        sounding = [x for x in range(width)
                    if any(rows[y][x] == plotter.PEAK_FILL for y in range(height))]
        return runs(fired), runs(sounding)

    def assertStartsAtFirings(self, png):
        fired, sounding = self.marks(png)
        self.assertEqual(len(fired), len(FIRINGS))
        self.assertEqual(len(sounding), len(FIRINGS), sounding)
        for line, sound in zip(fired, sounding):
            self.assertLessEqual(abs(line - sound), 2, (fired, sounding))

    def test_picture_has_the_size_asked_for(self):
        on_time = self.write("on_time.wav", capture([tick / TICK_RATE for tick in FIRINGS]))
        width, height, _ = decode_png(self.draw(on_time, width=900, height=500))
        self.assertEqual((width, height), (900, 500))

    def test_sound_lies_under_its_firing(self):
        on_time = self.write("on_time.wav", capture([tick / TICK_RATE for tick in FIRINGS]))
        self.assertStartsAtFirings(self.draw(on_time))

    def test_capture_placed_by_offset_or_by_first_firing(self):
        lead = 0.3
        early = self.write("early.wav", capture([tick / TICK_RATE - lead for tick in FIRINGS]))
        fired, sounding = self.marks(self.draw(early))
        self.assertGreater(fired[0] - sounding[0], 40, "unshifted, the sound comes early")
        self.assertStartsAtFirings(self.draw(early, "--capture-offset", str(lead)))
        self.assertStartsAtFirings(self.draw(early, "--align", "first-firing"))

    def test_fast_capture_clock_placed_by_speed_or_per_firing(self):
        # The file device's clock runs 3.6 times real time: the second sound
        # lies far beyond its firing unless the picture allows for it.
        speed = 3.6
        fast = self.write("fast.wav", capture([0.1 + speed * tick / TICK_RATE for tick in FIRINGS],
                                              seconds=7.0))
        fired, sounding = self.marks(self.draw(fast, "--align", "first-firing"))
        self.assertGreater(sounding[1] - fired[1], 40)
        self.assertStartsAtFirings(self.draw(fast, "--align", "first-firing",
                                             "--capture-speed", str(speed)))
        self.assertStartsAtFirings(self.draw(fast, "--align", "each-firing"))

    def test_each_firing_warns_when_sounds_and_firings_differ(self):
        three = self.write("three.wav", capture([0.5, 1.5, 2.5]))
        png, noted = self.draw_noted(three, "--align", "each-firing")
        self.assertIn("3 sounds in the capture for 2 firings", noted)
        self.assertEqual(len(self.marks(png)[1]), 2, "only matched sounds are drawn")

    def test_samples_read_as_the_same_sound_however_stored(self):
        bursts = [0.5, 1.5]
        rate, channels, reference, scale = plotter.read_capture(
            self.write("int.wav", capture(bursts, samples="int")))
        expected = [v * scale for v in reference]
        self.assertAlmostEqual(max(expected), 0.5, places=3)
        cases = {
            "floats behind a PCM header": dict(),
            "floats with a float header": dict(samples="float"),
            "sizes left 0": dict(data_size=0, riff_size=0),
            "sizes of a pipe": dict(data_size=0xFFFFFFFF, riff_size=0xFFFFFFFF),
            "data past the end": dict(data_size=10 ** 8),
            "data size short of the samples": dict(data_size=RATE * 8),
            "a chunk before the data": dict(before_data=b"LIST" + struct.pack("<I", 5) + b"INFOx\0"),
            "a torn last frame": dict(data_size=0, tail=b"\1\2\3"),
        }
        for name, header in cases.items():
            with self.subTest(name):
                got = plotter.read_capture(self.write("case.wav", capture(bursts, **header)))
                self.assertEqual(got[:2], (rate, channels))
                values = [v * got[3] for v in got[2]]
                self.assertEqual(len(values), len(expected))
                self.assertLess(max(abs(a - b) for a, b in zip(values, expected)), 1e-6)

    def test_help_and_bad_input(self):
        shown = subprocess.run([sys.executable, SCRIPT, "--help"], capture_output=True, text=True)
        self.assertEqual(shown.returncode, 0)
        for option in ("--timeline", "--firings", "--tick-rate", "--capture", "--output",
                       "--align", "--capture-offset", "--capture-speed", "--capture-format"):
            self.assertIn(option, shown.stdout)
        not_wave = self.write("not.wav", b"ID3\3\0" + bytes(100))
        failed = subprocess.run([sys.executable, SCRIPT, "--timeline", self.timeline,
                                 "--tick-rate", "18", "--capture", not_wave,
                                 "--output", self.path("no.png")], capture_output=True, text=True)
        self.assertNotEqual(failed.returncode, 0)
        self.assertIn("not a RIFF WAVE file", failed.stderr)
        self.assertFalse(os.path.exists(self.path("no.png")))


if __name__ == "__main__":
    SCRIPT = sys.argv[1]
    found = importlib.util.spec_from_file_location("plot_timeline", SCRIPT)
    plotter = importlib.util.module_from_spec(found)
    found.loader.exec_module(plotter)
    unittest.main(argv=sys.argv[:1] + sys.argv[2:], verbosity=2)
