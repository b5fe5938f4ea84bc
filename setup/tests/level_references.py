# Writes the sox-made sounds of the level tests as raw 16-bit little-endian
# PCM, and levels.txt beside them: per sound its name, channels and sox's own
# peak figures (stat's largest and smallest amplitude, stats' Pk lev dB), an
# independent account of the peak and its dBFS.
#   level_references.py --out OUT_FOLDER
import os
import re
import subprocess

from setup_run import script_options

RATE = 22050
# name, channels, sox synth arguments
SOUNDS = [
    ("sine440_m6", 1, "synth 0.3 sine 440 gain -6"),
    ("sine1000_m40", 1, "synth 0.3 sine 1000 gain -40"),
    ("sine_stereo_m3", 2, "synth 0.3 sine 440 sine 660 gain -3"),
    ("pink_m12", 1, "synth 0.3 pinknoise gain -12"),
    ("sine100_over", 1, "synth 0.1 sine 100 gain 6"),
    ("sine_m0_1", 2, "synth 0.3 sine 523 sine 523 gain -0.1"),
]


def sox_figures(raw, channels):
    read = ["sox", "-t", "raw", "-r", str(RATE), "-e", "signed", "-b", "16", "-c", str(channels), raw, "-n"]
    stat = subprocess.run(read + ["stat"], capture_output=True, text=True, check=True).stderr
    stats = subprocess.run(read + ["stats"], capture_output=True, text=True, check=True).stderr
    high = float(re.search(r"Maximum amplitude:\s+(\S+)", stat).group(1))
    low = float(re.search(r"Minimum amplitude:\s+(\S+)", stat).group(1))
    peak_db = float(re.search(r"Pk lev dB\s+(\S+)", stats).group(1))
    return high, low, peak_db


def main():
    out = script_options(__doc__, ("--out", "the folder for the sounds and sox's figures")).out
    os.makedirs(out, exist_ok=True)
    lines = []
    for name, channels, synth in SOUNDS:
        raw = os.path.join(out, name + ".raw")
        # -D: no dither, so that the file is the tone alone.
        subprocess.run(["sox", "-D", "-n", "-r", str(RATE), "-e", "signed", "-b", "16", "-c", str(channels),
                        "-t", "raw", raw] + synth.split(), check=True, capture_output=True)
        high, low, peak_db = sox_figures(raw, channels)
        lines.append(f"{name} {channels} {high} {low} {peak_db}\n")
    with open(os.path.join(out, "levels.txt"), "w") as f:
        f.writelines(lines)


main()
