// The level and the start of a sound the gauge plays, on interleaved 16-bit
// PCM: its peak, whether it is clipped or very quiet, how much silence comes
// before it starts; cutting that silence, and the volumes taken. Numbers
// and kinds only: check-sound, make-sound and the window put them in words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A sample's fraction of full scale is |sample| / 32768, as sox's `stat`
// and `stats` count it: -32768 is 0 dBFS, 32767 is -0.0003 dBFS.
constexpr int32_t SOUND_FULL_SCALE = 32768;

// Clipping: a run of this many consecutive samples of one channel at full
// scale (|sample| >= SOUND_CLIP_SAMPLE). One sample there is not clipping:
// a sound normalised to 0 dBFS touches full scale at its peak, and a tone at
// full scale rounds to 32767 at one or two samples of each crest (up to
// three only below about 40 Hz at 44100 Hz). Three is also what Audacity's
// Find Clipping starts from.
constexpr size_t SOUND_CLIP_RUN = 3;
// 32767 and -32767 as well as -32768: editors that saturate symmetrically
// stop at -32767.
constexpr int32_t SOUND_CLIP_SAMPLE = 32767;

// Very quiet: a peak below -30 dBFS (1/32 of full scale), 30 dB under a
// sound normalised to full scale; a click that soft is lost under the
// simulator's own engine and wind sound, and raising it is one --volume.
constexpr double SOUND_QUIET_DBFS = -30.0;
// The largest peak below -30 dBFS: 32768 x 10^(-30/20) = 1036.2. Compared as
// an integer, so that no rounding of a logarithm decides the edge.
constexpr int32_t SOUND_QUIET_PEAK = 1036;

// Where a sound starts: at its first frame with a sample of this level or
// more on any channel. Recordings are never exact zeros before the sound:
// a room and a cheap microphone leave a floor of -50 to -60 dBFS, and an
// 8-bit recording made 16-bit has noise one 8-bit step high (256, -42 dBFS).
// -40 dBFS is above both, and still 10 dB under the very-quiet line, so the
// start of every sound not called very quiet is found at least 10 dB down
// its attack.
constexpr double SOUND_START_DBFS = -40.0;
// The smallest sample at -40 dBFS or more: 32768 / 100 = 327.7.
constexpr int32_t SOUND_START_SAMPLE = 328;

// Silence before the start is worth saying when it is more than this: under
// 10 ms the sound is not heard as coming late after the wheel moves (Wine's
// own DirectSound starts a buffer about 10 ms in), beyond it a pilot hears
// the lag (0.2 s is plain).
constexpr uint32_t SOUND_LATE_START_MS = 10;

// Cutting the leading silence keeps this much of it before the start, so
// that an attack rising from below the start level is not cut. The kept
// samples are the recording's own, each under -40 dBFS: no fade-in is made,
// since the step from the buffer's silence to one of them is at most 1% of
// full scale and the sound itself follows within 5 ms.
constexpr uint32_t SOUND_KEEP_BEFORE_MS = 5;
// A sound make-sound has cut is never then called late by check-sound.
static_assert(SOUND_KEEP_BEFORE_MS < SOUND_LATE_START_MS);

enum class SoundLoudness {
    Silent,     // every sample is 0 (or there are none)
    VeryQuiet,  // peak below SOUND_QUIET_DBFS
    Normal,
    Clipped,    // at least one run of SOUND_CLIP_RUN full-scale samples
};

struct SoundLevel {
    int32_t peak;      // the largest |sample|, 0 to 32768
    double fraction;   // peak / 32768
    // 20 log10(fraction); a silent sound has no finite level: minus infinity
    // (-HUGE_VAL), which is below every threshold. Test peak == 0 (or
    // loudness == Silent) before printing it.
    double dbfs;
    size_t clippedSamples;  // samples in runs of SOUND_CLIP_RUN or more at full scale
    SoundLoudness loudness;
};

// The level of count interleaved samples of channels channels (a trailing
// part of a frame counts too).
SoundLevel SoundMeasureLevel(const int16_t* samples, size_t count, int channels);
SoundLevel SoundMeasureLevel(const std::vector<int16_t>& samples, int channels);

struct SoundStart {
    // Whether any sample reaches SOUND_START_SAMPLE. When none does (an
    // empty, silent or very faint sound) there is no start: silentFrames is
    // then every frame and late is false; say it is silent or very quiet.
    bool found;
    size_t silentFrames;  // whole frames before the first frame that starts it
    // More than SOUND_LATE_START_MS of them (decided on frames, exactly).
    bool late;
};

// Where the sound starts; rate in frames per second. The seconds to say are
// silentFrames / double(rate).
SoundStart SoundFindStart(const int16_t* samples, size_t count, int channels, uint32_t rate);
SoundStart SoundFindStart(const std::vector<int16_t>& samples, int channels, uint32_t rate);

// Removes the leading silence but the last SOUND_KEEP_BEFORE_MS of it (whole
// frames); the rest is kept bit for bit. Nothing is removed when the sound
// has no start or starts within that time. Returns the frames removed. Cut
// after scaling: the start level is one of the sound the gauge plays.
size_t SoundCutLeadingSilence(std::vector<int16_t>& samples, int channels, uint32_t rate);

// The volumes the work takes, in percent, whichever face asks: from a
// whisper to what still makes sense of a quiet recording (louder than the
// sound can go is limited anyway). Anything else, 0, a negative, NaN or an
// infinity among them, is refused.
constexpr double SOUND_VOLUME_LEAST = 1;
constexpr double SOUND_VOLUME_MOST = 1000;
bool SoundVolumeTaken(double percent);

enum class SoundVolumeFate {
    Unchanged,  // 100 %: not a bit changed
    Scaled,     // scaled by the percent asked
    Limited,    // the percent asked would clip: scaled by the loudest that does not
    Refused,    // not a volume SoundVolumeTaken takes: nothing done
};

struct SoundVolume {
    SoundVolumeFate fate;
    // The percent applied: the one asked, or when limited the one that puts
    // the peak on full scale (32767, or -32768 for a negative peak); 100
    // when refused. The conversion's shaping picks it (sound_shape.h).
    double percent;
};
