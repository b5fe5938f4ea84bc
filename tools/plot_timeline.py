#!/usr/bin/env python3
"""Draws a trim run as a PNG: the trim position over time on top, the ticks
at which the trim sound fired as red vertical lines through both panels,
and the envelope of the captured sound beneath, on the same time axis.

Time is tick / tick rate. The capture's first frame sits at the time of the
first timeline row and its clock is taken as real time, unless the options
place it otherwise. Under Wine with ALSA's file device the capture's clock
runs faster than real time (3.6 times, as measured here): there
--align each-firing shows each sound under its firing at the length it was
heard, and --capture-speed 3.6 shows it as it was timed.

Pure standard library: no numpy, no imaging package.
"""
import argparse
import array
import math
import re
import struct
import sys
import zlib

# ---------------------------------------------------------------- inputs


def numbers(line):
    """The comma- or blank-separated numbers of a line, or None for a line
    that is not all numbers (a header, a comment)."""
    fields = line.replace(",", " ").replace(";", " ").split()
    try:
        return [float(f) for f in fields] or None
    except ValueError:
        return None


def read_timeline(path):
    """(tick, trim) rows, sorted by tick."""
    rows = []
    with open(path) as f:
        for line in f:
            values = numbers(line)
            if values and len(values) >= 2:
                rows.append((values[0], values[1]))
    if not rows:
        raise SystemExit("%s: no tick,trim rows" % path)
    return sorted(rows)


def read_firings(path):
    """Firing ticks: the first number of each line of numbers, and the tick
    of each "fire: tick N, ..." line of the panel host's trace."""
    ticks = []
    with open(path) as f:
        for line in f:
            values = numbers(line)
            fire = re.match(r"\s*fire:\s*tick\s+([-+0-9.eE]+)", line)
            if values:
                ticks.append(values[0])
            elif fire:
                ticks.append(float(fire.group(1)))
    return sorted(ticks)


WAVE_FORMAT_PCM, WAVE_FORMAT_IEEE_FLOAT, WAVE_FORMAT_EXTENSIBLE = 1, 3, 0xFFFE


def chunk_follows(data, pos):
    """Whether a chunk header, or the end of the file, stands at pos: bytes
    that look like neither after a data chunk are more samples."""
    ckid = data[pos:pos + 4]
    return pos == len(data) or (len(ckid) == 4 and all(32 <= c < 127 for c in ckid))


def looks_like_floats(values):
    """Whether 32-bit words read as floats all lie within a few times full
    scale. Integer samples read so give huge values or NaN at the first
    small negative sample."""
    return any(values) and all(-4.0 <= v <= 4.0 for v in values)


