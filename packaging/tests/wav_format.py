"""Reads a WAV file as a simulator user's copy of it must be: the plain
44-byte layout of one 16-byte PCM format chunk followed by one data chunk
that ends the file, with 16-bit samples. The samples are read with the
standard library's wave module and numpy."""
import io
import wave

import numpy as np

# Where the plain layout puts each chunk's header.
FMT_AT, DATA_AT, HEADER_BYTES = 12, 36, 44


def read_pcm16(data):
    """Returns (format fields, samples as a list of ints) of a 16-bit PCM
    file; raises ValueError naming the first thing that is wrong."""
    try:
        with wave.open(io.BytesIO(data), "rb") as w:
            channels, width, rate = w.getnchannels(), w.getsampwidth(), w.getframerate()
            frames = w.readframes(w.getnframes())
    except (wave.Error, EOFError) as e:
        raise ValueError("not a PCM WAVE file: %s" % e)
    fields = dict(channels=channels, rate=rate, bits=8 * width)
    if width != 2:
        raise ValueError("not 16-bit PCM: %r" % fields)
    layout = (data[FMT_AT:FMT_AT + 8] == b"fmt \x10\x00\x00\x00" and data[DATA_AT:DATA_AT + 4] == b"data"
              and int.from_bytes(data[4:8], "little") == len(data) - 8
              and int.from_bytes(data[DATA_AT + 4:HEADER_BYTES], "little") == len(data) - HEADER_BYTES)
    if not layout:
        raise ValueError("not the plain layout: a 16-byte format chunk, then one data chunk to the end")
    # The module sizes its buffer from the byte rate, which wave does not read.
    if int.from_bytes(data[28:32], "little") != rate * 2 * channels:
        raise ValueError("bytes per second do not match: %r" % fields)
    if len(frames) != len(data) - HEADER_BYTES or len(frames) % (2 * channels):
        raise ValueError("no data chunk of whole frames")
    return fields, np.frombuffer(frames, dtype="<i2").astype(int).tolist()
