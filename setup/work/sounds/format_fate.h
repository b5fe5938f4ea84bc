// What becomes of a sound's format record, judged once: what the gauge's
// sound cue does with it (asks for a buffer or not, and whether Windows'
// DirectSound makes that buffer), and what a conversion does with its
// samples (make-sound reads them itself, the PC's codecs decode them, or
// neither, and why). Built on the cue's own rule (sound/cue_format.h); the
// check, the conversion and the readers ask this rather than judge again.
// Pure arithmetic on the record as stored (wave_record.h: the head and its
// cbSize extra bytes), so that it is fuzzed natively.
#pragma once

#include "setup/work/sounds/convert_refusal.h"
#include "setup/work/sounds/sound_format.h"
#include "sound/cue_format.h"

#include <cstdint>

// What Windows' DirectSound refuses of the buffer the cue asks for, where
// Wine's may take it.
enum class BufferRefusal {
    None,
    ChannelsOrBits,  // no channels, or samples of no bits
    BlockAlign,      // not channels x bits / 8
    ByteRate,        // not rate x block align
    BufferSize,      // 0.7 s of it is outside the sizes a buffer may have
    SampleSize,      // not 8 or 16 bits (Wine's plays more)
    Channels,        // more than two (Wine 8's plays them, Wine 10's does not)
};

// DirectSound's limits for a buffer's size (DSBSIZE_MIN, DSBSIZE_MAX).
constexpr bool DirectSoundBufferSizeTaken(uint32_t bytes)
{
    return bytes >= 4 && bytes <= 0x0FFFFFFF;
}

// Who reads the samples for a conversion.
enum class SampleReader {
    MakeSound,  // PCM of 8, 16, 24 or 32 bits, or float of 32 or 64, plainly or in the extensible form
    Codec,      // compressed: for the PC's codecs (the rate they decode to is judged then)
    Nobody,     // neither: convert says why
};

struct FormatFate {
    SampleLayout layout;
    // The cue: CUE_FILE_PLAYS when it asks for a buffer (and then looks for
    // the data, which the record cannot say), else why it asks for none.
    CueFileCheck cue;
    uint32_t bufferBytes;  // the buffer asked for, for CUE_FILE_PLAYS
    BufferRefusal buffer;  // what Windows' DirectSound refuses of it, for CUE_FILE_PLAYS
    // A conversion: who reads the samples, and None or why nothing is made
    // (FormatDoesNotAddUp, CannotConvert, RateOutOfRange).
    SampleReader reader;
    ConvertRefusal convert;

    // Windows' DirectSound plays it as it is.
    bool Plays() const { return cue == CUE_FILE_PLAYS && buffer == BufferRefusal::None; }
    // A conversion is made from its samples (as far as the record says).
    bool Converts() const { return reader != SampleReader::Nobody && convert == ConvertRefusal::None; }
};

FormatFate JudgeFormat(const void* format);
