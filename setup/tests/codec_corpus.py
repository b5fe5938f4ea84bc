#!/usr/bin/env python3
"""Writes the compressed sounds the codec tests decode, and the encoders'
own decoding of each as a 16-bit PCM reference:

    codec_corpus.py OUTDIR
        OUTDIR/in/NAME   compressed WAVs made by sox and ffmpeg, .mp3 files
                         made by ffmpeg (constant and variable bit rate, with
                         and without ID3 tags), and files of other kinds
                         (Ogg, FLAC, AAC, M4A, WMA, MP2) told by their magic
        OUTDIR/ref/NAME.wav  sox's (ADPCM, A-law, mu-law, GSM) or ffmpeg's
                         (MP3) decoding of in/NAME

The signal is a sweep, a different one in each channel, so that the tests'
cross-correlation finds one offset and a swap of the channels shows. The
same run always writes the same bytes. Prints nothing but errors.
"""

import os
import struct
import sys
import tempfile

from setup_run import script_options, tool


# name, rate, channels, seconds, how it is made: ("sox", encoding args) or
# ("ffmpeg", output args). The tests hold the same names.
WAVES = [
    ("msadpcm_8000_mono.wav", 8000, 1, 1.0, ("sox", ["-e", "ms-adpcm"])),
    ("msadpcm_22050_mono.wav", 22050, 1, 1.0, ("sox", ["-e", "ms-adpcm"])),
    ("msadpcm_44100_stereo.wav", 44100, 2, 1.0, ("sox", ["-e", "ms-adpcm"])),
    ("ima_11025_mono.wav", 11025, 1, 1.0, ("sox", ["-e", "ima-adpcm"])),
    ("ima_48000_stereo.wav", 48000, 2, 1.0, ("sox", ["-e", "ima-adpcm"])),
    ("ima_22050_mono_5s.wav", 22050, 1, 5.0, ("sox", ["-e", "ima-adpcm"])),
    ("alaw_8000_mono.wav", 8000, 1, 1.0, ("sox", ["-e", "a-law"])),
    ("alaw_44100_stereo.wav", 44100, 2, 1.0, ("sox", ["-e", "a-law"])),
    ("ulaw_16000_mono.wav", 16000, 1, 1.0, ("sox", ["-e", "u-law"])),
    ("ulaw_22050_stereo.wav", 22050, 2, 1.0, ("sox", ["-e", "u-law"])),
    ("gsm_8000_mono.wav", 8000, 1, 1.0, ("sox", ["-e", "gsm-full-rate"])),
    ("mp3wav_8000_mono.wav", 8000, 1, 1.0, ("ffmpeg", ["-c:a", "libmp3lame", "-b:a", "24k"])),
    ("mp3wav_22050_mono.wav", 22050, 1, 1.0, ("ffmpeg", ["-c:a", "libmp3lame", "-b:a", "64k"])),
    ("mp3wav_44100_stereo.wav", 44100, 2, 1.0, ("ffmpeg", ["-c:a", "libmp3lame", "-b:a", "128k"])),
]

NO_ID3 = ["-id3v2_version", "0"]
MP3S = [
    ("cbr_44100_stereo_id3.mp3", 44100, 2, 1.0, ["-b:a", "128k", "-metadata", "title=Trim wheel"]),
    ("cbr_22050_mono.mp3", 22050, 1, 1.0, ["-b:a", "48k", "-write_xing", "0"] + NO_ID3),
    ("cbr_8000_mono.mp3", 8000, 1, 1.0, ["-b:a", "16k"] + NO_ID3),
    ("cbr_48000_stereo_id3v1.mp3", 48000, 2, 1.0, ["-b:a", "160k", "-write_id3v1", "1",
                                                   "-metadata", "title=Trim"]),
    ("vbr_44100_stereo_id3.mp3", 44100, 2, 1.0, ["-q:a", "4", "-metadata", "artist=Cockpit"]),
    ("vbr_16000_mono.mp3", 16000, 1, 1.0, ["-q:a", "6"] + NO_ID3),
]

