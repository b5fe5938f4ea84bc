#!/usr/bin/env python3
"""Records a PulseAudio source (a sink's monitor) to a 16-bit PCM WAV file
until told to stop (SIGTERM or SIGINT), and writes down the wall-clock time
of the recording's first frame, so that a run timed by the wall clock can be
placed in it.

That time is measured, not taken from when recording was asked for: every
block that arrives at time t, holding frames up to n, was rendered by the
server no later than t, so the first frame was rendered no later than
t - n / rate. The smallest such bound over the whole recording is the
estimate; with blocks of 10 ms it is late by at most about that much."""
import argparse
import os
import signal
import subprocess
import sys
import time
import wave

RATE = 48000
CHANNELS = 2
FRAME_BYTES = 2 * CHANNELS


def parse_args(argv):
    parser = argparse.ArgumentParser(
        prog="record_sink.py",
        description="Record a PulseAudio source to a 16-bit PCM WAV file (48000 Hz, stereo) "
                    "until SIGTERM or SIGINT, timing its first frame by the wall clock.")
    parser.add_argument("--device", required=True, help="the source to record, e.g. NAME.monitor")
    parser.add_argument("--start-file", required=True,
                        help="where to write the first frame's wall-clock time (Unix seconds); "
                             "written once frames arrive and again, refined, at the end")
    parser.add_argument("output", help="the WAV file to write")
    return parser.parse_args(argv)


def write_start(path, seconds):
    with open(path + ".new", "w") as f:
        f.write("%.4f\n" % seconds)
    os.replace(path + ".new", path)


def main(argv):
    args = parse_args(argv)
    stop = []
    signal.signal(signal.SIGTERM, lambda *_: stop.append(1))
    signal.signal(signal.SIGINT, lambda *_: stop.append(1))
    try:
        pacat = subprocess.Popen(
            ["pacat", "--record", "--raw", "--device=" + args.device, "--format=s16le",
             "--rate=%d" % RATE, "--channels=%d" % CHANNELS, "--latency-msec=10",
             "--client-name=record_sink"], stdout=subprocess.PIPE)
    except OSError as e:
        print("record_sink.py: cannot run pacat: %s (install pulseaudio-utils)" % e, file=sys.stderr)
        return 3

    out = wave.open(args.output, "wb")
    out.setnchannels(CHANNELS)
    out.setsampwidth(2)
    out.setframerate(RATE)
    received = 0
    start = None
    pending = b""
    stopping = False
    while True:
        if stop and not stopping:
            stopping = True
            pacat.terminate()
        try:
            block = os.read(pacat.stdout.fileno(), 1920)
        except InterruptedError:
            continue
        if not block:
            break
        arrived = time.time()
        received += len(block)
        bound = arrived - (received // FRAME_BYTES) / RATE
        if start is None or bound < start:
            first = start is None
            start = bound
            if first:
                write_start(args.start_file, start)
        pending += block
        whole = len(pending) - len(pending) % FRAME_BYTES
        out.writeframes(pending[:whole])
        pending = pending[whole:]
    out.close()
    status = pacat.wait()
    if start is None:
        print("record_sink.py: %s: no sound arrived from %s (pacat exit %d)" % (args.output, args.device, status),
              file=sys.stderr)
        return 1
    write_start(args.start_file, start)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
