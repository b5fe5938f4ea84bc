#!/usr/bin/env python3
"""Turns the capture that ALSA's file device wrote for Wine (32-bit floats
behind a header that says integer PCM, sizes possibly never finalised) into
a plain 16-bit PCM WAV that any player plays."""
import array
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from plot_timeline import read_capture  # noqa: E402


def main(argv):
    if len(argv) != 3 or argv[1] in ("-h", "--help"):
        print("usage: capture_to_wav.py CAPTURE.wav OUTPUT.wav")
        return 0 if len(argv) == 2 else 2
    rate, channels, samples, scale = read_capture(argv[1])
    pcm = array.array("h", (max(-32768, min(32767, round(s * scale * 32767))) for s in samples))
    if sys.byteorder == "big":
        pcm.byteswap()
    body = pcm.tobytes()
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(body), b"WAVE", b"fmt ", 16, 1,
                         channels, rate, rate * channels * 2, channels * 2, 16, b"data", len(body))
    with open(argv[2], "wb") as out:
        out.write(header + body)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