# Other kinds a pilot may have, each with its own magic.
OTHERS = [
    ("vorbis.ogg", ["-c:a", "libvorbis"]),
    ("sound.flac", ["-c:a", "flac"]),
    ("adts.aac", ["-c:a", "aac", "-f", "adts"]),
    ("sound.m4a", ["-c:a", "aac"]),
    ("sound.wma", ["-c:a", "wmav2"]),
    ("layer2.mp3", ["-c:a", "mp2", "-f", "mp2"]),
]


def sweep(path, rate, channels, seconds):
    # Up in the left channel, down in the right; well below each rate's
    # Nyquist frequency and below full scale.
    top = min(3000, rate * 3 // 8)
    tones = ["sine", "200-%d" % top] + (["sine", "%d-300" % top] if channels == 2 else [])
    # -D: no dither, so that every run writes the same samples.
    tool(["sox", "-D", "-n", "-r", str(rate), "-c", str(channels), "-b", "16", path,
         "synth", str(seconds), *tones, "gain", "-4"])


def ffmpeg(source, out, args):
    tool(["ffmpeg", "-nostdin", "-v", "error", "-y", "-i", source, "-map_metadata", "-1",
         "-fflags", "+bitexact", *args, out])


def with_footer_tag(mp3, out):
    """An ID3v2.4 tag with a footer, then junk with sync-like bytes, then the
    file mp3: all a reader must skip."""
    body = b"TIT2" + struct.pack(">I", 6) + b"\x00\x00" + b"\x03Trim\x00" + b"\x00" * 100
    size = len(body)
    syncsafe = bytes([(size >> 21) & 0x7F, (size >> 14) & 0x7F, (size >> 7) & 0x7F, size & 0x7F])
    header = b"ID3\x04\x00\x10" + syncsafe
    footer = b"3DI\x04\x00\x10" + syncsafe
    junk = b"\xff\xfb\xff\xfb\x00" * 200
    with open(mp3, "rb") as f, open(out, "wb") as o:
        o.write(header + body + footer + junk + f.read())


def main():
    out = script_options(__doc__, ("--out", "the folder for in/ (the files) and ref/ (their references)")).out
    indir, refdir = os.path.join(out, "in"), os.path.join(out, "ref")
    os.makedirs(indir, exist_ok=True)
    os.makedirs(refdir, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name, rate, channels, seconds, (maker, args) in WAVES:
            source = os.path.join(tmp, name)
            sweep(source, rate, channels, seconds)
            out, ref = os.path.join(indir, name), os.path.join(refdir, name + ".wav")
            if maker == "sox":
                tool(["sox", "-D", "-V1", source, *args, out])
                tool(["sox", "-D", "-V1", out, "-b", "16", "-e", "signed-integer", "-t", "wavpcm", ref])
            else:
                ffmpeg(source, out, args)
                ffmpeg(out, ref, ["-c:a", "pcm_s16le"])
        for name, rate, channels, seconds, args in MP3S:
            source = os.path.join(tmp, name + ".wav")
            sweep(source, rate, channels, seconds)
            out = os.path.join(indir, name)
            ffmpeg(source, out, ["-c:a", "libmp3lame", *args])
            ffmpeg(out, os.path.join(refdir, name + ".wav"), ["-c:a", "pcm_s16le"])
        tagged = os.path.join(indir, "footer_tag_junk.mp3")
        with_footer_tag(os.path.join(indir, "cbr_22050_mono.mp3"), tagged)
        ffmpeg(tagged, os.path.join(refdir, "footer_tag_junk.mp3.wav"), ["-c:a", "pcm_s16le"])
        source = os.path.join(tmp, "other.wav")
        sweep(source, 44100, 2, 0.5)
        for name, args in OTHERS:
            ffmpeg(source, os.path.join(indir, name), args)
    return 0


if __name__ == "__main__":
    sys.exit(main())
