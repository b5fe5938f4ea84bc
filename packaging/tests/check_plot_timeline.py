#!/usr/bin/env python3
"""The run picture drawn from small fixtures made here: a timeline, a panel
host trace, and a 48 kHz 16-bit capture with sounds at known times, the
capture starting a known time before the run's first tick.

    check_plot_timeline.py --plot-timeline tools/plot_timeline.py [unittest's arguments]
"""
import argparse
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest
import wave
import xml.etree.ElementTree as ElementTree

SCRIPT = None
plotter = None
np = None
RATE = 48000
TICK_RATE = 18.2
UPDATES = 90
FIRINGS = (9, 30, 40, 70)       # ticks in the trace
HEARD = (9, 30, 40)             # firings whose sound is in the capture
CAPTURE_START = 0.25            # capture seconds before the run's first tick
LATENCY = 0.02                  # from a firing to its sound in the capture
SECONDS = 4.2                   # the capture's length
BURST = 0.3                     # seconds of each sound


def fixture_capture(sound_starts, channels=2, seconds=SECONDS):
    """Frames x channels of decaying 1 kHz bursts at half scale whose first
    sample is their loudest, so that an onset is exact to the sample."""
    frames = np.zeros(int(seconds * RATE))
    n = np.arange(int(BURST * RATE))
    burst = 0.5 * np.cos(2 * np.pi * 1000 * n / RATE) * np.exp(-n / (0.08 * RATE))
    for start in sound_starts:
        first = int(round(start * RATE))
        frames[first:first + len(burst)] = burst[:len(frames) - first]
    return np.repeat(frames[:, None], channels, axis=1)


def write_wav(path, samples, width=2):
    """Integer PCM of the given byte width, with Python's wave."""
    full = 2 ** (8 * width - 1)
    values = np.clip(np.round(samples * full), -full, full - 1).astype(np.int64).ravel()
    if width == 1:
        data = (values + 128).astype(np.uint8).tobytes()
    elif width == 3:
        data = values.astype("<i4").view(np.uint8).reshape(-1, 4)[:, :3].tobytes()
    else:
        data = values.astype("<i%d" % width).tobytes()
    with wave.open(path, "wb") as w:
        w.setnchannels(samples.shape[1])
        w.setsampwidth(width)
        w.setframerate(RATE)
        w.writeframes(data)
    return path


def heard_at():
    """Capture seconds at which the fixture's sounds start."""
    return [tick / TICK_RATE + CAPTURE_START + LATENCY for tick in HEARD]


class Fixtures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.timeline = cls.path("timeline.csv")
        with open(cls.timeline, "w") as f:
            f.write("tick,trim\n")
            f.writelines("%d,%d\n" % (tick, 500 * sum(t <= tick for t in FIRINGS))
                         for tick in range(UPDATES))
        cls.trace = cls.path("trace.txt")
        with open(cls.trace, "w") as f:
            f.write("folder: Z:\\sim\ninstall: tick 0, trim 0\n")
            f.writelines("fire: tick %d, trim %d (update %d, buffer %d)\n" % (t, 500 * (n + 1), t, n + 2)
                         for n, t in enumerate(FIRINGS))
            f.write("kill: after %d updates\n" % UPDATES)
            f.write("summary: %d of %d updates (ticks 0 to %d), %d firings, 0 errors\n"
                    % (UPDATES, UPDATES, UPDATES - 1, len(FIRINGS)))
        cls.samples = fixture_capture(heard_at())
        cls.capture = write_wav(cls.path("heard.wav"), cls.samples)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    @classmethod
    def path(cls, name):
        return os.path.join(cls.tmp.name, name)

    def run_tool(self, *args):
        return subprocess.run([sys.executable, SCRIPT, *args], capture_output=True, text=True)

    def plot_args(self, output, **changes):
        args = dict(timeline=self.timeline, firings=self.trace, tick_rate=str(TICK_RATE),
                    capture=self.capture, capture_start=str(CAPTURE_START), output=output)
        args.update(changes)
        return [item for key, value in args.items() if value is not None
                for item in ("--" + key.replace("_", "-"), value)]

    def analysed(self, capture_start=CAPTURE_START, first_tick=0):
        ticks, trims = plotter.read_timeline(self.timeline)
        rate, samples = plotter.read_capture(self.capture)
        return plotter.analyse(ticks + first_tick, trims, plotter.read_firings(self.trace) + first_tick,
                               TICK_RATE, rate, samples, capture_start)


