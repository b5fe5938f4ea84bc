// The level, start and volume arithmetic on any samples: the bytes are
// 16-bit samples after a header of channels, rate and percent.
#include "setup/work/sounds/sound_level.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

// Takes a 13-byte header and 16-bit samples, runs the measuring, start search, cut and scaling on
// them, and aborts when a result breaks its bounds. The cut and the scaling change their argument,
// so each works on its own copy.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 13)
        return 0;
    // Gives 1 to 8, so the division by channels below never meets zero.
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
    // removed counts frames: 3 frames of 2 channels account for 6 samples.
    if (cut.size() + removed * size_t(channels) != samples.size())
        std::abort();
    std::vector<int16_t> scaled = samples;
    const SoundVolume v = SoundScaleVolume(scaled, percent);
    if (v.fate == SoundVolumeFate::Refused && scaled != samples)
        std::abort();
    return 0;
}
