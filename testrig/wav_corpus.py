#!/usr/bin/env python3
"""Writes WAV files made by real encoders (sox, ffmpeg, Python's wave,
espeak-ng) and crafted ones, in one of two sets:

    wav_corpus.py --corpus OUTDIR
        The sound commands' corpus, OUTDIR emptied first: the sample formats, channel counts and
        lengths that panel builders' tools produce, and crafted files with
        the faults that reach a gauge (cut-off data, missing chunks, odd
        rates, broken format records). Each file's name says what it is; the
        same run always writes the same bytes. Prints nothing but errors.

    wav_corpus.py --seeds FOLDER
        The mutation run's seed files, FOLDER emptied first: many sample
        formats, the chunks real tools add (LIST/INFO, bext, cue , smpl,
        fact), and crafted layouts that test the reader's position
        arithmetic. Prints how many files it wrote.
"""

import argparse
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave


def run(command):
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL)
    if done.returncode != 0:
        raise RuntimeError(" ".join(command) + ": " + done.stderr.decode(errors="replace").strip())
    return done.stdout


def sox(out, seconds, rate, channels, *encoding, file_type="wav"):
    # A different tone on each channel, so that a mix-down shows; no dither,
    # so that every run writes the same bytes.
    tones = [f"sine {440 + 110 * c}" for c in range(channels)]
    run(["sox", "-D", "-n", "-r", str(rate), "-c", str(channels), *encoding, "-t", file_type, out,
         "synth", str(seconds), *" ".join(tones).split(), "vol", "0.5"])


def ffmpeg(out, seconds, rate, layout, codec, pipe=False):
    source = ["-f", "lavfi", "-i", f"sine=frequency=440:sample_rate={rate}:duration={seconds}"]
    channels = {"mono": 1, "stereo": 2, "5.1": 6}[layout]
    graph = ["-af", f"pan={layout}|" + "|".join(f"c{c}={0.3 + 0.1 * c:.1f}*c0" for c in range(channels))]
    command = ["ffmpeg", "-nostdin", "-loglevel", "error", "-y", *source, *graph, "-c:a", codec, "-fflags",
               "+bitexact", "-flags:a", "+bitexact"]
    if pipe:
        # A streaming writer cannot go back to fill in the sizes.
        data = run(command + ["-f", "wav", "pipe:1"])
        with open(out, "wb") as f:
            f.write(data)
    else:
        run(command + [out])


def tone_frames(seconds, rate, channels, width):
    """Interleaved little-endian frames of a half-scale tone, one per channel."""
    frames = bytearray()
    full = (1 << (8 * width - 1)) - 1
    for i in range(int(seconds * rate)):
        for c in range(channels):
            v = int(round(0.5 * full * math.sin(2 * math.pi * (440 + 110 * c) * i / rate)))
            if width == 1:
                frames += struct.pack("<B", v + 128)
            else:
                frames += v.to_bytes(width, "little", signed=True)
    return bytes(frames)


def write_wave(out, width, rate, channels, frames):
    """Python's own writer: always plain PCM (tag 1)."""
    with wave.open(out, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(width)
        w.setframerate(rate)
        w.writeframes(frames)


def python_wave(out, seconds, rate, channels, width):
    write_wave(out, width, rate, channels, tone_frames(seconds, rate, channels, width))


def chunk(ident, body, size=None, pad=True):
    """A chunk; size defaults to the body's length, and a pad byte follows an
    odd body unless pad is false."""
    out = ident + struct.pack("<I", len(body) if size is None else size) + body
    return out + (b"\0" if pad and len(body) % 2 else b"")


def riff(*chunks, form=b"WAVE", size=None):
    body = form + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body) if size is None else size) + body


def fmt_body(tag=1, channels=1, rate=22050, bits=16, align=None, avg=None, extra=None):
    """The 16 bytes of a format chunk and, where extra is given, its count
    and bytes."""
    align = channels * bits // 8 if align is None else align
    avg = rate * align if avg is None else avg
    body = struct.pack("<HHIIHH", tag, channels, rate, avg, align, bits)
    if extra is not None:
        body += struct.pack("<H", len(extra)) + extra
    return body


def fmt(tag=1, channels=1, rate=22050, bits=16, align=None, avg=None, extra=None):
    return chunk(b"fmt ", fmt_body(tag, channels, rate, bits, align, avg, extra))