class Analysis(Fixtures):
    def test_inputs_read_as_written(self):
        ticks, trims = plotter.read_timeline(self.timeline)
        self.assertEqual(list(ticks), list(range(UPDATES)))
        self.assertEqual(trims[FIRINGS[1]], 1000)
        # The trace's other lines (install at tick 0, the summary) are no firings.
        self.assertEqual(list(plotter.read_firings(self.trace)), list(FIRINGS))

    def test_onsets_found_whatever_the_sample_width(self):
        for width in (1, 2, 3, 4):
            for channels in (1, 2):
                with self.subTest(bits=8 * width, channels=channels):
                    samples = fixture_capture(heard_at(), channels)
                    path = write_wav(self.path("w%d_%d.wav" % (width, channels)), samples, width)
                    rate, got = plotter.read_capture(path)
                    self.assertEqual((rate, got.shape), (RATE, samples.shape))
                    self.assertLess(np.abs(got - samples).max(), 1.0 / 2 ** (8 * width - 1))
                    onsets = plotter.find_sounds(got, rate)
                    np.testing.assert_allclose(onsets, heard_at(), atol=1.0 / RATE)

    def test_sounds_parted_only_by_silence(self):
        # Two bursts 0.1 s apart are two sounds; a sound starting while the
        # last still rings cannot be told from it; an empty capture has none.
        cases = {"apart": ([0.5, 0.9], [0.5, 0.9]),
                 "overlapping": ([0.5, 0.6], [0.5]),
                 "silent": ([], [])}
        for name, (starts, found) in cases.items():
            with self.subTest(name):
                onsets = plotter.find_sounds(fixture_capture(starts, seconds=2.0), RATE)
                np.testing.assert_allclose(onsets, found, atol=1.0 / RATE)

    def test_capture_placed_by_its_start(self):
        # A sample at capture time t lies at run time t - capture start, moved
        # on by the first tick's time when the timeline starts later.
        for capture_start, first_tick in ((CAPTURE_START, 0), (0.0, 0), (-0.5, 0), (CAPTURE_START, 36)):
            with self.subTest(capture_start=capture_start, first_tick=first_tick):
                run = self.analysed(capture_start, first_tick)
                expected = np.array(heard_at()) - capture_start + first_tick / TICK_RATE
                np.testing.assert_allclose(run["onsets"], expected, atol=1.0 / RATE)
                np.testing.assert_allclose(run["capture_span"], np.array([0, SECONDS]) - capture_start
                                           + first_tick / TICK_RATE, atol=1.0 / RATE)
        run = self.analysed()
        np.testing.assert_allclose(run["onsets"], np.array(HEARD) / TICK_RATE + LATENCY, atol=1.0 / RATE)
        self.assertEqual(run["counts"], "%d updates, %d firings in the trace, %d sounds found in the capture"
                         % (UPDATES, len(FIRINGS), len(HEARD)))

    def test_each_firing_window(self):
        run = self.analysed()
        fired = np.array(FIRINGS) / TICK_RATE
        capture_end = SECONDS - CAPTURE_START
        expected = [  # end, what ended it, onset
            (fired[0] + plotter.WINDOW, "full window", fired[0] + LATENCY),
            (fired[2], "next firing", fired[1] + LATENCY),
            (fired[2] + plotter.WINDOW, "full window", fired[2] + LATENCY),
            (capture_end, "capture end", None),
        ]
        self.assertEqual(len(run["windows"]), len(expected))
        for window, start, (end, why, onset) in zip(run["windows"], fired, expected):
            with self.subTest(start=start):
                self.assertAlmostEqual(window["start"], start)
                self.assertAlmostEqual(window["end"], end)
                self.assertEqual(window["ended_by"], why)
                if onset is None:
                    self.assertIsNone(window["onset"])
                else:
                    self.assertAlmostEqual(window["onset"], onset, delta=1.0 / RATE)

    def test_onset_belongs_to_the_firing_it_follows_or_just_precedes(self):
        fired = [1.0, 1.5]
        cases = {  # onsets: the onset each firing is given
            "each after its firing": ([1.01, 1.52], [1.01, 1.52]),
            "second a little early": ([1.01, 1.49], [1.01, 1.49]),
            "first a little early": ([0.99, 1.52], [0.99, 1.52]),
            "only the second, a little early": ([1.49], [None, 1.49]),
            "second missing": ([1.2], [1.2, None]),
            "sound long before any firing": ([0.5], [None, None]),
        }
        for name, (onsets, expected) in cases.items():
            with self.subTest(name):
                windows = plotter.firing_windows(fired, onsets, capture_end=5.0)
                self.assertEqual([w["onset"] for w in windows], expected)

    def test_figure_draws_the_capture_where_analysed(self):
        for capture_start in (CAPTURE_START, 1.0):
            with self.subTest(capture_start=capture_start):
                run = self.analysed(capture_start)
                figure = plotter.draw(run, "fixture", 1400, 1000)
                axes = {ax.get_label(): ax for ax in figure.get_axes()}
                envelope = axes["envelope"]
                onset_marks = [line for line in envelope.get_lines()
                               if line.get_label().startswith("sound found")]
                np.testing.assert_allclose(onset_marks[0].get_xdata(), run["onsets"])
                # Where the drawn peak envelope first rises: the first sound.
                outline = envelope.collections[0].get_paths()[0].vertices
                first_loud = outline[outline[:, 1] > 0.01][:, 0].min()
                self.assertAlmostEqual(first_loud, run["onsets"][0], delta=0.005)
                firing_lines = sorted(line.get_xdata()[0] for line in envelope.get_lines()
                                      if len(line.get_xdata()) == 2)
                np.testing.assert_allclose(firing_lines, np.array(FIRINGS) / TICK_RATE)
                self.assertEqual(sorted(k for k in axes if k.startswith("firing ")),
                                 sorted("firing %d" % (n + 1) for n in range(len(FIRINGS))))
                self.assertIn(run["counts"], figure._suptitle.get_text())

    def test_at_most_ten_firing_panels(self):
        ticks, trims = plotter.read_timeline(self.timeline)
        rate, samples = plotter.read_capture(self.capture)
        run = plotter.analyse(ticks, trims, np.arange(12) * 7.0, TICK_RATE, rate, samples, 0.0)
        figure = plotter.draw(run, "fixture", 1400, 1000)
        panels = [ax for ax in figure.get_axes() if ax.get_label().startswith("firing ")]
        self.assertEqual(len(panels), plotter.FIRING_PANELS)
        self.assertIn("12 firings in the trace", figure._suptitle.get_text())


