// A checked sound's plan at a volume: a copy when nothing would change it,
// else make-sound's conversion into memory: 16-bit plain PCM at the same
// rate, mono or stereo, at most 0.7 s long with a short fade where it is
// cut, shaped from the samples its check read (sound_shape.cpp); and the
// notes said of the sound at that volume.
#include "setup/work/sounds/sound_plan.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The 44 bytes before the samples of the file we write.
struct PlainWaveHeader {
    char riff[4];
    DWORD riffSize;
    char wave[4];
    char fmt[4];
    DWORD fmtSize;
    PCMWAVEFORMAT format;
    char data[4];
    DWORD dataSize;
};
static_assert(sizeof(PlainWaveHeader) == 44);

// The file make-sound writes: the 44-byte header, then the samples.
std::string WaveBytes(const std::vector<int16_t>& samples, WORD channels, DWORD rate)
{
    PlainWaveHeader h = {};
    const DWORD dataBytes = DWORD(samples.size() * sizeof(int16_t));
    memcpy(h.riff, "RIFF", 4);
    h.riffSize = sizeof h - 8 + dataBytes;
    memcpy(h.wave, "WAVE", 4);
    memcpy(h.fmt, "fmt ", 4);
    h.fmtSize = sizeof h.format;
    h.format.wf.wFormatTag = WAVE_FORMAT_PCM;
    h.format.wf.nChannels = channels;
    h.format.wf.nSamplesPerSec = rate;
    h.format.wf.nBlockAlign = WORD(channels * 2);
    h.format.wf.nAvgBytesPerSec = rate * channels * 2;
    h.format.wBitsPerSample = 16;
    memcpy(h.data, "data", 4);
    h.dataSize = dataBytes;
    std::string bytes(reinterpret_cast<const char*>(&h), sizeof h);
    bytes.append(reinterpret_cast<const char*>(samples.data()), dataBytes);
    return bytes;
}

// Whether make-sound with these options would change a sound the gauge
// plays as it is: a volume, or silence before its start longer than the
// cut keeps.
bool OptionsChangeIt(const SoundCheck& check, const SoundOptions& options)
{
    if (options.volumePercent != 100)
        return true;
    const size_t keep = size_t(uint64_t(check.measuredRate) * SOUND_KEEP_BEFORE_MS / 1000);
    return !options.keepStart && check.measured && check.start.found && check.start.silentFrames > keep;
}

// What is said of the sound as the plan has it (sound_plan.h).
void SayAtVolume(SoundPlan& plan)
{
    const SoundCheck& check = *plan.check;
    const SoundVolumeFate fate = plan.shaped.volume.fate;
    plan.atVolume = plan.kind == SoundPlanKind::Convert &&
                    (fate == SoundVolumeFate::Scaled || fate == SoundVolumeFate::Limited);
    plan.level = plan.atVolume ? plan.shaped.level : check.level;
    for (const SoundNote& note : SoundNotes(check, plan.level))
        if (note.kind != SoundNoteKind::LateStart || plan.shaped.startCutFrames == 0)
            plan.notes.push_back(note);
}

}  // namespace

CheckedSound CheckSoundOnce(const std::string& path)
{
    return std::make_shared<const SoundCheck>(CheckSound(path));
}

bool SoundPlan::Cut() const
{
    return SoundCutAtEnd(check->samples, shaped.startCutFrames, shaped.outFrames);
}

SoundPlan PlanConversion(const CheckedSound& check, const SoundOptions& options)
{
    SoundPlan plan;
    plan.check = check;
    plan.options = options;
    const SoundSamples& in = check->samples;
    plan.refusal = in.refusal;
    if (plan.refusal == ConvertRefusal::None) {
        plan.shaped = ShapeSamples(in, options);
        plan.refusal = plan.shaped.refusal;
    }
    if (plan.refusal == ConvertRefusal::None) {
        plan.kind = SoundPlanKind::Convert;
        plan.wav = WaveBytes(plan.shaped.samples, in.channels, in.rate);
        plan.shaped.samples = {};
    }
    SayAtVolume(plan);
    return plan;
}

SoundPlan PlanSound(const CheckedSound& check, const SoundOptions& options)
{
    if (!check->audible || OptionsChangeIt(*check, options))
        return PlanConversion(check, options);
    SoundPlan plan;
    plan.check = check;
    plan.options = options;
    plan.kind = SoundPlanKind::Copy;
    SayAtVolume(plan);
    return plan;
}

SoundPlan PlanSoundInPlace(const CheckedSound& check, double volumePercent)
{
    SoundOptions options;
    options.volumePercent = volumePercent;
    options.keepStart = true;
    if (check->audible)
        return PlanSound(check, options);
    SoundPlan plan;
    plan.check = check;
    plan.options = options;
    SayAtVolume(plan);
    return plan;
}
