// The samples make-sound reads itself on any record and data: the PCM,
// float and extensible decoding with its mix-down to stereo, then the
// shaping a conversion gives them. The first three data bytes choose the
// volume and whether the start is kept; the rest is the pilot's data.
// Decoded PCM lies within full scale, mixed down too (each side's weights
// add up to 1); what goes out is whole frames of at most 0.7 s.
#include "fuzz/native/record_input.h"
#include "setup/work/sounds/format_fate.h"
#include "setup/work/sounds/sound_pcm.h"
#include "setup/work/sounds/sound_shape.h"
#include "setup/work/sounds/wave_record.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> record, samples;
    if (!SplitInput(data, size, record, samples) || samples.size() < 3)
        return 0;
    const FormatFate fate = JudgeFormat(record.data());
    if (fate.reader != SampleReader::MakeSound || fate.convert != ConvertRefusal::None)
        return 0;
    SoundOptions options;
    options.volumePercent = 1 + (samples[1] | samples[2] << 8) % 1000;
    options.keepStart = samples[0] & 1;
    const uint8_t* pcm = samples.data() + 3;
    const size_t bytes = samples.size() - 3;

    WaveRecord f;
    std::memcpy(&f, record.data(), sizeof f);
    const uint16_t channels = SoundPcmOutChannels(record.data());
    const std::vector<double> frames = SoundPcmFrames(record.data(), pcm, bytes);
    if (channels < 1 || channels > 2 || channels > fate.layout.channels ||
        frames.size() != bytes / f.nBlockAlign * channels)
        std::abort();
    if (fate.layout.tag == WAVE_TAG_PCM)
        for (double x : frames)
            if (!(x >= -1.0 - 1e-9 && x < 1.0 + 1e-9))
                std::abort();

    SoundFrameCounts counts;
    counts.channels = channels;
    counts.rate = f.nSamplesPerSec;
    counts.inFrames = uint32_t(frames.size() / channels);
    const ShapedSound shaped = ShapeSamples(counts, frames, options);
    if (shaped.refusal != ConvertRefusal::None)
        return 0;
    if (shaped.outFrames == 0 || shaped.outFrames > CuePortion(counts.rate) ||
        shaped.samples.size() != size_t(shaped.outFrames) * channels ||
        shaped.startCutFrames + uint64_t(shaped.outFrames) > counts.inFrames)
        std::abort();
    return 0;
}
