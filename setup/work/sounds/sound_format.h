// Sound file formats in the user's words, and the sample format inside the
// extensible form, shared by check-sound and make-sound (what becomes of a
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
// "A-law (format tag 6)", "32-bit floating-point samples (format tag 3)",
// "extensible format (tag 0xFFFE) holding 24-bit PCM".
std::string SoundFormatName(const void* format);
// "16-bit mono 22050 Hz PCM".
std::string SoundDescribePcm(uint16_t bits, uint16_t channels, uint32_t rate);
// Two decimals: "0.38 s".
std::string SoundSeconds(double seconds);
// A short span of frames: "3 ms" under 10 ms, else as SoundSeconds.
std::string SoundSpan(size_t frames, uint32_t rate);
// "an Ogg file (Vorbis, Opus or FLAC inside)", "an MP3 file".
std::string SoundKindName(SoundFileKind kind);
// "a volume of 0 % is not taken (from 1 to 1000 %)": the volume rule's
// refusal (sound_level.h), as both faces say it.
std::string SoundVolumeRefusalWords(double percent);
// "MPEG-1 Layer III, 44100 Hz stereo, 128 kbit/s" ("variable bit rate"
// in place of the first frame's when the encoder's record says so).
std::string SoundMp3Words(const Mp3File& mp3);
