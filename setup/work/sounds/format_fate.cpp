// One judgement of a format record: what the cue does with it, what
// Windows' DirectSound refuses of the cue's request, and who reads its
// samples for a conversion.
#include "setup/work/sounds/format_fate.h"

#include "setup/work/sounds/wave_record.h"

#include <cstring>

namespace {

BufferRefusal WindowsRefusal(const WaveRecord& f, uint32_t bufferBytes)
{
    const uint32_t align = uint32_t(f.nChannels) * f.wBitsPerSample / 8;
    if (f.nChannels == 0 || f.wBitsPerSample == 0)
        return BufferRefusal::ChannelsOrBits;
    if (f.nBlockAlign != align)
        return BufferRefusal::BlockAlign;
    if (f.nAvgBytesPerSec != f.nSamplesPerSec * align)
        return BufferRefusal::ByteRate;
    if (!DirectSoundBufferSizeTaken(bufferBytes))
        return BufferRefusal::BufferSize;
    if (f.wBitsPerSample != 8 && f.wBitsPerSample != 16)
        return BufferRefusal::SampleSize;
    // Above two channels Windows wants the extensible form; Wine 8 mixes
    // plain PCM of any channel count, Wine 10 refuses it as Windows does.
    if (f.nChannels > 2)
        return BufferRefusal::Channels;
    return BufferRefusal::None;
}

// Whether make-sound knows the samples' kind and width.
bool KnownSamples(const SampleLayout& s)
{
    if (s.tag == WAVE_TAG_PCM)
        return s.bits == 8 || s.bits == 16 || s.bits == 24 || s.bits == 32;
    return s.tag == WAVE_TAG_IEEE_FLOAT && (s.bits == 32 || s.bits == 64);
}

}  // namespace

FormatFate JudgeFormat(const void* format)
{
    WaveRecord f;
    std::memcpy(&f, format, sizeof f);
    FormatFate fate = {};
    fate.layout = SoundSampleLayout(format);
    const SampleLayout& s = fate.layout;

    fate.cue = CueCheckFormat(f.wFormatTag, f.nSamplesPerSec, f.wBitsPerSample);
    if (fate.cue == CUE_FILE_PLAYS) {
        fate.bufferBytes = CuePortion(f.nAvgBytesPerSec);
        fate.buffer = WindowsRefusal(f, fate.bufferBytes);
    }

    // Neither PCM nor float, and not in the extensible form: for the codecs.
    if (s.tag != WAVE_TAG_PCM && s.tag != WAVE_TAG_IEEE_FLOAT && !s.extensible) {
        fate.reader = SampleReader::Codec;
        fate.convert = ConvertRefusal::None;
    } else if (!KnownSamples(s)) {
        fate.reader = SampleReader::Nobody;
        fate.convert = ConvertRefusal::CannotConvert;
    } else {
        // Whole samples in each block, and a rate the cue plays.
        fate.reader = SampleReader::MakeSound;
        if (s.channels == 0 || f.nBlockAlign != s.channels * (s.bits / 8))
            fate.convert = ConvertRefusal::FormatDoesNotAddUp;
        else if (!CueRateTaken(f.nSamplesPerSec))
            fate.convert = ConvertRefusal::RateOutOfRange;
        else
            fate.convert = ConvertRefusal::None;
    }
    return fate;
}
