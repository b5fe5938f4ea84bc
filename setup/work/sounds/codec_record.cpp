// The checks of a compressed kind's format record and data made before any
// codec sees them, on the record's bytes copied into our own structs.
#include "setup/work/sounds/codec_record.h"

#include "setup/work/sounds/wave_record.h"

#include <cstring>

namespace {

// Far beyond any real file.
constexpr uint16_t MAX_CHANNELS = 8;
constexpr uint32_t MAX_RATE = 384000;
// Layer III's bit rates run from 8 to 320 kbit/s; Wine's MP3 codec divides
// by nAvgBytesPerSec, and Windows' may too.
constexpr uint32_t MP3_LEAST_BYTES_PER_SEC = 1000;
constexpr uint32_t MP3_MOST_BYTES_PER_SEC = 40000;

WaveRecord Head(const void* format)
{
    WaveRecord head;
    std::memcpy(&head, format, sizeof head);
    return head;
}

// The extra word at index (after the head), or 0 past cbSize.
uint16_t ExtraWord(const void* format, const WaveRecord& head, uint32_t index)
{
    uint16_t word = 0;
    if (head.cbSize >= 2 * (index + 1))
        std::memcpy(&word, static_cast<const uint8_t*>(format) + sizeof head + 2 * index, 2);
    return word;
}

// The MP3 record's own numbers, as its documentation gives them: the MPEG
// id, a padding rule of the three, and at least one frame of bytes.
bool Mp3RecordFits(const void* format, const WaveRecord& head)
{
    if (head.cbSize < MP3_RECORD_EXTRA_BYTES)
        return false;
    Mp3Record r;
    std::memcpy(&r, format, sizeof r);
    return r.wfx.nAvgBytesPerSec >= MP3_LEAST_BYTES_PER_SEC && r.wfx.nAvgBytesPerSec <= MP3_MOST_BYTES_PER_SEC &&
           r.wID == MP3_RECORD_ID_MPEG && r.fdwFlags <= 2 && r.nBlockSize > 0 && r.nFramesPerBlock > 0;
}

// Whether the record's own numbers agree, for the formats whose block
// layout is fixed: Wine's codecs take an MS ADPCM record without its
// coefficients, or with a block align one too many, and make noise of it.
bool RecordAddsUp(const void* format, const WaveRecord& f)
{
    const uint32_t ch = f.nChannels, align = f.nBlockAlign;
    const uint16_t perBlock = ExtraWord(format, f, 0);
    switch (f.wFormatTag) {
    case WAVE_TAG_ADPCM: {
        // A 7-byte header per channel, then 4-bit samples; its coefficient
        // table follows the samples-per-block word.
        if (f.cbSize < 4 || f.wBitsPerSample != 4 || align < 7 * ch)
            return false;
        const uint16_t coefficients = ExtraWord(format, f, 1);
        return coefficients >= 7 && f.cbSize >= 4 + 4 * uint32_t(coefficients) &&
               perBlock == (align - 7 * ch) * 2 / ch + 2;
    }
    case WAVE_TAG_DVI_ADPCM:
        // A 4-byte header per channel, then the samples; the rare 3-bit
        // kind is the codec's to judge.
        return f.wBitsPerSample != 4 || (f.cbSize >= 2 && align > 4 * ch && perBlock == (align - 4 * ch) * 2 / ch + 1);
    case WAVE_TAG_GSM610:
        // 65 bytes for two frames of 160 samples.
        return ch == 1 && align == 65 && (f.cbSize < 2 || perBlock == 320);
    case WAVE_TAG_MPEGLAYER3:
        return Mp3RecordFits(format, f);
    default:
        return true;
    }
}

}  // namespace

uint32_t SoundCodecSourceBytes(const void* format)
{
    const WaveRecord f = Head(format);
    const uint32_t least = 64u << 10, most = 4u << 20;
    const unsigned long long want = 4ull * f.nAvgBytesPerSec;
    uint32_t bytes = want < least ? least : want > most ? most : uint32_t(want);
    const uint32_t block = f.nBlockAlign ? f.nBlockAlign : 1;
    if (bytes % block)
        bytes += block - bytes % block;
    return bytes;
}

bool CodecRecordFits(const void* format)
{
    const WaveRecord f = Head(format);
    return f.nChannels > 0 && f.nChannels <= MAX_CHANNELS && f.nSamplesPerSec > 0 && f.nSamplesPerSec <= MAX_RATE &&
           f.nBlockAlign > 0 && RecordAddsUp(format, f);
}

uint32_t CodecBytesBeforeBadBlock(const void* format, const uint8_t* data, uint32_t bytes)
{
    const WaveRecord f = Head(format);
    const uint32_t ch = f.nChannels, align = f.nBlockAlign;
    uint16_t coefficients = 0;
    if (f.wFormatTag == WAVE_TAG_ADPCM)
        coefficients = ExtraWord(format, f, 1);
    else if (f.wFormatTag != WAVE_TAG_DVI_ADPCM || f.wBitsPerSample != 4)
        return bytes;
    if (align == 0)
        return 0;
    // A part block at the end is judged by as much of its header as it holds.
    for (uint32_t at = 0; at < bytes; at = bytes - at > align ? at + align : bytes) {
        for (uint32_t c = 0; c < ch; ++c) {
            // MS ADPCM: each channel's predictor first; IMA: each channel's
            // 4-byte header, its step index at byte 2.
            const uint64_t spot = f.wFormatTag == WAVE_TAG_ADPCM ? uint64_t(at) + c : uint64_t(at) + 4 * c + 2;
            if (spot >= bytes)
                break;
            if (f.wFormatTag == WAVE_TAG_ADPCM ? data[spot] >= coefficients : data[spot] > 88)
                return at;
        }
    }
    return bytes;
}

uint32_t CodecFramesPerBlock(const void* format)
{
    const WaveRecord f = Head(format);
    switch (f.wFormatTag) {
    case WAVE_TAG_ADPCM:
    case WAVE_TAG_DVI_ADPCM: return ExtraWord(format, f, 0);
    case WAVE_TAG_GSM610: return 320;
    case WAVE_TAG_ALAW:
    case WAVE_TAG_MULAW: return f.nChannels ? f.nBlockAlign / f.nChannels : 0;
    default: return 0;
    }
}
