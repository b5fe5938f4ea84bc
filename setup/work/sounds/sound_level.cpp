// The level and the start of a sound on interleaved 16-bit PCM, the cut of
// its leading silence and its volume (see sound_level.h for the rules).
#include "setup/work/sounds/sound_level.h"

#include <cmath>

namespace {

int32_t Magnitude(int16_t s)
{
    return s < 0 ? -int32_t(s) : int32_t(s);
}

// +1 for a sample at the top of full scale, -1 at the bottom, 0 elsewhere.
int FullScaleSide(int16_t s)
{
    return s >= SOUND_CLIP_SAMPLE ? 1 : s <= -SOUND_CLIP_SAMPLE ? -1 : 0;
}

size_t Frames(size_t count, int channels)
{
    return channels > 0 ? count / size_t(channels) : 0;
}

}  // namespace

SoundLevel SoundMeasureLevel(const int16_t* samples, size_t count, int channels)
{
    SoundLevel level = {};
    if (channels < 1)
        channels = 1;
    // Per channel, the side and length of the full-scale run it is in.
    std::vector<int> side(size_t(channels), 0);
    std::vector<size_t> run(size_t(channels), 0);
    for (size_t i = 0; i < count; ++i) {
        const int16_t s = samples[i];
        if (Magnitude(s) > level.peak)
            level.peak = Magnitude(s);
        const size_t c = i % size_t(channels);
        const int here = FullScaleSide(s);
        run[c] = here != 0 && here == side[c] ? run[c] + 1 : here != 0 ? 1 : 0;
        side[c] = here;
        // The run's first samples count once it is long enough, then each one.
        if (run[c] == SOUND_CLIP_RUN)
            level.clippedSamples += SOUND_CLIP_RUN;
        else if (run[c] > SOUND_CLIP_RUN)
            ++level.clippedSamples;
    }
    level.fraction = double(level.peak) / SOUND_FULL_SCALE;
    level.dbfs = level.peak == 0 ? -HUGE_VAL : 20.0 * std::log10(level.fraction);
    level.loudness = level.peak == 0                   ? SoundLoudness::Silent
                     : level.clippedSamples > 0        ? SoundLoudness::Clipped
                     : level.peak <= SOUND_QUIET_PEAK ? SoundLoudness::VeryQuiet
                                                       : SoundLoudness::Normal;
    return level;
}

SoundLevel SoundMeasureLevel(const std::vector<int16_t>& samples, int channels)
{
    return SoundMeasureLevel(samples.data(), samples.size(), channels);
}

SoundStart SoundFindStart(const int16_t* samples, size_t count, int channels, uint32_t rate)
{
    const size_t frames = Frames(count, channels);
    SoundStart start = {false, frames, false};
    for (size_t i = 0; i < frames * size_t(channels); ++i) {
        if (Magnitude(samples[i]) >= SOUND_START_SAMPLE) {
            start.found = true;
            start.silentFrames = i / size_t(channels);
            break;
        }
    }
    // More than the time, in whole numbers: frames / rate > ms / 1000.
    start.late = start.found && uint64_t(start.silentFrames) * 1000 > uint64_t(SOUND_LATE_START_MS) * rate;
    return start;
}

SoundStart SoundFindStart(const std::vector<int16_t>& samples, int channels, uint32_t rate)
{
    return SoundFindStart(samples.data(), samples.size(), channels, rate);
}

size_t SoundCutLeadingSilence(std::vector<int16_t>& samples, int channels, uint32_t rate)
{
    const SoundStart start = SoundFindStart(samples, channels, rate);
    const size_t keep = size_t(uint64_t(rate) * SOUND_KEEP_BEFORE_MS / 1000);
    if (!start.found || start.silentFrames <= keep)
        return 0;
    const size_t cut = start.silentFrames - keep;
    samples.erase(samples.begin(), samples.begin() + ptrdiff_t(cut * size_t(channels)));
    return cut;
}

bool SoundVolumeTaken(double percent)
{
    // NaN fails both comparisons.
    return percent >= SOUND_VOLUME_LEAST && percent <= SOUND_VOLUME_MOST;
}
