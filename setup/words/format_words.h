// Sound file formats in the user's words, shared by check-sound and
// make-sound and both faces. A format record is given as stored
// (wave_record.h).
#pragma once

#include "setup/work/sounds/mp3_file.h"
#include "setup/work/sounds/sound_format.h"

#include <cstdint>
#include <string>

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
