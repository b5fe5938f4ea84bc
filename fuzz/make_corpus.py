#!/usr/bin/env python3
"""Makes the mutation run's seed files in a folder: WAV files from real
encoders (sox, ffmpeg, espeak-ng, Python's wave) in many sample formats,
files with the chunks real tools add (LIST/INFO, bext, cue , smpl, fact),
and crafted files whose layout tests the reader's position arithmetic.

    make_corpus.py FOLDER
"""
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave


def tone(seconds, rate, channels=1):
    frames = int(seconds * rate)
    return [int(12000 * math.sin(2 * math.pi * 440 * i / rate)) for i in range(frames) for _ in range(channels)]


def write_python_wave(path, width, rate, channels, seconds):
    """Python's own writer, 8 to 32 bits."""
    samples = tone(seconds, rate, channels)
    if width == 1:
        data = bytes((s >> 8) + 128 & 0xFF for s in samples)
    elif width == 2:
        data = struct.pack("<%dh" % len(samples), *samples)
    elif width == 3:
        data = b"".join(struct.pack("<i", s << 8)[:3] for s in samples)
    else:
        data = struct.pack("<%di" % len(samples), *(s << 16 for s in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(width)
        w.setframerate(rate)
        w.writeframes(data)


def run(command, stdout=None):
    subprocess.run(command, check=True, stdout=stdout, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)


def chunk(cid, body, size=None, pad=True):
    out = cid + struct.pack("<I", len(body) if size is None else size) + body
    return out + (b"\0" if pad and len(body) % 2 else b"")


def riff(chunks, form=b"WAVE", size=None):
    body = form + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body) if size is None else size) + body


def fmt_body(tag, channels, rate, bits, extra=None, avg=None, align=None):
    align = channels * bits // 8 if align is None else align
    body = struct.pack("<HHIIHH", tag, channels, rate, rate * align if avg is None else avg, align, bits)
    return body if extra is None else body + struct.pack("<H", len(extra)) + extra


def pcm16(rate=22050, channels=1, seconds=0.1):
    samples = tone(seconds, rate, channels)
    return struct.pack("<%dh" % len(samples), *samples)


