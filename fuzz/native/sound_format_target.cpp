// The format record's readers on any record: the sample layout inside the
// extensible form, the judgement of what becomes of it, the format's name,
// and silence in the data that follows. What the judgement passes must be
// what its reader can take: a buffer Windows plays is 8- or 16-bit PCM of
// one or two channels whose numbers agree, samples make-sound reads have
// whole samples in each block at a rate the cue plays, and only a record
// that is neither PCM nor float nor extensible goes to the codecs.
#include "fuzz/native/record_input.h"
#include "setup/words/format_words.h"
#include "setup/work/sounds/format_fate.h"
#include "setup/work/sounds/sound_format.h"
#include "setup/work/sounds/wave_record.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> record, samples;
    if (!SplitInput(data, size, record, samples))
        return 0;
    WaveRecord f;
    std::memcpy(&f, record.data(), sizeof f);
    const FormatFate fate = JudgeFormat(record.data());
    const SampleLayout& s = fate.layout;
    if (fate.Plays() &&
        (f.wFormatTag != WAVE_TAG_PCM || (f.wBitsPerSample != 8 && f.wBitsPerSample != 16) || f.nChannels == 0 ||
         f.nChannels > 2 || f.nBlockAlign != f.nChannels * f.wBitsPerSample / 8 ||
         f.nAvgBytesPerSec != f.nSamplesPerSec * f.nBlockAlign || !DirectSoundBufferSizeTaken(fate.bufferBytes) ||
         !CueRateTaken(f.nSamplesPerSec)))
        std::abort();
    if (fate.reader == SampleReader::MakeSound && fate.convert == ConvertRefusal::None &&
        (s.channels == 0 || s.bits % 8 != 0 || f.nBlockAlign != s.channels * (s.bits / 8) ||
         !CueRateTaken(f.nSamplesPerSec)))
        std::abort();
    if (fate.reader == SampleReader::Codec &&
        (s.extensible || s.tag == WAVE_TAG_PCM || s.tag == WAVE_TAG_IEEE_FLOAT || fate.convert != ConvertRefusal::None))
        std::abort();
    if (fate.reader == SampleReader::Nobody && fate.convert == ConvertRefusal::None)
        std::abort();
    if (SoundFormatName(record.data()).empty())
        std::abort();
    if (samples.empty() && !SoundAllSilence(samples, record.data()))
        std::abort();
    SoundAllSilence(samples, record.data());
    return 0;
}
