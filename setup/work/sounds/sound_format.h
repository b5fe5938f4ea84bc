// The sample format inside the extensible form, shared by check-sound and
// make-sound (their words for it are format_words.h's) (what becomes of a
// record is format_fate.h's to say). A format record is given as stored
// (wave_record.h: the head and its cbSize extra bytes, as the wave reader
// gives it), and read here by copying, never by casting.
#pragma once

#include "setup/work/sounds/mp3_file.h"

#include <cstdint>
#include <string>
#include <vector>

// The samples a format record carries once the extensible form is opened:
// the tag of its sub-format (1 PCM, 3 float, or the outer tag when there is
// none), the container's bits, and which speaker each channel feeds.
struct SampleLayout {
    uint16_t tag;
    uint16_t bits;
    uint16_t channels;
    uint32_t channelMask;  // 0 when the file names no speakers
    bool extensible;
};

SampleLayout SoundSampleLayout(const void* format);
// Whether every sample of data is silence: unsigned 8-bit PCM rests at
// 0x80, every other kind at all zero bits, and a float -0 is silence too.
bool SoundAllSilence(const std::vector<uint8_t>& data, const void* format);
