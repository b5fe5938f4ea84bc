// The shaping of decoded samples into what a conversion sends out: 16-bit
// samples rounded once, at the volume asked or the loudest that does not
// clip.
#include "setup/work/sounds/sound_shape.h"

#include "sound/cue_format.h"

#include <cmath>
#include <cstddef>

namespace {

// A fraction of full scale in 16-bit steps, rounded to nearest (halves
// up), before any limit: the one rounding both the samples and the choice
// of volume use.
double Steps(double x)
{
    const double steps = x * 32768.0 + 0.5;
    return std::floor(steps);
}

int16_t ToPcm16(double x)
{
    if (!(x == x))  // NaN
        return 0;
    const double v = Steps(x);
    return int16_t(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
}

// A straight fade to nothing over the last frames, where the sound is cut.
void FadeOut(std::vector<int16_t>& samples, uint16_t channels, uint32_t rate)
{
    const size_t frames = samples.size() / channels;
    size_t fade = size_t(rate) * SOUND_FADE_MS / 1000;
    fade = fade < 1 ? 1 : fade > frames ? frames : fade;
    for (size_t j = 0; j < fade; ++j) {
        const double gain = double(fade - 1 - j) / double(fade);
        for (uint16_t c = 0; c < channels; ++c) {
            int16_t& v = samples[(frames - fade + j) * channels + c];
            v = int16_t(std::lround(v * gain));
        }
    }
}

// The largest percent, at most `asked` (one SoundVolumeTaken takes), at
// which no sample of x (fractions of full scale, not yet rounded) clips
// once rounded to 16 bits. They may lie past full scale: a float sound
// louder than it is brought back under it.
SoundVolume PickVolume(double asked, const double* x, size_t count)
{
    if (asked == 100)
        return {SoundVolumeFate::Unchanged, 100};
    double highest = 0, lowest = 0;
    for (size_t i = 0; i < count; ++i) {
        highest = x[i] > highest ? x[i] : highest;
        lowest = x[i] < lowest ? x[i] : lowest;
    }
    const double gain = asked / 100, top = highest * gain, bottom = lowest * gain;
    // Decided by the very rounding the samples get (ToPcm16's argument is
    // the same product), so that no sample passed here rounds past full scale.
    if (Steps(top) <= 32767 && Steps(bottom) >= -32768)
        return {SoundVolumeFate::Scaled, asked};
    double loudest = HUGE_VAL;
    if (highest > 0)
        loudest = 32767.0 / (highest * 32768);
    if (lowest < 0 && 32768.0 / (-lowest * 32768) < loudest)
        loudest = 32768.0 / (-lowest * 32768);
    return {SoundVolumeFate::Limited, loudest * 100};
}

}  // namespace

bool SoundCutAtEnd(const SoundFrameCounts& counts, uint32_t startCutFrames, uint32_t outFrames)
{
    return !counts.inFramesKnown || counts.inFrames > uint64_t(startCutFrames) + outFrames;
}

ShapedSound ShapeSamples(const SoundFrameCounts& c, const std::vector<double>& x, const SoundOptions& options)
{
    ShapedSound shaped;
    if (!SoundVolumeTaken(options.volumePercent)) {
        shaped.refusal = ConvertRefusal::VolumeRefused;
        shaped.volume = {SoundVolumeFate::Refused, 100};
        return shaped;
    }
    const uint16_t channels = c.channels;
    const size_t frames = channels ? x.size() / channels : 0, portion = CuePortion(c.rate);
    // Nothing to make from silence: within 0.7 s when the start is kept,
    // else within all that was read.
    const size_t looked = options.keepStart && frames > portion ? portion : frames;
    bool silent = true;
    for (size_t i = 0; i < looked * channels && silent; ++i)
        silent = x[i] == 0;
    if (silent) {
        shaped.refusal = ConvertRefusal::AllSilence;
        return shaped;
    }

    // The start is found on the sound at the volume asked, as the gauge
    // would play it; the cut is SoundCutLeadingSilence's.
    std::vector<int16_t>& samples = shaped.samples;
    const double asked = options.volumePercent / 100;
    samples.resize(frames * channels);
    for (size_t i = 0; i < samples.size(); ++i) {
        const double scaled = x[i] * asked;
        samples[i] = ToPcm16(scaled);
    }
    shaped.start = SoundFindStart(samples, channels, c.rate);
    const size_t cut = options.keepStart ? 0 : SoundCutLeadingSilence(samples, channels, c.rate);
    shaped.startCutFrames = uint32_t(cut);
    const size_t out = frames - cut < portion ? frames - cut : portion;
    samples.resize(out * channels);
    shaped.outFrames = uint32_t(out);

    // Only what goes out decides the limit.
    const double* kept = x.data() + cut * channels;
    shaped.volume = PickVolume(options.volumePercent, kept, out * channels);
    if (shaped.volume.fate == SoundVolumeFate::Limited)
        for (size_t i = 0; i < samples.size(); ++i) {
            const double scaled = kept[i] * shaped.volume.percent / 100;
            samples[i] = ToPcm16(scaled);
        }
    // A fade where the sound goes on, and where damage ends it.
    if (SoundCutAtEnd(c, shaped.startCutFrames, shaped.outFrames) || c.decodedPart)
        FadeOut(samples, channels, c.rate);
    shaped.level = SoundMeasureLevel(samples, channels);
    return shaped;
}