class CommandLine(Fixtures):
    def test_formats_by_extension(self):
        import matplotlib.image
        counts = "%d updates, %d firings in the trace, %d sounds found in the capture" % (
            UPDATES, len(FIRINGS), len(HEARD))
        for name in ("run.png", "run.svg", "run.pdf", "run"):
            with self.subTest(name):
                out = self.path(name)
                done = self.run_tool(*self.plot_args(out), "--width", "1000", "--height", "800")
                self.assertEqual((done.returncode, done.stderr), (0, ""))
                with open(out, "rb") as f:
                    data = f.read()
                if name.endswith(".svg"):
                    root = ElementTree.fromstring(data)
                    self.assertEqual(root.tag, "{http://www.w3.org/2000/svg}svg")
                    texts = "".join(root.itertext())
                    self.assertIn(counts, texts)
                elif name.endswith(".pdf"):
                    self.assertTrue(data.startswith(b"%PDF-") and data.rstrip().endswith(b"%%EOF"))
                else:
                    self.assertEqual(matplotlib.image.imread(out, format="png").shape[:2], (800, 1000))

    def test_help_names_the_options(self):
        shown = self.run_tool("--help")
        self.assertEqual(shown.returncode, 0)
        for option in ("--timeline", "--firings", "--tick-rate", "--capture", "--capture-start",
                       "--output", "--title"):
            self.assertIn(option, shown.stdout)
        self.assertNotIn("--align", shown.stdout)

    def test_bad_input_refused_in_one_line(self):
        not_wave = self.path("not.wav")
        with open(not_wave, "wb") as f:
            f.write(b"ID3\3\0" + bytes(100))
        # The same capture with its format tag saying IEEE float.
        floats = self.path("float.wav")
        with open(self.capture, "rb") as f:
            data = bytearray(f.read())
        data[20:22] = (3).to_bytes(2, "little")
        with open(floats, "wb") as f:
            f.write(data)
        cut = self.path("cut.wav")
        with open(cut, "wb") as f:
            f.write(data[:30])
        empty = write_wav(self.path("empty.wav"), np.zeros((0, 2)))
        no_rows = self.path("no_rows.csv")
        with open(no_rows, "w") as f:
            f.write("tick,trim\n")
        missing = self.path("missing.csv")
        cases = {  # changes to the command line: (exit status, the file named)
            "no timeline": (dict(timeline=missing), 1, missing),
            "timeline without rows": (dict(timeline=no_rows), 1, no_rows),
            "timeline not text": (dict(timeline=self.capture), 1, self.capture),
            "no trace": (dict(firings=missing), 1, missing),
            "capture not a WAV file": (dict(capture=not_wave), 1, not_wave),
            "float capture": (dict(capture=floats), 1, floats),
            "capture cut in its header": (dict(capture=cut), 1, cut),
            "capture without samples": (dict(capture=empty), 1, empty),
            "output folder missing": (dict(output=self.path("none/out.png")), 1, "none/out.png"),
            "output of another kind": (dict(output=self.path("out.jpg")), 2, "out.jpg"),
            "capture start not a number": (dict(capture_start="soon"), 2, "--capture-start"),
            "tick rate zero": (dict(tick_rate="0"), 2, "--tick-rate"),
        }
        for name, (changes, status, named) in cases.items():
            with self.subTest(name):
                out = changes.get("output", self.path("refused.png"))
                done = self.run_tool(*self.plot_args(**dict(dict(output=out), **changes)))
                self.assertEqual(done.returncode, status, done.stderr)
                self.assertIn(named, done.stderr.splitlines()[-1])
                if status == 1:
                    self.assertEqual(len(done.stderr.splitlines()), 1, done.stderr)
                self.assertFalse(os.path.exists(out))
        gone = self.run_tool(*self.plot_args(self.path("align.png")), "--align", "each-firing")
        self.assertEqual(gone.returncode, 2, "the per-firing alignment is gone")


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__, allow_abbrev=False,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--plot-timeline", required=True, help="the tool to check, tools/plot_timeline.py")
    args, rest = parser.parse_known_args()
    SCRIPT = args.plot_timeline
    found = importlib.util.spec_from_file_location("plot_timeline", SCRIPT)
    plotter = importlib.util.module_from_spec(found)
    found.loader.exec_module(plotter)  # says which Python lacks numpy or matplotlib
    np = plotter.np
    unittest.main(argv=sys.argv[:1] + rest, verbosity=2)
