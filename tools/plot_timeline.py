#!/usr/bin/env python3
"""Draws a trim run: the trim position over time, the firings of the trim
sound as red lines through both panels, the envelope of the captured sound
beneath on the capture's own clock, and one small panel per firing (the
first ten) with the waveform heard from that firing on, so that each sound
is seen whole, or where the next firing cut it off.

Run time is tick / tick rate. --capture-start says at what time in the
capture file the run's first tick happened: a sample at capture time t is
drawn at run time t - capture-start (plus the first tick's own time when
the timeline does not start at tick 0). Nothing is moved to fit the
firings, so a late, early or missing sound shows as such.

The output's extension picks the format: .png (the default), .svg or .pdf.
Exit status: 0 drawn, 1 an input file could not be used, 2 a bad command.
"""
import argparse
import os
import re
import sys
import wave

try:
    import numpy as np
    import matplotlib
    matplotlib.use("Agg")  # no display needed, any output format
    from matplotlib.figure import Figure
except ImportError as missing:
    # Debian's numpy and matplotlib belong to /usr/bin/python3; a python3
    # found first in PATH (pyenv, a virtual environment) may lack them.
    if __name__ == "__main__" and sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    sys.exit("plot_timeline: %s lacks numpy or matplotlib (%s); Debian's python3-numpy and "
             "python3-matplotlib serve /usr/bin/python3" % (sys.executable, missing))

SILENCE = 10 ** (-60 / 20)  # a sample below -60 dBFS counts as silence
GAP = 0.05                  # seconds of silence that part two sounds
WINDOW = 0.8                # seconds of sound shown after each firing
FIRING_PANELS = 10          # firings that get a waveform panel of their own
FORMATS = {".png": "png", ".svg": "svg", ".pdf": "pdf", "": "png"}

TRIM_COLOR = "tab:blue"
FIRING_COLOR = "tab:red"
PEAK_COLOR = "#9fd0d0"
RMS_COLOR = "#167878"
ONSET_COLOR = "black"


class InputError(Exception):
    """A file that cannot be used: the message names it."""

    def __init__(self, path, problem):
        super().__init__("%s: %s" % (path, problem))


# ---------------------------------------------------------------- inputs


def numbers(line):
    """The comma- or blank-separated numbers of a line, or None for a line
    that is not all numbers (a header, a comment)."""
    fields = line.replace(",", " ").replace(";", " ").split()
    try:
        return [float(f) for f in fields] or None
    except ValueError:
        return None


def text_lines(path):
    """The lines of a text file (an OSError names the file)."""
    with open(path, encoding="utf-8", errors="strict") as f:
        try:
            return f.read().splitlines()
        except UnicodeDecodeError:
            raise InputError(path, "not a text file")


def read_timeline(path):
    """(ticks, trims) of the tick,trim rows, sorted by tick."""
    rows = [values[:2] for values in map(numbers, text_lines(path)) if values and len(values) >= 2]
    if not rows:
        raise InputError(path, "no tick,trim rows")
    rows.sort()
    return np.array([r[0] for r in rows]), np.array([r[1] for r in rows])


def read_firings(path):
    """Firing ticks, sorted: the tick of each "fire: tick T, trim X" line of
    the panel host's trace, or the first number of a line of numbers."""
    ticks = []
    for line in text_lines(path):
        fire = re.match(r"\s*fire:\s*tick\s+([-+0-9.eE]+)", line)
        values = numbers(line)
        if fire:
            ticks.append(float(fire.group(1)))
        elif values:
            ticks.append(values[0])
    return np.sort(np.array(ticks, dtype=float))


def read_capture(path):
    """(rate, samples): samples is a frames x channels array scaled to
    [-1, 1), read from 8, 16, 24 or 32-bit integer PCM."""
    try:
        with wave.open(path, "rb") as w:
            channels, width, rate = w.getnchannels(), w.getsampwidth(), w.getframerate()
            data = w.readframes(w.getnframes())
    except (wave.Error, EOFError, ValueError) as e:
        raise InputError(path, "not a WAV file of integer PCM (%s)" % (str(e) or "cut short"))
    if channels < 1 or rate < 1:
        raise InputError(path, "%d channels at %d Hz" % (channels, rate))
    data = data[:len(data) - len(data) % (width * channels)]  # a torn last frame
    if width == 1:
        values = np.frombuffer(data, np.uint8).astype(np.float64) - 128
    elif width == 3:
        low = np.frombuffer(data, np.uint8).reshape(-1, 3).astype(np.int32)
        values = ((low[:, 0] << 8 | low[:, 1] << 16 | low[:, 2] << 24) >> 8).astype(np.float64)
    elif width in (2, 4):
        values = np.frombuffer(data, "<i%d" % width).astype(np.float64)
    else:
        raise InputError(path, "%d-bit samples" % (8 * width))
    if not len(values):
        raise InputError(path, "no samples")
    return rate, values.reshape(-1, channels) / 2.0 ** (8 * width - 1)


