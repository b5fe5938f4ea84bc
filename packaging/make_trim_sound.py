#!/usr/bin/env python3
"""Writes the default trim sound: a trim wheel turned a few teeth, each pawl
click a soft noise tap ringing a small bank of metal modes, about 0.38 s in
all, 16-bit mono PCM at 22050 Hz, ending in digital silence.

Deterministic: the noise comes from a fixed-seed xorshift generator and the
synthesis is plain double arithmetic, so the same bytes come out every run.

    make_trim_sound.py OUTPUT.wav
"""
import argparse
import math
import struct
import sys
import wave

RATE = 22050
LENGTH = 0.38          # seconds, the file's whole length
FADE_START = 0.30      # the last click's ring is faded out from here...
FADE_END = 0.36        # ...to exact zero here; the rest stays silent
PEAK = 0.5             # of full scale, about -6 dBFS

# Pawl clicks: (onset in s, strength). The wheel speeds up a little and the
# last tooth lands hardest, as a hand flicking a trim wheel does.
CLICKS = ((0.004, 0.70), (0.070, 0.85), (0.128, 0.80), (0.181, 0.90), (0.232, 1.00))
TAP_LENGTH = 0.003     # Hann-shaped noise tap: the attack rises over ~1.5 ms
TAP_DIRECT = 0.02      # a little of the tap itself, the dry tick of the pawl

# Modes of the wheel and its bracket: (frequency Hz, decay time constant s,
# gain). Inharmonic partials with short decays read as small metal parts;
# the low one is the knock of the wheel's body.
MODES = ((540.0, 0.010, 0.55),
         (1730.0, 0.032, 0.50),
         (2890.0, 0.026, 0.45),
         (4210.0, 0.019, 0.34),
         (6070.0, 0.012, 0.22),
         (7940.0, 0.008, 0.12))
DETUNE = (0.0, 0.012, -0.008, 0.006, -0.014)   # per click, so no two teeth match


def noise(seed):
    """xorshift32: a portable, fixed sequence in [-1, 1)."""
    state = seed
    while True:
        state ^= (state << 13) & 0xFFFFFFFF
        state ^= state >> 17
        state ^= (state << 5) & 0xFFFFFFFF
        yield state / 2147483648.0 - 1.0


def click(count, strength, detune, rand):
    """One pawl click, count samples long, starting at its first sample."""
    tap_samples = int(TAP_LENGTH * RATE)
    tap = [0.0] * count
    for n in range(tap_samples):
        window = 0.5 - 0.5 * math.cos(2.0 * math.pi * (n + 1) / (tap_samples + 1))
        tap[n] = strength * window * next(rand)
    out = [TAP_DIRECT * x for x in tap]
    for freq, tau, gain in MODES:
        # Two-pole resonator with zeros at DC and Nyquist: rings at freq,
        # decays with tau, passes no offset.
        r = math.exp(-1.0 / (tau * RATE))
        a1 = 2.0 * r * math.cos(2.0 * math.pi * freq * (1.0 + detune) / RATE)
        a2 = r * r
        b = gain * (1.0 - r)
        y1 = y2 = x1 = x2 = 0.0
        for n in range(count):
            x = tap[n]
            y = b * (x - x2) + a1 * y1 - a2 * y2
            x2, x1 = x1, x
            y2, y1 = y1, y
            out[n] += y
    return out


def samples():
    total = int(LENGTH * RATE)
    mix = [0.0] * total
    rand = noise(0x7A1B5EED)
    for (onset, strength), detune in zip(CLICKS, DETUNE):
        start = int(onset * RATE)
        ring = click(total - start, strength, detune, rand)
        for n, v in enumerate(ring):
            mix[start + n] += v

    fade_start, fade_end = int(FADE_START * RATE), int(FADE_END * RATE)
    for n in range(fade_start, total):
        if n >= fade_end:
            mix[n] = 0.0
        else:
            mix[n] *= 0.5 + 0.5 * math.cos(math.pi * (n - fade_start) / (fade_end - fade_start))

    scale = PEAK * 32767.0 / max(abs(v) for v in mix)
    return [int(math.floor(v * scale + 0.5)) for v in mix]


def write(path):
    data = struct.pack("<%dh" % int(LENGTH * RATE), *samples())
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(data)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("output", help="the WAV file to write")
    write(parser.parse_args(argv).output)


if __name__ == "__main__":
    main(sys.argv[1:])
