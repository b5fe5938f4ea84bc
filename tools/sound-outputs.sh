#!/bin/bash
# Records what check-sound and make-sound say and write of every sound in the
# test corpora, and of a set of format records written here, so that two
# builds can be compared line by line (diff the two files).
#   bash tools/sound-outputs.sh OUT.txt [SOUND FOLDER...]
#   (BUILD_DIR picks the build folder, default build, SETUP_EXE the program,
#   default the build's; the folders default to
#   the build's sound, codec and fuzz corpora)
# Each file gets check-sound, and make-sound at 100 %, 60 %, 300 % and with
# --keep-start: each run's exit code, its lines, and the MD5 of what it wrote.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${BUILD_DIR:-build}" && pwd)
out=$(realpath -m "$1")
shift
source tools/wine-env.sh
# A prefix and a display of its own, so that tests may run beside it.
wine_env_start "$build" "$build/sound-outputs"
trap wine_env_stop EXIT

records="$build/sound-outputs/records"
rm -rf "$records"
mkdir -p "$records"
# Format records around every edge the readers judge: tags, bits, channels,
# block align, byte rate, rates, the extensible form; each with 0.3 s of a
# tone in 16-bit-sized frames (the bytes mean what the record says they do).
python3 - "$records" <<'EOF'
import math, struct, sys
out = sys.argv[1]
GUID_TAIL = bytes([0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71])
def wav(name, tag, ch, rate, bits, align=None, byterate=None, ext=None, frames=None):
    align = ch * bits // 8 if align is None else align
    byterate = rate * align if byterate is None else byterate
    fmt = struct.pack("<HHIIHH", tag, ch, rate, byterate, align, bits)
    if ext is None and tag != 1:
        ext = b""
    if ext is not None:
        fmt += struct.pack("<H", len(ext)) + ext
    n = frames if frames is not None else max(1, int(rate * 0.3))
    data = bytearray()
    for i in range(n):
        v = math.sin(2 * math.pi * 440 * i / max(rate, 1)) * 0.5
        if tag == 1 and bits in (8, 16, 24, 32) and ch and align == ch * bits // 8:
            sample = int(v * 127 + 128).to_bytes(1, "little") if bits == 8 else \
                int(v * (2 ** (bits - 1) - 1)).to_bytes(bits // 8, "little", signed=True)
            data += sample * ch
        elif tag == 3 and bits in (32, 64) and ch and align == ch * bits // 8:
            data += struct.pack("<f" if bits == 32 else "<d", v) * ch
        else:
            # Bytes the record gives no plain meaning: a pattern that is not silence.
            data += bytes((i * 37 + k * 11) % 256 for k in range(max(align, 1)))
    body = b"WAVEfmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + bytes(data)
    if len(data) % 2:
        body += b"\0"
    open(f"{out}/{name}.wav", "wb").write(b"RIFF" + struct.pack("<I", len(body)) + body)
def extensible(sub, bits, valid, mask):
    return struct.pack("<HI", valid, mask) + struct.pack("<I", sub) + GUID_TAIL
for bits in (8, 16, 24, 32, 12, 20, 40, 48, 64):
    wav(f"pcm_{bits}bit_mono", 1, 1, 22050, bits, align=max(1, (bits + 7) // 8))
for ch in (1, 2, 3, 6, 8):
    wav(f"pcm_16bit_{ch}ch", 1, ch, 22050, 16)
for rate in (99, 100, 200000, 200001):
    wav(f"pcm_16bit_rate_{rate}", 1, 1, rate, 16, frames=200)
wav("pcm_16bit_align_3", 1, 1, 22050, 16, align=3)
wav("pcm_16bit_byterate_off", 1, 1, 22050, 16, byterate=44101)
wav("pcm_16bit_0ch", 1, 0, 22050, 16, align=2, byterate=44100)
wav("pcm_0bit", 1, 1, 22050, 0, align=1)
wav("pcm_tiny_buffer", 1, 1, 100, 8, byterate=5)
for bits in (16, 32, 64):
    wav(f"float_{bits}bit_mono", 3, 1, 22050, bits)
wav("float_32bit_align_off", 3, 1, 22050, 32, align=6)
wav("float_32bit_rate_50", 3, 1, 50, 32, frames=50)
for sub, bits, mask, name in ((1, 16, 0x3, "pcm16_stereo"), (1, 24, 0x4, "pcm24_centre"), (3, 32, 0x3F, "float32_51"),
                              (1, 20, 0x4, "pcm20"), (2, 4, 0x4, "adpcm"), (0x1234, 16, 0x4, "unknown")):
    ch = bin(mask).count("1")
    wav(f"extensible_{name}", 0xFFFE, ch, 22050, bits, ext=extensible(sub, bits, bits, mask))
wav("extensible_short", 0xFFFE, 1, 22050, 16, ext=b"\0" * 10)
wav("alaw_record_align_0", 6, 1, 8000, 8, align=0, byterate=8000)
wav("tag_0", 0, 1, 22050, 16)
EOF

folders=("$@")
[ ${#folders[@]} -gt 0 ] || folders=("$build/setup_sound_corpus/in" "$build/codec_corpus/in" "$build/fuzz_corpus")
folders+=("$records")
exe=$(realpath "${SETUP_EXE:-$build/VELK_Trim_Sound_Setup.exe}")
made="$build/sound-outputs/made.wav"
: >"$out"
# One run: its arguments (paths shown by file name), exit code, lines, and
# the MD5 of what it wrote.
record() {
    local shown=$1 code=0 text
    shift
    rm -f "$made"
    text=$(wine "$exe" "$@" --language en 2>&1 </dev/null) || code=$?
    {
        echo "== $shown: exit $code"
        printf '%s\n' "$text" | tr -d '\r' | sed -e "s#$folder/##g" -e "s#$made#OUT.wav#g"
        if [ -f "$made" ]; then echo "   wrote $(md5sum <"$made" | cut -c1-32)"; fi
    } >>"$out"
}
for folder in "${folders[@]}"; do
    for file in "$folder"/*; do
        [ -f "$file" ] || continue
        name=$(basename "$folder")/$(basename "$file")
        record "check-sound $name" check-sound "$file"
        record "make-sound $name" make-sound "$file" "$made"
        record "make-sound --volume 60 $name" make-sound --volume 60 "$file" "$made"
        record "make-sound --volume 300 $name" make-sound --volume 300 "$file" "$made"
        record "make-sound --keep-start $name" make-sound --keep-start "$file" "$made"
    done
done
echo "sound-outputs: $(grep -c '^== ' "$out") runs recorded in $out"
