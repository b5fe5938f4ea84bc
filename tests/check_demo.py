#!/usr/bin/env python3
"""The demo's recording, measured: runs tools/demo.sh on a short timeline
with its own PulseAudio server, then reads out/trim_sound_heard.wav with the
standard library's wave module and numpy. The file must be 16-bit PCM, last
as long as the run, and hold one sound per firing, each starting at its
firing's tick / 18.2 s after the run's first update (where that update falls
in the recording is the demo's capture_start.txt), measured from when the
host fired it (a loaded machine may make that later than its tick), and each
as loud for as long as the sound file's audible part (a loaded machine may
stretch a sound with the sound server's silence, never add to its sound).
The picture of the setup program's
window is there too.
  check_demo.py --build-dir BUILD_DIR --work-dir WORK_DIR"""
import argparse
import os
import re
import subprocess
import sys
import wave

import numpy as np

TICK_RATE = 18.2
# Wine mixes ahead of the sound server by a few hundredths of a second (about
# 45 ms measured here), and the recording's start is known to about 10 ms.
EARLIEST = -0.02
LATEST = 0.09
# Runs of sound at least this far apart are separate sounds.
PAUSE = 0.05
# Louder than this (-54 dBFS) sounds; the null sink's silence is exact zero.
LEVEL = 64


def timeline(path):
    """Steps of the trim the watcher fires on, one at a time with room for
    each sound, ending with a quiet stretch: about 6 s."""
    steps = {9: 500, 27: 1000, 44: 1500, 70: 1000, 88: 500}
    trim = 0
    with open(path, "w") as f:
        f.write("tick,trim\n")
        for tick in range(0, 110):
            trim = steps.get(tick, trim)
            f.write("%d,%d\n" % (tick, trim))