def extensible(channels, rate, bits, mask, float_samples=False):
    guid_tail = b"\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71"
    sub = struct.pack("<I", 3 if float_samples else 1) + guid_tail
    return fmt(0xFFFE, channels, rate, bits, extra=struct.pack("<HI", bits, mask) + sub)


def pcm16(seconds, rate=22050, channels=1):
    return tone_frames(seconds, rate, channels, 2)


def crafted():
    """name -> bytes of the files no encoder writes on purpose."""
    s1 = pcm16(0.2)  # 8820 bytes
    return {
        "crafted_not_riff.wav": b"This is not a sound file, just text saved with a .wav name.\r\n" * 20,
        "crafted_empty.wav": b"",
        "crafted_avi_form.wav": riff(fmt(), chunk(b"data", s1), form=b"AVI "),
        "crafted_no_format.wav": riff(chunk(b"data", s1)),
        "crafted_format_14_bytes.wav": riff(chunk(b"fmt ", struct.pack("<HHIIH", 1, 1, 22050, 44100, 2)),
                                            chunk(b"data", s1)),
        "crafted_no_data.wav": riff(fmt()),
        "crafted_data_empty.wav": riff(fmt(), chunk(b"data", b"")),
        "crafted_all_zero.wav": riff(fmt(), chunk(b"data", bytes(13230))),
        "crafted_truncated_short.wav": riff(fmt(), chunk(b"data", s1, size=100000)),
        "crafted_truncated_long.wav": riff(fmt(), chunk(b"data", pcm16(0.9), size=100000)),
        "crafted_data_before_format.wav": riff(chunk(b"data", s1), fmt()),
        "crafted_list_and_odd_chunk.wav": riff(fmt(), chunk(b"LIST", b"INFOISFT\x05\0\0\0tool\0\0"),
                                               chunk(b"junk", b"odd"), chunk(b"data", s1)),
        "crafted_pcm8_100_bytes.wav": riff(fmt(bits=8, rate=11025), chunk(b"data", tone_frames(100 / 11025, 11025, 1, 1))),
        "crafted_rate_50.wav": riff(fmt(rate=50), chunk(b"data", pcm16(1.0, 50))),
        "crafted_rate_99.wav": riff(fmt(rate=99), chunk(b"data", pcm16(1.0, 99))),
        "crafted_rate_100.wav": riff(fmt(rate=100), chunk(b"data", pcm16(1.0, 100))),
        "crafted_rate_200000.wav": riff(fmt(rate=200000), chunk(b"data", pcm16(0.8, 200000))),
        "crafted_rate_250000.wav": riff(fmt(rate=250000), chunk(b"data", pcm16(0.8, 250000))),
        "crafted_rate_10mhz.wav": riff(fmt(rate=10000000), chunk(b"data", pcm16(0.01, 10000000))),
        "crafted_block_align_3.wav": riff(fmt(align=3), chunk(b"data", s1)),
        "crafted_block_align_4_mono16.wav": riff(fmt(align=4, avg=44100), chunk(b"data", s1)),
        "crafted_bytes_per_second_odd.wav": riff(fmt(avg=22050), chunk(b"data", s1)),
        "crafted_bytes_per_second_zero.wav": riff(fmt(avg=0), chunk(b"data", s1)),
        "crafted_bytes_per_second_huge.wav": riff(fmt(avg=0xFFFFFFFF), chunk(b"data", s1)),
        "crafted_bytes_per_second_4.wav": riff(fmt(avg=4), chunk(b"data", s1)),
        "crafted_channels_zero.wav": riff(fmt(channels=0, align=0, avg=0), chunk(b"data", s1)),
        "crafted_pcm12.wav": riff(fmt(bits=12, align=2, avg=44100), chunk(b"data", s1)),
        # 64-bit float samples under the PCM tag: Wine's mixer would crash on them.
        "crafted_pcm64.wav": riff(fmt(bits=64, align=8, avg=176400), chunk(b"data", s1 * 4)),
        "crafted_extensible_pcm16_stereo.wav": riff(extensible(2, 22050, 16, 0x3),
                                                    chunk(b"data", pcm16(0.4, 22050, 2))),
        "crafted_extensible_float_quad.wav": riff(
            extensible(4, 22050, 32, 0x33, float_samples=True),
            chunk(b"data", struct.pack("<%df" % (4 * 8820),
                                       *[0.4 * math.sin(2 * math.pi * (440 + 110 * (i % 4)) * (i // 4) / 22050)
                                         for i in range(4 * 8820)]))),
    }


def encoded(out):
    """Writes the files of the real encoders into out."""
    p = lambda name: os.path.join(out, name)
    # sox: the usual sample formats; from 24 bits or 3 channels on it writes
    # the extensible form, unless told to write plain PCM (wavpcm).
    sox(p("sox_pcm16_mono_22050_short.wav"), 0.38, 22050, 1, "-b", "16", "-e", "signed-integer")
    sox(p("sox_pcm16_stereo_44100_long.wav"), 2.4, 44100, 2, "-b", "16", "-e", "signed-integer")
    sox(p("sox_pcm8_mono_11025.wav"), 0.5, 11025, 1, "-b", "8", "-e", "unsigned-integer")
    sox(p("sox_pcm24_mono_plain.wav"), 0.5, 22050, 1, "-b", "24", "-e", "signed-integer", file_type="wavpcm")
    sox(p("sox_pcm24_stereo.wav"), 0.5, 44100, 2, "-b", "24", "-e", "signed-integer")
    sox(p("sox_pcm32_mono.wav"), 1.2, 48000, 1, "-b", "32", "-e", "signed-integer")
    sox(p("sox_float32_mono.wav"), 0.5, 22050, 1, "-b", "32", "-e", "floating-point")
    sox(p("sox_float64_stereo_long.wav"), 1.5, 44100, 2, "-b", "64", "-e", "floating-point")
    sox(p("sox_pcm16_5.1.wav"), 0.5, 44100, 6, "-b", "16", "-e", "signed-integer")
    sox(p("sox_alaw.wav"), 0.5, 8000, 1, "-e", "a-law")
    sox(p("sox_ulaw.wav"), 0.5, 8000, 1, "-e", "u-law")
    sox(p("sox_ms_adpcm.wav"), 0.5, 22050, 1, "-e", "ms-adpcm")
    sox(p("sox_ima_adpcm.wav"), 0.5, 22050, 1, "-e", "ima-adpcm")
    sox(p("sox_gsm.wav"), 0.5, 8000, 1, "-e", "gsm-full-rate")
    # ffmpeg: its own choices of form, an INFO list before the data, and a
    # file written to a pipe (sizes left at 0xFFFFFFFF).
    ffmpeg(p("ffmpeg_pcm16_stereo_48000.wav"), 0.5, 48000, "stereo", "pcm_s16le")
    ffmpeg(p("ffmpeg_u8_mono_long.wav"), 1.0, 22050, "mono", "pcm_u8")
    ffmpeg(p("ffmpeg_pcm24_stereo.wav"), 0.5, 44100, "stereo", "pcm_s24le")
    ffmpeg(p("ffmpeg_pcm32_mono.wav"), 0.5, 44100, "mono", "pcm_s32le")
    ffmpeg(p("ffmpeg_float32_stereo.wav"), 0.5, 44100, "stereo", "pcm_f32le")
    ffmpeg(p("ffmpeg_float64_5.1_long.wav"), 1.0, 48000, "5.1", "pcm_f64le")
    ffmpeg(p("ffmpeg_pcm16_5.1.wav"), 0.5, 44100, "5.1", "pcm_s16le")
    ffmpeg(p("ffmpeg_ms_adpcm.wav"), 0.5, 22050, "mono", "adpcm_ms")
    ffmpeg(p("ffmpeg_pcm16_mono_pipe.wav"), 0.5, 22050, "mono", "pcm_s16le", pipe=True)
    ffmpeg(p("ffmpeg_pcm16_mono_pipe_long.wav"), 1.5, 22050, "mono", "pcm_s16le", pipe=True)
    # Python's wave: always plain PCM (tag 1), whatever the sample size or
    # channel count.
    python_wave(p("wave_pcm16_mono_22050.wav"), 0.2, 22050, 1, 2)
    python_wave(p("wave_pcm8_stereo_22050.wav"), 0.3, 22050, 2, 1)
    python_wave(p("wave_pcm24_mono_44100.wav"), 0.5, 44100, 1, 3)
    python_wave(p("wave_pcm32_stereo_22050.wav"), 0.4, 22050, 2, 4)
    python_wave(p("wave_pcm16_mono_96000_long.wav"), 1.0, 96000, 1, 2)
    python_wave(p("wave_pcm16_5.1_22050.wav"), 0.3, 22050, 6, 2)
    # espeak-ng: speech, 16-bit mono 22050 Hz, short and long.
    run(["espeak-ng", "-w", p("espeak_trim.wav"), "trim"])
    run(["espeak-ng", "-w", p("espeak_long.wav"), "nose up trim, nose down trim"])


# The mutation run's seed files. Their tone and their files stay as they
# are: a seed and a case number name the same mutant from run to run.

def seed_tone(seconds, rate, channels=1):
    frames = int(seconds * rate)
    return [int(12000 * math.sin(2 * math.pi * 440 * i / rate)) for i in range(frames) for _ in range(channels)]


def seed_python_wave(path, width, rate, channels, seconds):
    """Python's own writer, 8 to 32 bits."""
    samples = seed_tone(seconds, rate, channels)
    if width == 1:
        data = bytes((s >> 8) + 128 & 0xFF for s in samples)
    elif width == 2:
        data = struct.pack("<%dh" % len(samples), *samples)
    elif width == 3:
        data = b"".join(struct.pack("<i", s << 8)[:3] for s in samples)
    else:
        data = struct.pack("<%di" % len(samples), *(s << 16 for s in samples))
    write_wave(path, width, rate, channels, data)


def seed_pcm16(rate=22050, channels=1, seconds=0.1):
    samples = seed_tone(seconds, rate, channels)
    return struct.pack("<%dh" % len(samples), *samples)


def seed_crafted():
    """Layouts the reader must get right, each as a file of its own."""
    data = seed_pcm16()
    plain = fmt()
    info = chunk(b"LIST", b"INFO" + chunk(b"INAM", b"trim\0") + chunk(b"ISFT", b"hand made\0"))
    bext = chunk(b"bext", b"desc".ljust(256, b"\0") + b"\0" * 346)
    cue = chunk(b"cue ", struct.pack("<I", 1) + struct.pack("<II4sIII", 1, 0, b"data", 0, 0, 100))
    smpl = chunk(b"smpl", struct.pack("<9I", 0, 0, 45351, 60, 0, 0, 0, 1, 0) + struct.pack("<6I", 0, 0, 0, 500, 0, 0))
    fact = chunk(b"fact", struct.pack("<I", len(data) // 2))
    eight = bytes(128 + int(100 * math.sin(i / 5)) for i in range(3001))  # odd: a pad byte follows
    guid = struct.pack("<HI", 16, 3) + bytes.fromhex("0100000000001000800000aa00389b71")
    return {
        "plain16": riff(plain, chunk(b"data", data)),
        "info_bext_cue_smpl_fact": riff(plain, fact, info, bext, cue, smpl, chunk(b"data", data)),
        "data_before_fmt": riff(chunk(b"data", data), plain),
        "odd_chunk_before_data": riff(plain, chunk(b"junk", b"abc"), chunk(b"data", data)),
        "odd_data_8bit": riff(fmt(rate=11025, bits=8), chunk(b"data", eight), info),
        "fmt18_pcm": riff(chunk(b"fmt ", fmt_body(channels=2) + b"\0\0"), chunk(b"data", seed_pcm16(22050, 2))),
        "fmt14": riff(chunk(b"fmt ", fmt_body()[:14]), chunk(b"data", data)),
        "nonpcm_fmt16_then_data": riff(fmt(tag=3, bits=32), chunk(b"data", data)),
        "extensible_pcm": riff(fmt(0xFFFE, 2, 44100, 16, extra=guid), chunk(b"data", seed_pcm16(44100, 2))),
        "no_data": riff(plain, info),
        "no_fmt": riff(info, chunk(b"data", data)),
        "data_longer_than_file": riff(plain, chunk(b"data", data, size=len(data) * 4)),
        "riff_size_short": riff(plain, chunk(b"data", data), size=30),
        "streamed_sizes": riff(plain, chunk(b"data", data, size=0xFFFFFFFF), size=0xFFFFFFFF),
        "one_second_44k_stereo": riff(fmt(channels=2, rate=44100), chunk(b"data", seed_pcm16(44100, 2, 1.0))),
        "rate_99": riff(fmt(rate=99), chunk(b"data", data[:200])),
        "rate_200000": riff(fmt(rate=200000, bits=8), chunk(b"data", eight)),
        "avi": riff(chunk(b"LIST", b"hdrl"), form=b"AVI "),
        "header_only": b"RIFF\x04\0\0\0WAVE",
    }


def seed_encoded(folder):
    """Writes the seed files of the real encoders into folder."""
    tmp = tempfile.mkdtemp()
    try:
        source = os.path.join(tmp, "tone.wav")
        seed_python_wave(source, 2, 22050, 1, 0.3)
        for width, rate, channels in [(1, 8000, 1), (2, 22050, 1), (2, 44100, 2), (3, 48000, 1), (4, 16000, 2)]:
            seed_python_wave(os.path.join(folder, "pywave_%dbit_%d_%dch.wav" % (8 * width, rate, channels)),
                             width, rate, channels, 0.2)

        # sox: integer sizes, float, the extensible form it writes for
        # more than 16 bits or 2 channels, and compressed formats with fact.
        # Below 16 bits sox dithers, as a user's sox does; -R seeds its
        # noise, so that every build's mutation run starts from the same bytes.
        for name, options in [("8u", ["-e", "unsigned", "-b", "8"]), ("16", ["-b", "16"]),
                              ("24", ["-b", "24"]), ("32", ["-e", "signed", "-b", "32"]),
                              ("float", ["-e", "float", "-b", "32"]), ("double", ["-e", "float", "-b", "64"]),
                              ("ulaw", ["-e", "u-law"]), ("alaw", ["-e", "a-law"]),
                              ("ima_adpcm", ["-e", "ima-adpcm"]), ("ms_adpcm", ["-e", "ms-adpcm"]),
                              ("gsm", ["-e", "gsm-full-rate", "-r", "8000", "-c", "1"]),
                              ("quad", ["-b", "16", "-c", "4"])]:
            run(["sox", "-R", source] + options + [os.path.join(folder, "sox_%s.wav" % name)])

        # ffmpeg: LIST/INFO from metadata, bext, sizes of a pipe, ADPCM.
        for name, options in [("s16_info", ["-c:a", "pcm_s16le", "-metadata", "title=Trim", "-metadata", "artist=Velk"]),
                              ("s24", ["-c:a", "pcm_s24le"]), ("f32", ["-c:a", "pcm_f32le"]),
                              ("u8_11025", ["-c:a", "pcm_u8", "-ar", "11025"]),
                              ("bext", ["-c:a", "pcm_s16le", "-write_bext", "1", "-metadata", "description=trim"]),
                              ("adpcm_ima", ["-c:a", "adpcm_ima_wav"]), ("adpcm_ms", ["-c:a", "adpcm_ms"]),
                              ("stereo_48k", ["-c:a", "pcm_s16le", "-ac", "2", "-ar", "48000"])]:
            run(["ffmpeg", "-nostdin", "-y", "-i", source] + options + [os.path.join(folder, "ffmpeg_%s.wav" % name)])
        with open(os.path.join(folder, "ffmpeg_pipe.wav"), "wb") as out:
            out.write(run(["ffmpeg", "-nostdin", "-i", source, "-c:a", "pcm_s16le", "-f", "wav", "pipe:1"]))

        # espeak-ng, to a file and to a pipe.
        run(["espeak-ng", "-w", os.path.join(folder, "espeak_file.wav"), "trim"])
        with open(os.path.join(folder, "espeak_stdout.wav"), "wb") as out:
            out.write(run(["espeak-ng", "--stdout", "nose up"]))
    finally:
        shutil.rmtree(tmp)


def write_corpus(out):
    # Emptied first, as the seeds' folder is: the sound tests hold their
    # table to exactly the files written here, and a file left from an
    # earlier corpus would stand in for one no longer made.
    os.makedirs(out, exist_ok=True)
    for name in os.listdir(out):
        os.remove(os.path.join(out, name))
    encoded(out)
    for name, data in crafted().items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


def write_seeds(folder):
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        os.remove(os.path.join(folder, name))
    seed_encoded(folder)
    for name, content in seed_crafted().items():
        with open(os.path.join(folder, "crafted_%s.wav" % name), "wb") as out:
            out.write(content)
    print("%d files in %s" % (len(os.listdir(folder)), folder))


def main():
    parser = argparse.ArgumentParser(description=__doc__, allow_abbrev=False,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    which = parser.add_mutually_exclusive_group(required=True)
    which.add_argument("--corpus", metavar="OUTDIR", help="write the sound commands' corpus")
    which.add_argument("--seeds", metavar="FOLDER", help="write the mutation run's seed files")
    args = parser.parse_args()
    write, folder = (write_corpus, args.corpus) if args.corpus is not None else (write_seeds, args.seeds)
    try:
        write(folder)
    except (OSError, RuntimeError) as e:
        sys.stderr.write(f"wav_corpus.py: {e}\n")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
