// The level, start and volume arithmetic on any samples: the bytes are
// 16-bit samples after a header of channels, rate and percent. The volume
// is applied as a conversion applies it (ShapeSamples): a volume it takes
// as asked must round no sample past full scale, a limit must be below
// what was asked, and what goes out is at most the cue's 0.7 s.
#include "setup/work/sounds/sound_level.h"
#include "setup/work/sounds/sound_shape.h"
#include "sound/cue_format.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 13)
        return 0;
    const int channels = 1 + data[0] % 8;
    uint32_t rate;
    double percent;
    std::memcpy(&rate, data + 1, 4);
    std::memcpy(&percent, data + 5, 8);
    std::vector<int16_t> samples((size - 13) / 2);
    if (!samples.empty())
        std::memcpy(samples.data(), data + 13, samples.size() * 2);

    const SoundLevel level = SoundMeasureLevel(samples, channels);
    if (level.peak < 0 || level.peak > SOUND_FULL_SCALE)
        std::abort();
    const SoundStart start = SoundFindStart(samples, channels, rate);
    if (start.silentFrames > samples.size() / size_t(channels))
        std::abort();
    std::vector<int16_t> cut = samples;
    const size_t removed = SoundCutLeadingSilence(cut, channels, rate);
    if (cut.size() + removed * size_t(channels) != samples.size())
        std::abort();

    // Whole frames only, at a rate the cue plays, as a conversion has them.
    if (!CueRateTaken(rate))
        return 0;
    SoundFrameCounts counts;
    counts.channels = uint16_t(channels);
    counts.rate = rate;
    std::vector<double> frames(samples.size() / size_t(channels) * size_t(channels));
    for (size_t i = 0; i < frames.size(); ++i)
        frames[i] = samples[i] / 32768.0;
    counts.inFrames = uint32_t(frames.size() / size_t(channels));
    SoundOptions options;
    options.volumePercent = percent;
    options.keepStart = data[0] & 0x80;
    const ShapedSound shaped = ShapeSamples(counts, frames, options);
    if ((shaped.refusal == ConvertRefusal::VolumeRefused) != !SoundVolumeTaken(percent))
        std::abort();
    if (shaped.refusal != ConvertRefusal::None)
        return 0;
    if (shaped.outFrames > CuePortion(rate) || shaped.samples.size() != size_t(shaped.outFrames) * channels ||
        shaped.startCutFrames + uint64_t(shaped.outFrames) > counts.inFrames)
        std::abort();
    const double gain = shaped.volume.percent / 100;
    if (shaped.volume.fate == SoundVolumeFate::Limited && !(shaped.volume.percent < percent))
        std::abort();
    if (shaped.volume.fate == SoundVolumeFate::Scaled) {
        const double* kept = frames.data() + size_t(shaped.startCutFrames) * channels;
        for (size_t i = 0; i < shaped.samples.size(); ++i) {
            const double v = std::floor(kept[i] * gain * 32768.0 + 0.5);
            if (v > 32767 || v < -32768)
                std::abort();
        }
    }
    return 0;
}
