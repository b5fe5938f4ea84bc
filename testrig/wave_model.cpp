// The model of the wave reader and the sound cue: plain arithmetic over the
// file's bytes. Positions are 64-bit, so no chunk size can wrap them; the
// chunk layer's reads come short only at the end of the file.
#include "testrig/wave_model.h"

#include <algorithm>

namespace {

constexpr uint32_t ID_RIFF = 0x46464952;
constexpr uint32_t ID_WAVE = 0x45564157;
constexpr uint32_t ID_FMT = 0x20746D66;
constexpr uint32_t ID_DATA = 0x61746164;
constexpr uint16_t TAG_PCM = 1;
constexpr uint64_t RIFF_DATA_OFFSET = 8;  // the form type, just past the first header
constexpr uint64_t FIRST_SUBCHUNK = 12;

uint32_t U32(const std::vector<uint8_t>& b, uint64_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

uint16_t U16(const std::vector<uint8_t>& b, uint64_t at)
{
    return uint16_t(b[at] | b[at + 1] << 8);
}

struct Found {
    uint32_t result;
    uint64_t dataOffset;
    uint32_t size;
};

// A search for one chunk id among the parent's sub-chunks from start: each
// header that differs is stepped over whole (header, body, pad byte). It
// ends, not found, at the parent's end or where no whole header is left in
// the file.
Found FindChunk(const std::vector<uint8_t>& file, uint64_t start, uint64_t parentEnd, uint32_t id)
{
    uint64_t at = start;
    for (;;) {
        if (at >= parentEnd || at + 8 > file.size())
            return {MODEL_CHUNK_NOT_FOUND, 0, 0};
        const uint32_t size = U32(file, at + 4);
        if (U32(file, at) == id)
            return {MODEL_OK, at + 8, size};
        at += 8 + uint64_t(size) + (size & 1);
    }
}

// OpenWaveFile: the result and the format record.
uint32_t Open(const std::vector<uint8_t>& file, std::vector<uint8_t>& format, uint64_t& parentEnd)
{
    // The first header: a file too short for one has no chunk at all; a
    // form type cut short is not WAVE.
    if (file.size() < 8)
        return MODEL_CHUNK_NOT_FOUND;
    if (U32(file, 0) != ID_RIFF || file.size() < 12 || U32(file, 8) != ID_WAVE)
        return MODEL_ERR_NOT_WAVE;
    parentEnd = RIFF_DATA_OFFSET + U32(file, 4);

    const Found fmt = FindChunk(file, FIRST_SUBCHUNK, parentEnd, ID_FMT);
    if (fmt.result != MODEL_OK)
        return fmt.result;
    if (fmt.size < 16)
        return MODEL_ERR_NOT_WAVE;
    // The reads run on past a short chunk into whatever follows it.
    const uint64_t at = fmt.dataOffset;
    if (at + 16 > file.size())
        return MODEL_ERR_CANNOT_READ;
    uint16_t extra = 0;
    if (U16(file, at) != TAG_PCM) {
        if (at + 18 > file.size())
            return MODEL_ERR_CANNOT_READ;
        extra = U16(file, at + 16);
    }
    if (at + 18 + extra > file.size() && extra != 0)
        return MODEL_ERR_NOT_WAVE;
    format.assign(file.begin() + at, file.begin() + at + 16);
    format.push_back(uint8_t(extra));
    format.push_back(uint8_t(extra >> 8));
    format.insert(format.end(), file.begin() + at + 18, file.begin() + at + 18 + extra);
    // The ascend out of the format chunk only moves the position, which the
    // data search sets afresh.
    return MODEL_OK;
}

}  // namespace

ModelWave ModelOpenAndSeek(const std::vector<uint8_t>& file)
{
    ModelWave wave;
    uint64_t parentEnd = 0;
    wave.openResult = Open(file, wave.format, parentEnd);
    if (wave.openResult != MODEL_OK) {
        wave.format.clear();
        return wave;
    }
    // The data chunk may come before the format chunk: the search starts
    // again at the first sub-chunk.
    const Found data = FindChunk(file, FIRST_SUBCHUNK, parentEnd, ID_DATA);
    wave.seekResult = data.result;
    wave.dataOffset = data.dataOffset;
    wave.dataSize = data.size;
    return wave;
}

ModelDataCursor ModelDataStart(const ModelWave& wave)
{
    ModelDataCursor cursor;
    cursor.position = wave.dataOffset;
    cursor.cksize = wave.dataSize;
    cursor.known = wave.openResult == MODEL_OK && wave.seekResult == MODEL_OK;
    return cursor;
}

ModelRead ModelReadWaveData(const std::vector<uint8_t>& file, ModelDataCursor& cursor, uint32_t count)
{
    ModelRead read;
    // The count is taken from cksize before any byte moves, and a failure
    // does not give it back.
    const uint32_t n = std::min(count, cursor.cksize);
    cursor.cksize -= n;
    read.cksizeLeft = cursor.cksize;
    // Bytes are copied with no regard to chunk ends; only the file's end
    // stops them.
    const uint64_t left = cursor.position < file.size() ? file.size() - cursor.position : 0;
    const uint64_t copied = std::min<uint64_t>(n, left);
    read.copied.assign(file.begin() + cursor.position, file.begin() + cursor.position + copied);
    if (copied < n) {
        read.result = MODEL_ERR_CORRUPT;
        cursor.known = false;
        return read;
    }
    cursor.position += n;
    read.counter = n;
    return read;
}

const char* CueEndName(CueEnd end)
{
    switch (end) {
    case CueEnd::Open: return "open failed";
    case CueEnd::NotPcm: return "not PCM";
    case CueEnd::Rate: return "rate outside 100-200000 Hz";
    case CueEnd::Bits: return "PCM samples over 32 bits";
    case CueEnd::Seek: return "no data chunk";
    case CueEnd::Empty: return "empty lock";
    case CueEnd::Silent: return "buffer of silence (read failed)";
    case CueEnd::Filled: return "buffer filled";
    }
    return "?";
}

ModelCue ModelSoundCueLoad(const std::vector<uint8_t>& file, uint32_t lockLength)
{
    ModelCue cue;
    const ModelWave wave = ModelOpenAndSeek(file);
    cue.openResult = wave.openResult;
    cue.seekResult = wave.seekResult;
    if (wave.openResult != MODEL_OK)
        return cue;  // end Open
    if (U16(wave.format, 0) != TAG_PCM) {
        cue.end = CueEnd::NotPcm;
        return cue;
    }
    const uint32_t rate = U32(wave.format, 4);
    if (rate < MODEL_MIN_RATE || rate > MODEL_MAX_RATE) {
        cue.end = CueEnd::Rate;
        return cue;
    }
    if (U16(wave.format, 14) > MODEL_MAX_BITS) {
        cue.end = CueEnd::Bits;
        return cue;
    }
    if (wave.seekResult != MODEL_OK) {
        cue.end = CueEnd::Seek;
        return cue;
    }
    // Seven tenths of a second at the file's byte rate, in 32-bit arithmetic.
    cue.buffer = true;
    cue.bufferBytes = U32(wave.format, 8) * 7u / 10u;
    cue.format = wave.format;
    if (lockLength == 0) {
        cue.end = CueEnd::Empty;
        return cue;
    }
    ModelDataCursor cursor = ModelDataStart(wave);
    const ModelRead read = ModelReadWaveData(file, cursor, lockLength);
    cue.readResult = read.result;
    cue.bytesRead = read.counter;
    cue.end = read.result == MODEL_OK ? CueEnd::Filled : CueEnd::Silent;
    // What the read handed out, then silence; a failed read's bytes are
    // overwritten, since the count says 0.
    const uint8_t silence = U16(wave.format, 14) == 8 ? 0x80 : 0x00;
    cue.contents.assign(lockLength, silence);
    std::copy(read.copied.begin(), read.copied.begin() + cue.bytesRead, cue.contents.begin());
    return cue;
}