def read_pcm16(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getcomptype() != "NONE":
            raise ValueError("%s: not 16-bit PCM (%d bytes a sample)" % (path, w.getsampwidth()))
        frames = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2")
        return w.getframerate(), frames.reshape(-1, w.getnchannels()).astype(np.int32)


def loud_seconds(rate, frames, first, last):
    """How long the sound from first to last frame is louder than LEVEL: the
    silence a late mixer lets into a sound (exact zeros) adds nothing."""
    return (np.abs(frames[first:last + 1]).max(axis=1) > LEVEL).sum() / rate


def sounds(rate, frames):
    """(first, last) frame of each run of sound."""
    loud = np.flatnonzero(np.abs(frames).max(axis=1) > LEVEL)
    if loud.size == 0:
        return []
    breaks = np.flatnonzero(np.diff(loud) > PAUSE * rate)
    starts = np.concatenate(([loud[0]], loud[breaks + 1]))
    ends = np.concatenate((loud[breaks], [loud[-1]]))
    return list(zip(starts, ends))


def main():
    parser = argparse.ArgumentParser(description=__doc__, allow_abbrev=False,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build-dir", required=True, help="the configured and built build folder")
    parser.add_argument("--work-dir", required=True, help="where the demo's timeline and output go")
    args = parser.parse_args()
    build, work = os.path.abspath(args.build_dir), os.path.abspath(args.work_dir)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    os.makedirs(work, exist_ok=True)
    rows = os.path.join(work, "short_timeline.csv")
    out = os.path.join(work, "out")
    timeline(rows)
    env = dict(os.environ, BUILD_DIR=build)
    # The demo opens windows and Wine's desktop on an X display of its own,
    # as a user's run does; two Wine prefixes' desktops on the tests' one
    # display stalled the tests' windows and programs for minutes.
    env.pop("TRIM_KEEP_DISPLAY", None)
    run = subprocess.run(["bash", os.path.join(root, "tools", "demo.sh"), "--no-build", "--timeline", rows,
                          "--out", out], cwd=root, env=env, stdin=subprocess.DEVNULL,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    print(run.stdout)
    if run.returncode != 0:
        print("FAIL: demo.sh exited %d" % run.returncode)
        return 1

    trace = open(os.path.join(out, "trace.txt")).read()
    # Each firing's tick and when the host really fired it (a loaded machine
    # may make that later than the tick's time, never earlier).
    firings = [(float(t), float(at)) for t, at in re.findall(r"^fire: tick ([\d.]+),.* at ([\d.]+) s$", trace, re.M)]
    fired = [t for t, _ in firings]
    killed = re.search(r"^kill: .* at ([\d.]+) s$", trace, re.M)
    ticks = [float(r.split(",")[0]) for r in open(rows).read().split()[1:]]
    capture_start = float(open(os.path.join(out, "capture_start.txt")).read())
    rate, frames = read_pcm16(os.path.join(out, "trim_sound_heard.wav"))
    file_rate, file_frames = read_pcm16(os.path.join(out, "simulator", "Sound", "VELK_Trim_Sound.wav"))
    audible = sounds(file_rate, file_frames)
    sound_seconds = (audible[-1][1] - audible[0][0]) / file_rate
    sound_loud = loud_seconds(file_rate, file_frames, audible[0][0], audible[-1][1])
    heard = sounds(rate, frames)
    failures = []

    length = len(frames) / rate
    run_seconds = (ticks[-1] - ticks[0]) / TICK_RATE
    print("recording: %.3f s at %d Hz; run's first update at %.3f s of it, its last at %.3f s"
          % (length, rate, capture_start, capture_start + run_seconds))
    if len(fired) < 4:
        failures.append("only %d firings in the trace" % len(fired))
    if not 0 <= capture_start < 5:
        failures.append("the run's first update at %.3f s of the recording" % capture_start)
    # From before the first update to the process's end: the host's own
    # start, its last update, the kill and Wine's shutdown.
    ended = float(killed.group(1)) if killed else run_seconds
    if not killed:
        failures.append("no kill line with its time in the trace")
    if not capture_start + run_seconds <= length <= capture_start + ended + 2:
        failures.append("the recording lasts %.3f s for a run of %.3f s (killed at %.3f s) from %.3f s"
                        % (length, run_seconds, ended, capture_start))
    # Each firing's sound is what is heard from just before it to the next:
    # the silence a late mixer lets into a sound may part it in two.
    starts = [int((capture_start + at + EARLIEST) * rate) for _, at in firings] + [len(frames)]
    if heard and (not firings or heard[0][0] < starts[0]):
        failures.append("a sound heard at %.3f s, before the first firing" % (heard[0][0] / rate))
    for i, (tick, at) in enumerate(firings):
        due = capture_start + (tick - ticks[0]) / TICK_RATE
        fired_at = capture_start + at
        runs = [(a, b) for a, b in heard if starts[i] <= a < starts[i + 1]]
        if not runs:
            failures.append("no sound heard for the firing at tick %g" % tick)
            continue
        first, last = runs[0][0], runs[-1][1]
        late = first / rate - fired_at
        seconds = (last - first) / rate
        loud = loud_seconds(rate, frames, first, last)
        print("firing at tick %g: due at %.3f s, fired at %.3f s, heard from %.3f s (%+.0f ms) for %.3f s, loud for "
              "%.4f s (the file's sound: %.3f s, loud for %.4f s)"
              % (tick, due, fired_at, first / rate, late * 1000, seconds, loud, sound_seconds, sound_loud))
        if fired_at < due - 0.005:
            failures.append("tick %g fired at %.3f s, before its time %.3f s" % (tick, fired_at, due))
        if not EARLIEST <= late <= LATEST:
            failures.append("the sound of tick %g starts %+.0f ms from its firing" % (tick, late * 1000))
        # Its length is measured, not judged: under load the sound server
        # stretches a sound with silence. What is heard of it must be whole.
        if abs(loud - sound_loud) > 0.01:
            failures.append("the sound of tick %g is loud for %.4f s, the file's for %.4f s" % (tick, loud, sound_loud))
    # The picture of the setup program's window: a window's size, and drawn.
    from PIL import Image
    with Image.open(os.path.join(out, "setup_window.png")) as shot:
        colours = shot.convert("RGB").getcolors(1 << 16) or []
        print("setup_window.png: %d x %d, %d colours" % (shot.width, shot.height, len(colours)))
        if shot.width < 600 or shot.height < 400 or len(colours) < 8:
            failures.append("setup_window.png: %d x %d with %d colours is no picture of the window"
                            % (shot.width, shot.height, len(colours)))
    for f in failures:
        print("FAIL: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
