// What goes out of a conversion, shaped from samples already decoded: the
// silence before the start cut (unless kept), 0.7 s from there on, the
// volume (limited where it would clip), a fade where the sound goes on.
// Numbers only, without the platform's headers, so that the scaling the
// product uses is the one its tables and its fuzz target test.
#pragma once

#include "setup/work/sounds/convert_refusal.h"
#include "setup/work/sounds/sound_level.h"

#include <cstdint>
#include <vector>

// The fade where a sound is cut, so that the cut does not click.
constexpr uint32_t SOUND_FADE_MS = 5;

// What the pilot asks of a conversion beyond the file: its loudness and its start.
struct SoundOptions {
    double volumePercent = 100;  // 100: the samples unchanged
    bool keepStart = false;      // false: silence before the sound starts is cut to a few ms
};

// The decoded samples' shape, and how much of the file they are.
struct SoundFrameCounts {
    uint16_t channels = 0;       // of the samples and of what goes out: more than two mixed down to stereo
    uint32_t rate = 0;
    uint32_t inFrames = 0;       // the frames the file holds (decoded by a codec: of the part decoded)
    bool inFramesKnown = true;   // false: the file holds more than was decoded, how much is not known
    // The codec stopped at damaged data, or decoded far less than the data
    // holds: the samples are the part before the damage (inFrames of them).
    bool decodedPart = false;
};

struct ShapedSound {
    ConvertRefusal refusal = ConvertRefusal::None;  // AllSilence or VolumeRefused: nothing made
    SoundStart start = {};                          // of the sound as decoded, before any cut
    uint32_t startCutFrames = 0;                    // frames of leading silence cut
    uint32_t outFrames = 0;
    SoundVolume volume = {SoundVolumeFate::Unchanged, 100};
    SoundLevel level = {};                          // of what goes out
    std::vector<int16_t> samples;                   // 16-bit, interleaved
};

// frames: interleaved, as fractions of full scale, not yet rounded (a float
// sound may lie past full scale), counts.channels to a frame.
ShapedSound ShapeSamples(const SoundFrameCounts& counts, const std::vector<double>& frames,
                         const SoundOptions& options);

// Whether what goes out ends before the sound does: the file goes on past
// the frames cut and sent out.
bool SoundCutAtEnd(const SoundFrameCounts& counts, uint32_t startCutFrames, uint32_t outFrames);
