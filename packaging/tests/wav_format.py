"""Reads a RIFF WAVE file strictly, as a simulator user's copy of it would
be read: one 16-byte PCM format chunk, one data chunk, sizes that add up."""
import struct


def read_pcm16(data):
    """Returns (format fields, samples) of a 16-bit PCM file; raises
    ValueError naming the first thing that is wrong."""
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError("not a RIFF WAVE file")
    if struct.unpack_from("<I", data, 4)[0] != len(data) - 8:
        raise ValueError("RIFF size does not match the file")
    chunks = {}
    pos = 12
    while pos + 8 <= len(data):
        ckid, size = struct.unpack_from("<4sI", data, pos)
        if pos + 8 + size > len(data):
            raise ValueError("chunk %r runs past the end" % ckid)
        chunks[ckid] = data[pos + 8:pos + 8 + size]
        pos += 8 + size + (size & 1)
    if pos != len(data):
        raise ValueError("bytes after the last chunk")
    fmt = chunks.get(b"fmt ")
    if fmt is None or len(fmt) != 16:
        raise ValueError("no 16-byte format chunk")
    tag, channels, rate, avg, align, bits = struct.unpack("<HHIIHH", fmt)
    fields = dict(tag=tag, channels=channels, rate=rate, avg=avg, align=align, bits=bits)
    if tag != 1 or bits != 16 or align != channels * 2 or avg != rate * align:
        raise ValueError("not consistent 16-bit PCM: %r" % fields)
    samples = chunks.get(b"data")
    if samples is None or len(samples) % align:
        raise ValueError("no data chunk of whole frames")
    return fields, struct.unpack("<%dh" % (len(samples) // 2), samples)
