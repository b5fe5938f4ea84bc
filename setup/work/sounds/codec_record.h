// What is checked of a compressed kind's format record and data before any
// codec sees them: the codecs of the 1990s do not all check a record, and
// some divide by its fields or size buffers from them. Pure arithmetic on
// the record as stored (wave_record.h), so that it is fuzzed natively.
#pragma once

#include <cstdint>

// The bytes of the data chunk worth reading for SoundCodecDecode: about
// 4 s at the format's average rate (a header that lies about it still gets
// 64 KB), at most 4 MB, in whole blocks.
uint32_t SoundCodecSourceBytes(const void* format);

// Whether a codec may be given the record (the head and its cbSize extra
// bytes, all of them there): channels, rate and block align within what
// any codec takes, and, for the kinds whose layout is fixed (MS ADPCM, IMA
// ADPCM, GSM 6.10) or whose codec divides by its numbers (MP3), those
// numbers agreeing.
bool CodecRecordFits(const void* format);

// The data bytes before the first block whose header no encoder writes: an
// MS ADPCM predictor past the record's coefficients, or an IMA step index
// past 88. Wine's codecs decode such blocks without a word, IMA's into loud
// noise, so the data is taken only up to there and the rest is damage.
uint32_t CodecBytesBeforeBadBlock(const void* format, const uint8_t* data, uint32_t bytes);

// The frames a whole block decodes into, for the kinds that fix it (MS and
// IMA ADPCM, GSM 6.10, A-law, mu-law); 0 where only the codec knows (MP3).
uint32_t CodecFramesPerBlock(const void* format);