# ---------------------------------------------------------------- analysis


def find_sounds(samples, rate):
    """Onset seconds of each sound in the capture, on its own clock: the
    first sample above -60 dBFS after at least GAP seconds of silence. A
    sound restarted before the last one fell silent is not told apart."""
    loud = np.flatnonzero(np.abs(samples).max(axis=1) > SILENCE)
    if not len(loud):
        return np.array([])
    starts = loud[np.concatenate(([True], np.diff(loud) > GAP * rate))]
    return starts / rate


def envelope(samples, rate, seconds):
    """(start seconds, peak, RMS) of each bin of the given length, all
    channels together."""
    size = max(1, int(round(seconds * rate)))
    count = -(-len(samples) // size)
    bins = np.zeros((count * size, samples.shape[1]))
    bins[:len(samples)] = samples
    bins = bins.reshape(count, -1)
    return (np.arange(count) * size / rate, np.abs(bins).max(axis=1),
            np.sqrt((bins ** 2).mean(axis=1)))


def to_run_time(capture_seconds, capture_start, first_tick_time):
    """Where a moment of the capture lies on the run's clock."""
    return capture_seconds - capture_start + first_tick_time


def firing_windows(fired, onsets, capture_end):
    """One record per firing (run seconds): where its window ends, what
    ended it ("next firing", "capture end" or "full window") and the first
    onset found in the window (None for no sound)."""
    windows = []
    for n, start in enumerate(fired):
        ends = [(start + WINDOW, "full window"), (capture_end, "capture end")]
        if n + 1 < len(fired):
            ends.append((fired[n + 1], "next firing"))
        end, why = min(ends, key=lambda e: e[0])
        # A sound a little early for a firing is that firing's, not the last one's.
        last = end - GAP if why == "next firing" else end
        heard = [t for t in onsets if start - GAP <= t < last]
        windows.append(dict(start=start, end=end, ended_by=why,
                            onset=heard[0] if heard else None))
    return windows


def analyse(ticks, trims, firing_ticks, tick_rate, rate, samples, capture_start):
    """Everything the picture shows, in run seconds."""
    first = ticks[0] / tick_rate
    duration = len(samples) / rate
    onsets = to_run_time(find_sounds(samples, rate), capture_start, first)
    fired = firing_ticks / tick_rate
    span = [to_run_time(0.0, capture_start, first), to_run_time(duration, capture_start, first)]
    return dict(
        tick_rate=tick_rate, times=ticks / tick_rate, trims=trims, fired=fired,
        firing_ticks=firing_ticks, rate=rate, samples=samples, onsets=onsets,
        capture_start=capture_start, capture_span=span,
        sample_offset=span[0],  # run time of the capture's first sample
        windows=firing_windows(fired, onsets, span[1]),
        counts="%d updates, %d firings in the trace, %d sounds found in the capture"
               % (len(ticks), len(fired), len(onsets)))


# ---------------------------------------------------------------- picture


def draw_main(fig, run):
    """Trim above, the capture's envelope below, firings through both."""
    trim_ax, sound_ax = fig.subplots(2, 1, sharex=True, gridspec_kw=dict(height_ratios=[3, 2]))
    trim_ax.set_label("trim")
    sound_ax.set_label("envelope")
    rate, tick_rate = run["rate"], run["tick_rate"]

    trim_ax.step(run["times"], run["trims"], where="post", color=TRIM_COLOR, lw=1.8,
                 label="trim position")
    low, high = run["trims"].min(), run["trims"].max()
    pad = 0.1 * (high - low) if high > low else max(1.0, abs(high) * 0.1)
    trim_ax.set_ylim(low - pad, high + 2.5 * pad)  # room at the top for the firing numbers
    trim_ax.set_ylabel("trim (raw units)")
    trim_ax.grid(alpha=0.3)
    ticks_axis = trim_ax.secondary_xaxis(
        "top", functions=(lambda s: s * tick_rate, lambda k: k / tick_rate))
    ticks_axis.set_xlabel("tick")

    fired_trims = np.interp(run["fired"], run["times"], run["trims"])
    for n, t in enumerate(run["fired"]):
        for ax in (trim_ax, sound_ax):
            ax.axvline(t, color=FIRING_COLOR, lw=1.2, alpha=0.85)
        trim_ax.annotate(str(n + 1), (t, 1), xycoords=("data", "axes fraction"),
                         xytext=(3, -3), textcoords="offset points", va="top",
                         color=FIRING_COLOR, fontsize=8)
    trim_ax.plot(run["fired"], fired_trims, "o", color=FIRING_COLOR, ms=6,
                 label="sound fired (%d), numbered" % len(run["fired"]))

    # About 2000 bins over the capture: finer than the pixels, coarse enough
    # to keep an SVG small.
    seconds = max(0.002, len(run["samples"]) / rate / 2000)
    starts, peak, rms = envelope(run["samples"], rate, seconds)
    x = np.repeat(starts + run["sample_offset"], 2)
    x[1::2] += seconds
    peak2, rms2 = np.repeat(peak, 2), np.repeat(rms, 2)
    sound_ax.fill_between(x, -peak2, peak2, color=PEAK_COLOR, lw=0, label="peak")
    sound_ax.fill_between(x, -rms2, rms2, color=RMS_COLOR, lw=0, label="RMS")
    top = peak.max() * 1.25 if peak.max() > 0 else 1.0
    sound_ax.set_ylim(-top, top)
    sound_ax.plot(run["onsets"], np.full(len(run["onsets"]), top * 0.9), "v", color=ONSET_COLOR,
                  ms=6, label="sound found (%d)" % len(run["onsets"]))
    sound_ax.set_ylabel("amplitude\n(full scale 1)")
    sound_ax.set_xlabel("run time (s) = tick / %g" % tick_rate)
    sound_ax.grid(alpha=0.3)
    level = "peak %.1f dBFS" % (20 * np.log10(peak.max())) if peak.max() > 0 else "silent"
    sound_ax.set_title("captured sound, %s, on the capture's clock: run time 0 at %.3f s of "
                       "the capture" % (level, run["capture_start"]), fontsize=9, loc="left")
    sound_ax.plot([], [], color=FIRING_COLOR, lw=1.2, label="firing")

    lo = min(run["times"][0], run["capture_span"][0])
    hi = max(run["times"][-1], run["capture_span"][1], *run["fired"][-1:])
    margin = 0.01 * (hi - lo or 1.0)
    sound_ax.set_xlim(lo - margin, hi + margin)
    for ax in (trim_ax, sound_ax):
        ax.legend(loc="upper left", bbox_to_anchor=(1.01, 1), fontsize=8, frameon=False)


def draw_firings(fig, run):
    """One waveform panel per firing, from the firing on."""
    windows = run["windows"][:FIRING_PANELS]
    total = len(run["windows"])
    if not windows:
        fig.text(0.5, 0.5, "no firings in the trace", ha="center", va="center")
        return
    fig.suptitle("Each firing's sound from its firing on, for %g s or until the next firing%s"
                 % (WINDOW, " (the first %d of %d firings)" % (len(windows), total)
                    if total > len(windows) else ""), fontsize=10)
    columns = min(5, len(windows))
    rows = -(-len(windows) // columns)
    axes = fig.subplots(rows, columns, sharex=True, sharey=True, squeeze=False)
    rate, samples = run["rate"], run["samples"]
    mono = samples.mean(axis=1)
    top = np.abs(mono).max() * 1.15 or 1.0
    step = max(1, int(rate / 1000))  # 1 ms bins of min and max draw the waveform
    for n, ax in enumerate(axes.flat):
        if n >= len(windows):
            ax.set_visible(False)
            continue
        w = windows[n]
        ax.set_label("firing %d" % (n + 1))
        first = max(0, int(round((w["start"] - run["sample_offset"]) * rate)))
        end = min(len(mono), int(round((w["end"] - run["sample_offset"]) * rate)))
        sounding = end > first and np.abs(samples[first:end]).max() > SILENCE
        if end - first >= step:
            part = mono[first:end - (end - first) % step].reshape(-1, step)
            x = (first + np.arange(len(part)) * step) / rate + run["sample_offset"] - w["start"]
            ax.fill_between(x, part.min(axis=1), part.max(axis=1), color=RMS_COLOR, lw=0.6,
                            step="post")
        ax.axvline(0, color=FIRING_COLOR, lw=1.2)
        cut = w["end"] - w["start"]
        if w["ended_by"] != "full window":
            ax.axvline(cut, color=FIRING_COLOR if w["ended_by"] == "next firing" else "grey",
                       lw=1.2, ls="--")
            ax.axvspan(cut, WINDOW, color="0.92", lw=0)
            ax.text(cut, -top * 0.95, w["ended_by"] + " ", fontsize=7, ha="right",
                    color=FIRING_COLOR if w["ended_by"] == "next firing" else "grey")
        if w["onset"] is not None:
            heard = "sound at %+.0f ms" % (1000 * (w["onset"] - w["start"]))
        else:
            heard = "sound, no silence before it" if sounding else "no sound found"
        ax.set_title("%d: tick %g, %.2f s\n%s" % (n + 1, run["firing_ticks"][n], w["start"], heard),
                     fontsize=8)
        ax.set_xlim(0, WINDOW)
        ax.set_ylim(-top, top)
        ax.tick_params(labelsize=7)
        ax.grid(alpha=0.3)
        if n % columns == 0:
            ax.set_ylabel("amplitude", fontsize=8)
        if n // columns == rows - 1:
            ax.set_xlabel("s after the firing", fontsize=8)


def draw(run, title, width, height, dpi=100):
    """The whole picture as a matplotlib Figure."""
    fig = Figure(figsize=(width / dpi, height / dpi), dpi=dpi, layout="constrained")
    fig.suptitle("%s\n%s" % (title, run["counts"]), fontsize=12)
    rows = -(-min(len(run["windows"]), FIRING_PANELS) // 5) or 1
    main, firings = fig.subfigures(2, 1, height_ratios=[2.6, 1.1 * rows])
    draw_main(main, run)
    draw_firings(firings, run)
    return fig


# ---------------------------------------------------------------- command


def main(argv=None):
    parser = argparse.ArgumentParser(
        prog="plot_timeline.py", description=__doc__,
        epilog="Example: plot_timeline.py --timeline timeline.csv --firings trace.txt "
               "--tick-rate 18.2 --capture heard.wav --capture-start 0.25 --output run.png",
        formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--timeline", required=True, metavar="CSV",
                        help="tick,trim rows; lines that are not numbers (a header) are skipped")
    parser.add_argument("--firings", metavar="FILE",
                        help="the panel host's trace (its \"fire: tick T, trim X\" lines) or "
                             "one tick per line; other lines are skipped")
    parser.add_argument("--tick-rate", required=True, type=float, metavar="HZ",
                        help="ticks per second (18.2 in the simulator)")
    parser.add_argument("--capture", required=True, metavar="WAV",
                        help="the captured sound: 8, 16, 24 or 32-bit integer PCM")
    parser.add_argument("--capture-start", type=float, default=0.0, metavar="SECONDS",
                        help="the time in the capture at which the run's first tick happened "
                             "(default 0)")
    parser.add_argument("--output", "-o", required=True, metavar="FILE",
                        help="the picture to write: .png, .svg or .pdf")
    parser.add_argument("--width", type=int, default=1400, help="width in pixels (1400)")
    parser.add_argument("--height", type=int, default=1000, help="height in pixels (1000)")
    parser.add_argument("--title", default="VELK_Trim_Sound: trim and sound", help="title text")
    args = parser.parse_args(argv)
    if not args.tick_rate > 0 or not np.isfinite(args.tick_rate):
        parser.error("--tick-rate must be a positive number")
    if not np.isfinite(args.capture_start):
        parser.error("--capture-start must be a number of seconds")
    if args.width < 640 or args.height < 480:
        parser.error("the picture must be at least 640 x 480")
    kind = FORMATS.get(os.path.splitext(args.output)[1].lower())
    if kind is None:
        parser.error("%s: the output must end in .png, .svg or .pdf" % args.output)

    try:
        ticks, trims = read_timeline(args.timeline)
        fired = read_firings(args.firings) if args.firings else np.array([])
        rate, samples = read_capture(args.capture)
        run = analyse(ticks, trims, fired, args.tick_rate, rate, samples, args.capture_start)
        # Text stays text in an SVG: searchable, and smaller than outlines.
        with matplotlib.rc_context({"svg.fonttype": "none"}):
            draw(run, args.title, args.width, args.height).savefig(args.output, format=kind)
    except InputError as e:
        print("plot_timeline: %s" % e, file=sys.stderr)
        return 1
    except OSError as e:
        print("plot_timeline: %s: %s" % (e.filename or args.output, e.strerror), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
