#!/usr/bin/env python3
"""Writes a corpus of WAV files into OUTDIR: files made by real encoders
(sox, ffmpeg, Python's wave, espeak-ng) in the sample formats, channel counts
and lengths that panel builders' tools produce, and crafted files with the
faults that reach a gauge (cut-off data, missing chunks, odd rates, broken
format records). Each file's name says what it is; the same run always
writes the same bytes. Prints nothing but errors.

    python3 tests/wav_corpus.py OUTDIR
"""

import math
import os
import struct
import subprocess
import sys
import wave

def run(command):
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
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


def python_wave(out, seconds, rate, channels, width):
    with wave.open(out, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(width)
        w.setframerate(rate)
        w.writeframes(tone_frames(seconds, rate, channels, width))


def chunk(ident, body, size=None):
    pad = b"\0" if len(body) % 2 else b""
    return ident + struct.pack("<I", len(body) if size is None else size) + body + pad


def riff(*chunks, form=b"WAVE"):
    body = form + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def fmt(tag=1, channels=1, rate=22050, bits=16, align=None, avg=None, extra=None):
    align = channels * bits // 8 if align is None else align
    avg = rate * align if avg is None else avg
    body = struct.pack("<HHIIHH", tag, channels, rate, avg, align, bits)
    if extra is not None:
        body += struct.pack("<H", len(extra)) + extra
    return chunk(b"fmt ", body)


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


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: wav_corpus.py OUTDIR\n")
        return 2
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    try:
        encoded(out)
    except (OSError, RuntimeError) as e:
        sys.stderr.write(f"wav_corpus.py: {e}\n")
        return 1
    for name, data in crafted().items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
