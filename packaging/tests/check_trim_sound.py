#!/usr/bin/env python3
"""The default trim sound as it is built: a format the module plays, the
same bytes every run, and the shape of a few ratchet clicks that ring out
into silence.

    check_trim_sound.py --generator make_trim_sound.py --sound BUILT.wav [unittest's arguments]
"""
import argparse
import math
import os
import subprocess
import sys
import tempfile
import unittest

from wav_format import read_pcm16

GENERATOR = BUILT = None
FULL_SCALE = 32767


def envelope(samples, rate, window=0.002):
    """RMS per window, with the window's start time."""
    n = max(1, int(window * rate))
    return [(i / rate, math.sqrt(sum(v * v for v in samples[i:i + n]) / n))
            for i in range(0, len(samples) - n + 1, n)]


def click_starts(env):
    """Envelope frames where the level jumps: one per click, however it
    rings on."""
    starts = []
    for i in range(2, len(env)):
        level = env[i][1]
        if level > 0.05 * FULL_SCALE and level > 4 * env[i - 2][1]:
            if not starts or i - starts[-1] > 5:
                starts.append(i)
    return starts


class TrimSound(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(BUILT, "rb") as f:
            cls.built = f.read()
        cls.format, cls.samples = read_pcm16(cls.built)
        cls.rate = cls.format["rate"]

    def test_same_bytes_every_run(self):
        with tempfile.TemporaryDirectory() as tmp:
            runs = []
            for name in ("a.wav", "b.wav"):
                path = os.path.join(tmp, name)
                subprocess.run([sys.executable, GENERATOR, path], check=True)
                with open(path, "rb") as f:
                    runs.append(f.read())
        self.assertEqual(runs[0], runs[1])
        self.assertEqual(runs[0], self.built)

    def test_format_the_module_plays(self):
        self.assertEqual(self.format["channels"], 1)
        self.assertIn(self.rate, (22050, 44100))

    def test_length_well_under_the_played_part(self):
        seconds = len(self.samples) / self.rate
        self.assertGreaterEqual(seconds, 0.25)
        self.assertLessEqual(seconds, 0.45)

    def test_loud_enough_and_never_clipped(self):
        peak = max(abs(v) for v in self.samples)
        self.assertGreater(peak, 0.25 * FULL_SCALE)
        self.assertLess(peak, 0.9 * FULL_SCALE)
        self.assertLess(abs(sum(self.samples) / len(self.samples)), 0.002 * peak, "offset")

    def test_starts_and_ends_in_silence(self):
        self.assertEqual(self.samples[0], 0)
        tail = self.samples[-int(0.01 * self.rate):]
        self.assertEqual(max(abs(v) for v in tail), 0)
        # The ring fades: no sudden stop before the silent tail.
        last = max(i for i, v in enumerate(self.samples) if v)
        before_end = self.samples[last - int(0.005 * self.rate):last + 1]
        self.assertLess(max(abs(v) for v in before_end), 0.01 * FULL_SCALE)

    def test_a_few_separate_clicks_with_soft_attacks_and_short_rings(self):
        window = 0.002
        env = envelope(self.samples, self.rate, window)
        starts = click_starts(env)
        self.assertGreaterEqual(len(starts), 3, env)
        self.assertLessEqual(len(starts), 8, env)
        loudest = max(abs(v) for v in self.samples)
        for i in starts:
            time = env[i][0]
            peak = max(range(i, i + 5), key=lambda k: env[k][1])
            # Metal rings briefly: 40 ms on, a click has faded to a quarter.
            later = min(peak + int(0.040 / window), len(env) - 1)
            self.assertLess(env[later][1], 0.25 * env[peak][1], time)
            # A soft attack: 0.5 ms after the click starts it is still well
            # below its peak.
            start = next(n for n in range(int((time - 2 * window) * self.rate), len(self.samples))
                         if abs(self.samples[n]) > 0.02 * loudest)
            early = self.samples[start:start + int(0.0005 * self.rate)]
            click_peak = max(abs(v) for v in self.samples[start:start + int(0.01 * self.rate)])
            self.assertLess(max(abs(v) for v in early), 0.5 * click_peak, time)

if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__, allow_abbrev=False,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--generator", required=True, help="make_trim_sound.py, which made the sound")
    parser.add_argument("--sound", required=True, help="the built default sound")
    args, rest = parser.parse_known_args()
    GENERATOR, BUILT = args.generator, args.sound
    unittest.main(argv=sys.argv[:1] + rest, verbosity=2)
