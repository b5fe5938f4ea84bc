// The sound format record as a WAV file stores it (the platform's
// WAVEFORMATEX and MPEGLAYER3WAVEFORMAT, byte for byte), in fixed-width
// structs of our own, so that the readers of it build and are fuzzed
// without the platform's headers. Read into by memcpy: never cast onto
// bytes of unknown length.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct WaveRecord {
    uint16_t wFormatTag;
    uint16_t nChannels;
    uint32_t nSamplesPerSec;
    uint32_t nAvgBytesPerSec;
    uint16_t nBlockAlign;
    uint16_t wBitsPerSample;
    uint16_t cbSize;  // extra bytes that follow
};

// An MP3 record: the head, then the fields Windows' MP3 codec reads.
struct Mp3Record {
    WaveRecord wfx;
    uint16_t wID;
    uint32_t fdwFlags;
    uint16_t nBlockSize;
    uint16_t nFramesPerBlock;
    uint16_t nCodecDelay;
};
#pragma pack(pop)
static_assert(sizeof(WaveRecord) == 18);
static_assert(sizeof(Mp3Record) == 30);

// The format tags these readers tell apart, as the platform numbers them.
constexpr uint16_t WAVE_TAG_PCM = 1;
constexpr uint16_t WAVE_TAG_ADPCM = 2;
constexpr uint16_t WAVE_TAG_IEEE_FLOAT = 3;
constexpr uint16_t WAVE_TAG_ALAW = 6;
constexpr uint16_t WAVE_TAG_MULAW = 7;
constexpr uint16_t WAVE_TAG_DVI_ADPCM = 0x11;
constexpr uint16_t WAVE_TAG_GSM610 = 0x31;
constexpr uint16_t WAVE_TAG_MPEG = 0x50;
constexpr uint16_t WAVE_TAG_MPEGLAYER3 = 0x55;
constexpr uint16_t WAVE_TAG_EXTENSIBLE = 0xFFFE;

// The MP3 record's own numbers.
constexpr uint16_t MP3_RECORD_EXTRA_BYTES = 12;  // cbSize
constexpr uint16_t MP3_RECORD_ID_MPEG = 1;       // wID
constexpr uint32_t MP3_RECORD_PADDING_ISO = 0;   // fdwFlags
