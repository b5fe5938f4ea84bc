#!/usr/bin/env python3
"""Writes, for every WAV file in INDIR that sox can read, what make-sound
should make of it: its first 2 s as 16-bit PCM at the same rate (the 0.7 s
the gauge plays, after as much silence at the start as make-sound reads), without
dither, mono and stereo kept, 4 and 6 channels mixed down to stereo with
the weights make-sound uses (centre at 1/sqrt 2 of a side, the LFE left
out, each side's weights adding up to 1). Files sox cannot read are
skipped; prints nothing but errors.

    python3 setup/tests/sound_references.py --corpus INDIR --out OUTDIR
"""

import math
import os
import subprocess
import sys

from setup_run import script_options


def remix(channels):
    if channels == 4:  # front and back, left and right
        return ["remix", "1v0.5,3v0.5", "2v0.5,4v0.5"]
    if channels == 6:  # 5.1: front left, right, centre, LFE, back left, right
        side = 1 / (2 + math.sqrt(0.5))
        centre = math.sqrt(0.5) * side
        return ["remix", f"1v{side:.6f},3v{centre:.6f},5v{side:.6f}", f"2v{side:.6f},3v{centre:.6f},6v{side:.6f}"]
    return []


def main():
    args = script_options(__doc__, ("--corpus", "the folder of WAV files to convert"),
                          ("--out", "the folder the references go to"))
    indir, outdir = args.corpus, args.out
    os.makedirs(outdir, exist_ok=True)
    for name in sorted(os.listdir(indir)):
        src = os.path.join(indir, name)
        probe = subprocess.run(["soxi", "-c", src], capture_output=True, text=True)
        if probe.returncode != 0:
            continue
        channels = int(probe.stdout.strip())
        subprocess.run(["sox", "-D", "-V1", src, "-b", "16", "-e", "signed-integer", "-t", "wavpcm",
                        os.path.join(outdir, name), "trim", "0", "2", *remix(channels)],
                       capture_output=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
