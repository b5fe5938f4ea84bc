// A sound file's samples as the conversion takes them, read and decoded
// once: by check-sound while it has the file open, kept in its check, and
// shaped from there at every volume the pilot asks (the conversion and the
// plan never read the file again). Below both the check and the
// conversion; it knows nothing of either.
#pragma once

#include "setup/work/findings.h"
#include "setup/work/sounds/mp3_file.h"
#include "setup/work/sounds/sound_codec.h"
#include "setup/work/sounds/sound_level.h"
#include "sound/wave_file.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <vector>

// The fade where a sound is cut, so that the cut does not click.
constexpr DWORD SOUND_FADE_MS = 5;

// What the pilot asks of a conversion beyond the file: its loudness and its start.
struct SoundOptions {
    double volumePercent = 100;  // 100: the samples unchanged
    bool keepStart = false;      // false: silence before the sound starts is cut to a few ms
};

// How the samples were read.
enum class SoundSource {
    Pcm,    // PCM or float in a WAV, read here
    Codec,  // a compressed WAV, decoded by the PC's codec (decoded says which)
    Mp3,    // an .mp3 file, decoded by the PC's MP3 codec (mp3 holds its first frame)
};

// Why no sound the gauge plays can be made from the file.
enum class ConvertRefusal {
    None,
    Unread,              // the wave reader refuses it (the check says why)
    FormatDoesNotAddUp,  // block align against channels and bits
    CannotConvert,       // samples other than PCM of 8 to 32 bits or float of 32 or 64
    NoCodec,             // this PC has no codec for IN's format tag
    CodecRefused,        // the PC's codec refuses IN's format record
    Damaged,             // the codec takes the format, and nothing decodes
    OtherKind,           // Ogg, FLAC, AAC, M4A, WMA: kind says which
    Mp3NoFrame,          // an .mp3 (or its ID3 tag) with no MPEG Layer III frame
    Mp3TagPastEnd,       // an .mp3 whose ID3v2 tag runs past the file's end
    RateOutOfRange,      // outside the rates the gauge plays
    NoDataChunk,
    NoSamples,
    SamplesUnreadable,
    AllSilence,          // the part the gauge would play is silence
    VolumeRefused,       // options.volumePercent is not one SoundVolumeTaken takes
};

// The advice that goes with a refusal (exporting or resampling it first), or None.
Advice SoundRefusalAdvice(ConvertRefusal refusal);

// What was read of a file besides its samples, and why no sound can be
// made of it: the samples and every conversion made of them hold it alike.
struct SoundRead {
    ConvertRefusal refusal = ConvertRefusal::Unread;  // None: the samples were read
    std::vector<BYTE> format;   // the file's format record, once read
    DWORD announcedBytes = 0;   // data bytes the data chunk announces, once found
    DWORD heldBytes = 0;        // of them, the bytes the file holds
    DWORD inFrames = 0;         // the frames the file holds (for Codec and Mp3: of the part decoded)
    bool inFramesKnown = true;  // false: the file holds more than was decoded, how much is not known
    WORD channels = 0;          // of the samples and of what goes out: more than two mixed down to stereo
    DWORD rate = 0;
    SoundSource source = SoundSource::Pcm;
    SoundFileKind kind = SoundFileKind::Wave;  // the file by its first bytes
    DecodedSound decoded = {};  // Codec and Mp3: the codec's answer (its pcm emptied)
    Mp3File mp3 = {};           // Mp3: the container's facts (its audio emptied)
    // The codec stopped at damaged data, or decoded far less than the data
    // holds: the samples are the part before the damage (inFrames of them).
    bool decodedPart = false;
    const WAVEFORMATEX* Format() const { return reinterpret_cast<const WAVEFORMATEX*>(format.data()); }
};

struct SoundSamples : SoundRead {
    // Interleaved, as fractions of full scale, not yet rounded: at most
    // SOUND_CODEC_SECONDS of them, enough for 0.7 s after a long silence.
    std::vector<double> frames;
};

// The samples of a wave file the reader has open, wherever it stands:
// its data chunk is sought again from the start.
SoundSamples ReadWaveSamples(WaveFile& w);
// The samples of an .mp3 file (or of a file of another kind, refused): m's
// audio is decoded and then emptied.
SoundSamples DecodeMp3Samples(Mp3File m);

// What goes out of a conversion: the silence before the start cut (unless
// kept), 0.7 s from there on, the volume, a fade where the sound goes on.
struct ShapedSound {
    ConvertRefusal refusal = ConvertRefusal::None;  // AllSilence: nothing to make
    SoundStart start = {};                          // of the sound as decoded, before any cut
    DWORD startCutFrames = 0;                       // frames of leading silence cut
    DWORD outFrames = 0;
    SoundVolume volume = {SoundVolumeFate::Unchanged, 100};
    SoundLevel level = {};                          // of what goes out
    std::vector<int16_t> samples;                   // 16-bit, interleaved
};
ShapedSound ShapeSamples(const SoundSamples& samples, const SoundOptions& options);
