// A sound file's samples as a plan takes them, read and decoded once: by
// check-sound while it has the file open, kept in its check, and shaped
// from there at every volume the pilot asks (a plan never reads the file
// again). Below both the check and the plan; it knows nothing of either.
#pragma once

#include "setup/work/findings.h"
#include "setup/work/sounds/mp3_file.h"
#include "setup/work/sounds/sound_codec.h"
#include "setup/work/sounds/convert_refusal.h"
#include "setup/work/sounds/sound_shape.h"
#include "sound/wave_file.h"

#include <windows.h>
#include <mmsystem.h>

#include <vector>

// How the samples were read.
enum class SoundSource {
    Pcm,    // PCM or float in a WAV, read here
    Codec,  // a compressed WAV, decoded by the PC's codec (decoded says which)
    Mp3,    // an .mp3 file, decoded by the PC's MP3 codec (mp3 holds its first frame)
};

// The advice that goes with a refusal (exporting or resampling it first), or None.
Advice SoundRefusalAdvice(ConvertRefusal refusal);

// What a sound file holds, read once: its kind, its format record, an
// .mp3's facts, the data announced and held, the codec's answer, and the
// decoded frames; or why no sound can be made of it. The check keeps it,
// and every plan is shaped from it.
struct SoundSamples : SoundFrameCounts {
    ConvertRefusal refusal = ConvertRefusal::Unread;  // None: the samples were read
    std::vector<BYTE> format;   // the file's format record, once read
    DWORD announcedBytes = 0;   // data bytes the data chunk announces, once found
    DWORD heldBytes = 0;        // of them, the bytes the file holds
    SoundSource source = SoundSource::Pcm;
    SoundFileKind kind = SoundFileKind::Wave;  // the file by its first bytes
    DecodedSound decoded = {};  // Codec and Mp3: the codec's answer (its pcm emptied)
    Mp3File mp3 = {};           // Mp3: the container's facts (its audio emptied)
    // Interleaved, as fractions of full scale, not yet rounded: at most
    // SOUND_CODEC_SECONDS of them, enough for 0.7 s after a long silence.
    std::vector<double> frames;
    const WAVEFORMATEX* Format() const { return reinterpret_cast<const WAVEFORMATEX*>(format.data()); }
};

// The samples of a wave file the reader has open, wherever it stands:
// its data chunk is sought again from the start.
SoundSamples ReadWaveSamples(WaveFile& w);
// The samples of an .mp3 file (or of a file of another kind, refused): m's
// audio is decoded and then emptied.
SoundSamples DecodeMp3Samples(Mp3File m);

// What goes out of a conversion of them (sound_shape.h).
inline ShapedSound ShapeSamples(const SoundSamples& samples, const SoundOptions& options)
{
    return ShapeSamples(samples, samples.frames, options);
}
