// The samples make-sound reads itself: PCM of 8, 16, 24 or 32 bits and
// float of 32 or 64, plainly or in the extensible form, as fractions of
// full scale; more than two channels mixed down to stereo by the speakers
// they feed, each side's weights adding up to 1 so that the mix never
// clips. Pure arithmetic on the record as stored (wave_record.h) and the
// pilot's data bytes, so that it is fuzzed natively.
#pragma once

#include "setup/work/sounds/sound_format.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The frames of the first bytes of data, interleaved, of
// SoundPcmOutChannels channels; a part frame at the end is left out. Only
// for a record JudgeFormat (format_fate.h) gives to make-sound to read.
std::vector<double> SoundPcmFrames(const void* format, const uint8_t* data, size_t bytes);
// One or two: the record's channels, mixed down to stereo above two.
uint16_t SoundPcmOutChannels(const void* format);
