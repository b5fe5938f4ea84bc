// A model of the wave reader and the sound cue over a file's bytes in
// memory, written from their rules rather than from their code: what each
// reader step returns and hands out, and what one load of the cue asks
// DirectSound for and leaves in the buffer. The mutation run compares the
// real reader and the real module with it.
#pragma once

#include <cstdint>
#include <vector>

// Result codes, as the reader and the chunk layer give them. These and the
// limits below are written out on purpose, not taken from sound/'s headers:
// the model states the rules on its own, so that a wrong value there shows
// as a disagreement instead of being shared.
constexpr uint32_t MODEL_OK = 0;
constexpr uint32_t MODEL_CHUNK_NOT_FOUND = 265;  // MMIOERR_CHUNKNOTFOUND
constexpr uint32_t MODEL_ERR_NO_MEMORY = 0xE000;
constexpr uint32_t MODEL_ERR_CANNOT_OPEN = 0xE100;
constexpr uint32_t MODEL_ERR_NOT_WAVE = 0xE101;
constexpr uint32_t MODEL_ERR_CANNOT_READ = 0xE102;
constexpr uint32_t MODEL_ERR_CORRUPT = 0xE103;

// The rates DirectSound takes for a buffer; the cue asks for no other.
constexpr uint32_t MODEL_MIN_RATE = 100;
constexpr uint32_t MODEL_MAX_RATE = 200000;
// The largest PCM sample, in bits, the cue asks a buffer for.
constexpr uint32_t MODEL_MAX_BITS = 32;

// The reader after OpenWaveFile and, when that succeeded, SeekWaveData.
struct ModelWave {
    uint32_t openResult = MODEL_OK;
    std::vector<uint8_t> format;  // the format record (18 + cbSize bytes) when the open succeeded
    uint32_t seekResult = MODEL_OK;  // meaningful only when the open succeeded
    uint64_t dataOffset = 0;         // file offset of the first data byte, when the search found it
    uint32_t dataSize = 0;           // the data chunk's cksize as the search leaves it
};
ModelWave ModelOpenAndSeek(const std::vector<uint8_t>& file);

// Where successive ReadWaveData calls stand: the file position and the
// cksize still to hand out. After a failed read the position is no longer
// known (the reader does not hand its buffer position back), and the model
// says nothing about later reads.
struct ModelDataCursor {
    uint64_t position = 0;
    uint32_t cksize = 0;
    bool known = true;
};
ModelDataCursor ModelDataStart(const ModelWave& wave);

struct ModelRead {
    uint32_t result = MODEL_OK;
    uint32_t counter = 0;           // the bytes-read counter: 0 whenever result is not 0
    uint32_t cksizeLeft = 0;        // the data chunk's cksize after the call
    std::vector<uint8_t> copied;    // what the call wrote at the destination's start, also on failure
};
ModelRead ModelReadWaveData(const std::vector<uint8_t>& file, ModelDataCursor& cursor, uint32_t count);

// Which step ended a load of the cue.
enum class CueEnd : uint8_t {
    Open,     // OpenWaveFile failed: no buffer
    NotPcm,   // the format tag is not PCM: no buffer
    Rate,     // a PCM rate DirectSound does not take for a buffer: no buffer
    Bits,     // PCM samples of more bits than DirectSound mixes: no buffer
    Seek,     // no data chunk: no buffer
    Empty,    // a buffer, but Lock handed out 0 bytes: no copy, no unlock
    Silent,   // a buffer; the read failed, so it holds silence only
    Filled,   // a buffer; the read succeeded
};
const char* CueEndName(CueEnd end);

// What one load of the sound cue does with a file's bytes.
struct ModelCue {
    bool buffer = false;            // a buffer is requested (and, on Wine, made)
    uint32_t bufferBytes = 0;       // dwBufferBytes of the request
    std::vector<uint8_t> format;    // the format record handed to CreateSoundBuffer
    std::vector<uint8_t> contents;  // what the cue leaves in the buffer's first lockLength bytes
    CueEnd end = CueEnd::Open;
    uint32_t openResult = MODEL_OK;
    uint32_t seekResult = MODEL_OK;
    uint32_t readResult = MODEL_OK;
    uint32_t bytesRead = 0;         // data bytes at the start of contents
};
// lockLength: what Lock hands out (Wine rounds odd sizes up to the block align).
ModelCue ModelSoundCueLoad(const std::vector<uint8_t>& file, uint32_t lockLength);