def crafted():
    """Layouts the reader must get right, each as a file of its own."""
    data = pcm16()
    fmt = chunk(b"fmt ", fmt_body(1, 1, 22050, 16))
    info = chunk(b"LIST", b"INFO" + chunk(b"INAM", b"trim\0") + chunk(b"ISFT", b"hand made\0"))
    bext = chunk(b"bext", b"desc".ljust(256, b"\0") + b"\0" * 346)
    cue = chunk(b"cue ", struct.pack("<I", 1) + struct.pack("<II4sIII", 1, 0, b"data", 0, 0, 100))
    smpl = chunk(b"smpl", struct.pack("<9I", 0, 0, 45351, 60, 0, 0, 0, 1, 0) + struct.pack("<6I", 0, 0, 0, 500, 0, 0))
    fact = chunk(b"fact", struct.pack("<I", len(data) // 2))
    eight = bytes(128 + int(100 * math.sin(i / 5)) for i in range(3001))  # odd: a pad byte follows
    files = {
        "plain16": riff([fmt, chunk(b"data", data)]),
        "info_bext_cue_smpl_fact": riff([fmt, fact, info, bext, cue, smpl, chunk(b"data", data)]),
        "data_before_fmt": riff([chunk(b"data", data), fmt]),
        "odd_chunk_before_data": riff([fmt, chunk(b"junk", b"abc"), chunk(b"data", data)]),
        "odd_data_8bit": riff([chunk(b"fmt ", fmt_body(1, 1, 11025, 8)), chunk(b"data", eight), info]),
        "fmt18_pcm": riff([chunk(b"fmt ", fmt_body(1, 2, 22050, 16) + b"\0\0"), chunk(b"data", pcm16(22050, 2))]),
        "fmt14": riff([chunk(b"fmt ", fmt_body(1, 1, 22050, 16)[:14]), chunk(b"data", data)]),
        "nonpcm_fmt16_then_data": riff([chunk(b"fmt ", fmt_body(3, 1, 22050, 32)), chunk(b"data", data)]),
        "extensible_pcm": riff([chunk(b"fmt ", fmt_body(0xFFFE, 2, 44100, 16, struct.pack("<HI", 16, 3)
                                                        + bytes.fromhex("0100000000001000800000aa00389b71"))),
                                chunk(b"data", pcm16(44100, 2))]),
        "no_data": riff([fmt, info]),
        "no_fmt": riff([info, chunk(b"data", data)]),
        "data_longer_than_file": riff([fmt, chunk(b"data", data, size=len(data) * 4)]),
        "riff_size_short": riff([fmt, chunk(b"data", data)], size=30),
        "streamed_sizes": riff([fmt, chunk(b"data", data, size=0xFFFFFFFF)], size=0xFFFFFFFF),
        "one_second_44k_stereo": riff([chunk(b"fmt ", fmt_body(1, 2, 44100, 16)), chunk(b"data", pcm16(44100, 2, 1.0))]),
        "rate_99": riff([chunk(b"fmt ", fmt_body(1, 1, 99, 16)), chunk(b"data", data[:200])]),
        "rate_200000": riff([chunk(b"fmt ", fmt_body(1, 1, 200000, 8)), chunk(b"data", eight)]),
        "avi": riff([chunk(b"LIST", b"hdrl")], form=b"AVI "),
        "header_only": b"RIFF\x04\0\0\0WAVE",
    }
    return files


def main():
    if len(sys.argv) != 2 or sys.argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        return 0 if len(sys.argv) == 2 else 2
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        os.remove(os.path.join(folder, name))
    tmp = tempfile.mkdtemp()
    try:
        source = os.path.join(tmp, "tone.wav")
        write_python_wave(source, 2, 22050, 1, 0.3)
        for width, rate, channels in [(1, 8000, 1), (2, 22050, 1), (2, 44100, 2), (3, 48000, 1), (4, 16000, 2)]:
            write_python_wave(os.path.join(folder, "pywave_%dbit_%d_%dch.wav" % (8 * width, rate, channels)),
                              width, rate, channels, 0.2)

        # sox: integer sizes, float, the extensible form it writes for
        # more than 16 bits or 2 channels, and compressed formats with fact.
        for name, options in [("8u", ["-e", "unsigned", "-b", "8"]), ("16", ["-b", "16"]),
                              ("24", ["-b", "24"]), ("32", ["-e", "signed", "-b", "32"]),
                              ("float", ["-e", "float", "-b", "32"]), ("double", ["-e", "float", "-b", "64"]),
                              ("ulaw", ["-e", "u-law"]), ("alaw", ["-e", "a-law"]),
                              ("ima_adpcm", ["-e", "ima-adpcm"]), ("ms_adpcm", ["-e", "ms-adpcm"]),
                              ("gsm", ["-e", "gsm-full-rate", "-r", "8000", "-c", "1"]),
                              ("quad", ["-b", "16", "-c", "4"])]:
            run(["sox", source] + options + [os.path.join(folder, "sox_%s.wav" % name)])

        # ffmpeg: LIST/INFO from metadata, bext, sizes of a pipe, ADPCM.
        for name, options in [("s16_info", ["-c:a", "pcm_s16le", "-metadata", "title=Trim", "-metadata", "artist=Velk"]),
                              ("s24", ["-c:a", "pcm_s24le"]), ("f32", ["-c:a", "pcm_f32le"]),
                              ("u8_11025", ["-c:a", "pcm_u8", "-ar", "11025"]),
                              ("bext", ["-c:a", "pcm_s16le", "-write_bext", "1", "-metadata", "description=trim"]),
                              ("adpcm_ima", ["-c:a", "adpcm_ima_wav"]), ("adpcm_ms", ["-c:a", "adpcm_ms"]),
                              ("stereo_48k", ["-c:a", "pcm_s16le", "-ac", "2", "-ar", "48000"])]:
            run(["ffmpeg", "-nostdin", "-y", "-i", source] + options + [os.path.join(folder, "ffmpeg_%s.wav" % name)])
        with open(os.path.join(folder, "ffmpeg_pipe.wav"), "wb") as out:
            run(["ffmpeg", "-nostdin", "-i", source, "-c:a", "pcm_s16le", "-f", "wav", "pipe:1"], stdout=out)

        # espeak-ng, to a file and to a pipe.
        run(["espeak-ng", "-w", os.path.join(folder, "espeak_file.wav"), "trim"])
        with open(os.path.join(folder, "espeak_stdout.wav"), "wb") as out:
            run(["espeak-ng", "--stdout", "nose up"], stdout=out)
    finally:
        shutil.rmtree(tmp)

    for name, content in crafted().items():
        with open(os.path.join(folder, "crafted_%s.wav" % name), "wb") as out:
            out.write(content)
    print("%d files in %s" % (len(os.listdir(folder)), folder))
    return 0


if __name__ == "__main__":
    sys.exit(main())