def read_capture(path, sample_format="auto"):
    """(rate, channels, interleaved samples, the scale that takes them to
    [-1, 1]). Tolerates the headers of a capture that was never finalised:
    a data size of 0, 0xFFFFFFFF, past the end of the file or followed by
    more samples means "to the end of the file", and the RIFF size is never
    trusted. 32-bit samples are read as the header says, except that
    sample_format "auto" reads floats behind an integer PCM header (as
    ALSA's file device writes them for Wine) as floats; "int" and "float"
    force the reading."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise SystemExit("%s: not a RIFF WAVE file" % path)
    fmt = body = None
    pos = 12
    while pos + 8 <= len(data):
        ckid, size = struct.unpack_from("<4sI", data, pos)
        start = pos + 8
        if ckid == b"data":
            end = start + size + (size & 1)
            if size == 0 or end > len(data) or not chunk_follows(data, end):
                size = len(data) - start
            body = data[start:start + size]
        elif ckid == b"fmt " and start + 16 <= len(data):
            fmt = data[start:start + max(16, min(size, 40))]
        if start + size > len(data):
            break
        pos = start + size + (size & 1)
    if fmt is None or body is None:
        raise SystemExit("%s: no format or no data chunk" % path)
    tag, channels, rate, _, _, bits = struct.unpack_from("<HHIIHH", fmt)
    if tag == WAVE_FORMAT_EXTENSIBLE and len(fmt) >= 26:
        tag = struct.unpack_from("<H", fmt, 24)[0]  # first word of the sub-format
    if channels == 0 or rate == 0 or bits not in (8, 16, 24, 32):
        raise SystemExit("%s: cannot read %d channels of %d bits at %d Hz" % (path, channels, bits, rate))
    width = bits // 8
    body = body[:len(body) - len(body) % (width * channels)]

    def words(code):
        values = array.array(code, body)
        if sys.byteorder == "big":
            values.byteswap()
        return values
    if bits == 32 and tag in (WAVE_FORMAT_PCM, WAVE_FORMAT_IEEE_FLOAT):
        floats = words("f")
        if sample_format == "auto" and tag == WAVE_FORMAT_PCM and looks_like_floats(floats):
            print("plot_timeline: %s: its 32-bit samples are floats, though the header says "
                  "integer PCM; read as floats" % path, file=sys.stderr)
            sample_format = "float"
        if sample_format == "float" or (sample_format == "auto" and tag == WAVE_FORMAT_IEEE_FLOAT):
            samples, scale = floats, 1.0
        else:
            samples, scale = words("i"), 1.0 / (1 << 31)
    elif tag == WAVE_FORMAT_PCM and bits == 16:
        samples, scale = words("h"), 1.0 / (1 << 15)
    elif tag == WAVE_FORMAT_PCM and bits == 24:
        samples = array.array("i", (int.from_bytes(body[i:i + 3], "little", signed=True)
                                    for i in range(0, len(body), 3)))
        scale = 1.0 / (1 << 23)
    elif tag == WAVE_FORMAT_PCM and bits == 8:
        samples, scale = array.array("i", (b - 128 for b in body)), 1.0 / 128
    else:
        raise SystemExit("%s: cannot read format %d with %d bits" % (path, tag, bits))
    return rate, channels, samples, scale


# ---------------------------------------------------------------- canvas

FONT = {  # 5 x 7, one string of five columns' bits per row
    "0": "01110 10001 10011 10101 11001 10001 01110",
    "1": "00100 01100 00100 00100 00100 00100 01110",
    "2": "01110 10001 00001 00010 00100 01000 11111",
    "3": "11110 00001 00001 01110 00001 00001 11110",
    "4": "00010 00110 01010 10010 11111 00010 00010",
    "5": "11111 10000 11110 00001 00001 10001 01110",
    "6": "00110 01000 10000 11110 10001 10001 01110",
    "7": "11111 00001 00010 00100 01000 01000 01000",
    "8": "01110 10001 10001 01110 10001 10001 01110",
    "9": "01110 10001 10001 01111 00001 00010 01100",
    "A": "01110 10001 10001 11111 10001 10001 10001",
    "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01110 10001 10000 10000 10000 10001 01110",
    "D": "11100 10010 10001 10001 10001 10010 11100",
    "E": "11111 10000 10000 11110 10000 10000 11111",
    "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01110 10001 10000 10111 10001 10001 01111",
    "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "01110 00100 00100 00100 00100 00100 01110",
    "J": "00111 00010 00010 00010 00010 10010 01100",
    "K": "10001 10010 10100 11000 10100 10010 10001",
    "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001",
    "N": "10001 10001 11001 10101 10011 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110",
    "P": "11110 10001 10001 11110 10000 10000 10000",
    "Q": "01110 10001 10001 10001 10101 10010 01101",
    "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110",
    "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110",
    "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010",
    "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 01010 00100 00100 00100 00100",
    "Z": "11111 00001 00010 00100 01000 10000 11111",
    ".": "00000 00000 00000 00000 00000 01100 01100",
    ",": "00000 00000 00000 00000 01100 00100 01000",
    "-": "00000 00000 00000 11111 00000 00000 00000",
    "+": "00000 00100 00100 11111 00100 00100 00000",
    ":": "00000 01100 01100 00000 01100 01100 00000",
    "(": "00010 00100 01000 01000 01000 00100 00010",
    ")": "01000 00100 00010 00010 00010 00100 01000",
    "/": "00000 00001 00010 00100 01000 10000 00000",
    "=": "00000 00000 11111 00000 11111 00000 00000",
    "_": "00000 00000 00000 00000 00000 00000 11111",
    " ": "00000 00000 00000 00000 00000 00000 00000",
}
GLYPH_W, GLYPH_H = 6, 7  # with one column of spacing

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GRID = (225, 225, 225)
AXIS = (120, 120, 120)
TRIM = (20, 60, 160)
FIRING = (220, 30, 30)
PEAK_FILL = (150, 200, 200)
RMS_FILL = (20, 120, 120)


class Canvas:
    def __init__(self, width, height, scale=2):
        self.width, self.height, self.scale = width, height, scale
        self.pixels = bytearray(WHITE * (width * height))

    def dot(self, x, y, color):
        if 0 <= x < self.width and 0 <= y < self.height:
            i = 3 * (y * self.width + x)
            self.pixels[i:i + 3] = bytes(color)

    def fill(self, x0, y0, x1, y1, color):
        """Rectangle with both corners included."""
        x0, x1 = max(0, min(x0, x1)), min(self.width - 1, max(x0, x1))
        y0, y1 = max(0, min(y0, y1)), min(self.height - 1, max(y0, y1))
        if x0 > x1:
            return
        row = bytes(color) * (x1 - x0 + 1)
        for y in range(y0, y1 + 1):
            i = 3 * (y * self.width + x0)
            self.pixels[i:i + len(row)] = row

    def line(self, x0, y0, x1, y1, color):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.dot(x0, y0, color)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def text(self, x, y, s, color=BLACK, scale=None, anchor="left"):
        """Draws s with its top at y; anchor left, center or right of x."""
        s = s.upper()
        scale = scale or self.scale
        width = (len(s) * GLYPH_W - 1) * scale
        x -= {"left": 0, "center": width // 2, "right": width}[anchor]
        for n, ch in enumerate(s):
            rows = FONT.get(ch, FONT[" "]).split()
            for r, bits in enumerate(rows):
                for c, bit in enumerate(bits):
                    if bit == "1":
                        px = x + (n * GLYPH_W + c) * scale
                        self.fill(px, y + r * scale, px + scale - 1, y + (r + 1) * scale - 1, color)

    def png(self):
        raw = b"".join(b"\0" + bytes(self.pixels[3 * y * self.width:3 * (y + 1) * self.width])
                       for y in range(self.height))

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body
                    + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# ---------------------------------------------------------------- plot


def nice_step(span, count):
    """A step of 1, 2 or 5 times a power of ten giving about count steps."""
    if span <= 0:
        return 1.0
    raw = span / count
    power = 10 ** math.floor(math.log10(raw))
    return next(m * power for m in (1, 2, 5, 10) if m * power >= raw)


def steps(lo, hi, step):
    value = math.ceil(lo / step - 1e-9) * step
    while value <= hi + 1e-9 * step:
        yield value
        value += step


def label(value, step):
    decimals = max(0, -math.floor(math.log10(step) + 1e-9))
    return "%.*f" % (decimals, value + 0.0)


SILENCE = 10 ** (-60 / 20)  # below -60 dBFS counts as silence
GAP = 0.1                   # seconds of silence that part two sounds


def sounds(samples, scale, channels, rate):
    """(first, end) frames of each sound in the capture: runs above -60 dBFS
    parted by at least GAP seconds of silence."""
    limit = SILENCE / scale
    found, gap = [], int(GAP * rate)
    block = 256 * channels  # scan in blocks, then find the exact frames

    def loud(v):
        return v > limit or v < -limit
    for start in range(0, len(samples), block):
        chunk = samples[start:start + block]
        if max(chunk) <= limit and min(chunk) >= -limit:
            continue
        first = (start + next(i for i, v in enumerate(chunk) if loud(v))) // channels
        last = (start + max(i for i, v in enumerate(chunk) if loud(v))) // channels
        if found and first - found[-1][1] < gap:
            found[-1][1] = last + 1
        else:
            found.append([first, last + 1])
    return [tuple(f) for f in found]


def placements(capture, times, fired, align, offset, speed):
    """Where the capture goes on the time axis: (start time, first frame,
    end frame, capture seconds per axis second) pieces, and a note for the
    picture."""
    rate, channels, samples, scale = capture
    frames = len(samples) // channels
    found = sounds(samples, scale, channels, rate)
    if align == "each-firing":
        pieces = [(t, a, b, 1.0) for t, (a, b) in zip(fired, found)]
        note = "EACH SOUND AT ITS FIRING"
        if len(found) != len(fired):
            note += ": %d SOUNDS FOR %d FIRINGS" % (len(found), len(fired))
            print("plot_timeline: %d sounds in the capture for %d firings; matched in order"
                  % (len(found), len(fired)), file=sys.stderr)
        return pieces, note
    if align == "first-firing" and fired and found:
        offset = fired[0] - found[0][0] / (rate * speed)
    elif offset is None:
        offset = times[0]
    end = found[-1][1] if found else frames  # a silent capture is shown whole
    note = "CAPTURE FROM %s S" % label(offset, 0.001)
    if speed != 1.0:
        note += " AT %s X" % label(speed, 0.01)
    return [(offset, 0, max(end, min(frames, 1)), speed)], note


def plot(timeline, firings, tick_rate, capture, align, offset, speed, width, height, title):
    rate, channels, samples, scale = capture
    times = [tick / tick_rate for tick, _ in timeline]
    fired = [tick / tick_rate for tick in firings]
    pieces, note = placements(capture, times, fired, align, offset, speed)
    t0 = min([times[0]] + [t for t, _, _, _ in pieces])
    t1 = max([times[-1]] + fired + [t + (b - a) / (rate * v) for t, a, b, v in pieces])
    t1 = max(t1, t0 + 1.0)
    margin = 0.02 * (t1 - t0)
    t0, t1 = t0 - margin, t1 + margin

    font = 2 if width >= 1100 else 1
    canvas = Canvas(width, height, font)
    middle_of_text = GLYPH_H * font // 2
    labels = max(3, (width - 124) // (60 * font))
    left, right, top, bottom = 100, width - 24, 76, height - 64
    gap = 60
    split = top + int((bottom - top - gap) * 0.55)
    trim_box = (top, split)
    sound_box = (split + gap, bottom)

    def x_of(t):
        return left + math.floor((t - t0) / (t1 - t0) * (right - left))

    def t_of(x):
        return t0 + (x - left) / (right - left) * (t1 - t0)

    canvas.text(width // 2, 8, title, anchor="center", scale=font + 1)

    # Trim panel, with the tick numbers under it.
    trims = [trim for _, trim in timeline]
    lo, hi = min(trims), max(trims)
    pad = 0.08 * (hi - lo) if hi > lo else max(1.0, abs(lo) * 0.1)
    lo, hi = lo - pad, hi + pad
    y0, y1 = trim_box

    def y_trim(v):
        return y1 - int(round((v - lo) / (hi - lo) * (y1 - y0)))
    step = nice_step(hi - lo, 8)
    for v in steps(lo, hi, step):
        canvas.fill(left, y_trim(v), right, y_trim(v), GRID)
        canvas.text(left - 8, y_trim(v) - middle_of_text, label(v, step), anchor="right")
    tick_step = nice_step((t1 - t0) * tick_rate, labels)
    for tick in steps(t0 * tick_rate, t1 * tick_rate, tick_step):
        x = x_of(tick / tick_rate)
        canvas.fill(x, y0, x, y1, GRID)
        canvas.fill(x, y1, x, y1 + 4, AXIS)
        canvas.text(x, y1 + 8, label(tick, tick_step), anchor="center")
    canvas.text(left - 8, y1 + 8, "TICK", anchor="right")

    # Capture panel, with the seconds under it.
    s0, s1 = sound_box
    middle = (s0 + s1) // 2
    time_step = nice_step(t1 - t0, labels)
    for t in steps(t0, t1, time_step):
        x = x_of(t)
        canvas.fill(x, s0, x, s1, GRID)
        canvas.fill(x, s1, x, s1 + 4, AXIS)
        canvas.text(x, s1 + 8, label(t, time_step), anchor="center")
    canvas.text(left - 8, s1 + 8, "S", anchor="right")
    canvas.text((left + right) // 2, s1 + 32,
                "TIME (S) = TICK / %g" % tick_rate, anchor="center")

    columns = {}
    for x in range(left, right + 1):
        parts = []
        for t, a, b, v in pieces:
            first = a + int((t_of(x) - t) * rate * v)
            end = a + int((t_of(x + 1) - t) * rate * v)
            first, end = max(a, first), min(b, max(end, first + 1))
            if first < end:
                parts.append(samples[first * channels:end * channels])
        if parts:
            values = [v for part in parts for v in part]
            columns[x] = (max(max(values), -min(values)) * scale,
                          math.sqrt(math.fsum(v * v for v in values) / len(values)) * scale)
    peak = max((high for high, _ in columns.values()), default=0.0)
    half = (s1 - s0) // 2 - 2
    if peak > 0:
        for x, (high, rms) in columns.items():
            canvas.fill(x, middle - int(high / peak * half), x, middle + int(high / peak * half), PEAK_FILL)
            canvas.fill(x, middle - int(rms / peak * half), x, middle + int(rms / peak * half), RMS_FILL)
    canvas.fill(left, middle, right, middle, AXIS)
    canvas.text(left - 8, s0 - 2, "+PEAK", anchor="right")
    canvas.text(left - 8, middle - middle_of_text, "0", anchor="right")
    canvas.text(left - 8, s1 - 2 * middle_of_text + 2, "-PEAK", anchor="right")

    # The trim as it stood at each tick, held until the next one.
    points = []
    for i, (t, (_, trim)) in enumerate(zip(times, timeline)):
        if i:
            points.append((x_of(t), points[-1][1]))
        points.append((x_of(t), y_trim(trim)))
    for (xa, ya), (xb, yb) in zip(points, points[1:]):
        canvas.line(xa, ya, xb, yb, TRIM)
        canvas.line(xa, ya + 1, xb, yb + 1, TRIM)
    if len(points) == 1:
        canvas.fill(points[0][0] - 1, points[0][1] - 1, points[0][0] + 1, points[0][1] + 1, TRIM)

    # Firings over both panels, each with a marker above the trim panel.
    for t in fired:
        x = x_of(t)
        canvas.fill(x, y0, x, y1, FIRING)
        canvas.fill(x, s0, x, s1, FIRING)
        for k in range(6):
            canvas.fill(x - (5 - k), y0 - 10 + k, x + (5 - k), y0 - 10 + k, FIRING)

    for box in (trim_box, sound_box):
        canvas.fill(left, box[0], right, box[0], AXIS)
        canvas.fill(left, box[1], right, box[1], AXIS)
        canvas.fill(left, box[0], left, box[1], AXIS)
        canvas.fill(right, box[0], right, box[1], AXIS)
    canvas.text(left, y0 - 34, "TRIM POSITION", color=TRIM)
    canvas.text(right, y0 - 34, "RED: SOUND FIRED (%d)" % len(fired), color=FIRING, anchor="right")
    level = "PEAK %.1f DBFS" % (20 * math.log10(peak)) if peak > 0 else "SILENT"
    canvas.text(left, s0 - 20, "CAPTURED SOUND, %s" % level, color=RMS_FILL)
    canvas.text(left, s1 + 32, "LIGHT: PEAK, DARK: RMS", color=RMS_FILL)
    canvas.text(right, s0 - 20, note, color=RMS_FILL, anchor="right")
    return canvas.png()


def main(argv=None):
    parser = argparse.ArgumentParser(
        description=__doc__,
        epilog="Example: plot_timeline.py --timeline run.csv --firings trace.txt "
               "--tick-rate 18.2 --capture capture.wav --align each-firing --output run.png",
        formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--timeline", required=True, metavar="CSV",
                        help="tick,trim rows; lines that are not numbers (a header) are skipped")
    parser.add_argument("--firings", metavar="FILE",
                        help="the ticks at which the sound fired: one tick per line, a CSV "
                             "whose first column is the tick, or the panel host's trace "
                             "(its \"fire: tick N, ...\" lines); other lines are skipped")
    parser.add_argument("--tick-rate", required=True, type=float, metavar="HZ",
                        help="ticks per second")
    parser.add_argument("--capture", required=True, metavar="WAV",
                        help="the captured sound (any PCM or float WAV; a capture whose header "
                             "sizes were left 0 or wrong is read to the end of the file)")
    parser.add_argument("--capture-format", choices=("auto", "int", "float"), default="auto",
                        help="how to read 32-bit samples: auto (default) as the header says, "
                             "but floats behind an integer PCM header as floats; int; float")
    parser.add_argument("--output", "-o", required=True, metavar="PNG", help="the picture to write")
    parser.add_argument("--align", choices=("none", "first-firing", "each-firing"), default="none",
                        help="none (default): the capture's first frame at --capture-offset and "
                             "its clock at --capture-speed; first-firing: the same, shifted so "
                             "that its first sound starts at the first firing; each-firing: every "
                             "sound in the capture starts at its firing, matched in order, and "
                             "lasts as long as it was heard")
    parser.add_argument("--capture-offset", type=float, metavar="S",
                        help="time in seconds of the capture's first frame "
                             "(default: the time of the first timeline row)")
    parser.add_argument("--capture-speed", type=float, default=1.0, metavar="X",
                        help="capture seconds per second of the timeline (default 1; a capture "
                             "made through a file device may run faster than real time)")
    parser.add_argument("--width", type=int, default=1200, help="picture width in pixels (1200)")
    parser.add_argument("--height", type=int, default=720, help="picture height in pixels (720)")
    parser.add_argument("--title", default="VELK_Trim_Sound: trim and sound", help="title text")
    args = parser.parse_args(argv)
    if args.tick_rate <= 0 or args.capture_speed <= 0:
        parser.error("--tick-rate and --capture-speed must be positive")
    if args.width < 640 or args.height < 400:
        parser.error("the picture must be at least 640 x 400")

    picture = plot(read_timeline(args.timeline),
                   read_firings(args.firings) if args.firings else [],
                   args.tick_rate, read_capture(args.capture, args.capture_format),
                   args.align, args.capture_offset, args.capture_speed,
                   args.width, args.height, args.title)
    with open(args.output, "wb") as out:
        out.write(picture)


if __name__ == "__main__":
    main()
