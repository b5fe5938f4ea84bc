#!/usr/bin/env python3
"""Writes the compressed sounds the window tests drop on the window:

    window_sounds.py --out OUTDIR
        OUTDIR/click_msadpcm.wav        a click as sound packs ship it: Microsoft
                                        ADPCM, mono, 22050 Hz, 0.20 s of silence
                                        before it, its peak near full scale
        OUTDIR/click_msadpcm_48000.wav  the same at the capture device's rate,
                                        for Play: Wine's mixer then passes the
                                        samples through without resampling
        OUTDIR/click.mp3                the click as an .mp3 file with an ID3v2
                                        tag, 44100 Hz mono

Made by sox and ffmpeg; the same run always writes the same bytes. Prints
nothing but errors.
"""

import os
import sys
import tempfile

from setup_run import script_options, tool


def click(path, rate):
    # A 1500 Hz burst that dies away over 0.3 s, after 0.2 s of digital
    # silence; -1 dBFS at its peak, as loud as downloaded clicks come.
    tool(["sox", "-D", "-n", "-r", str(rate), "-c", "1", "-b", "16", path,
         "synth", "0.3", "sine", "1500", "fade", "q", "0.002", "0.3", "0.28", "gain", "-n", "-1", "pad", "0.2", "0"])


def main():
    out = script_options(__doc__, ("--out", "the folder for the files")).out
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name, rate in (("click_msadpcm.wav", 22050), ("click_msadpcm_48000.wav", 48000)):
            source = os.path.join(tmp, name)
            click(source, rate)
            tool(["sox", "-D", "-V1", source, "-e", "ms-adpcm", os.path.join(out, name)])
        source = os.path.join(tmp, "click44100.wav")
        click(source, 44100)
        tool(["ffmpeg", "-nostdin", "-v", "error", "-y", "-i", source, "-map_metadata", "-1", "-fflags", "+bitexact",
             "-c:a", "libmp3lame", "-b:a", "96k", "-metadata", "title=Trim click", os.path.join(out, "click.mp3")])
    return 0


if __name__ == "__main__":
    sys.exit(main())
