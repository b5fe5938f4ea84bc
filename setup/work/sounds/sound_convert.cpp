// make-sound's conversion: turns a sound file into one the gauge plays:
// 16-bit plain PCM at the same rate, mono or stereo, at most 0.7 s long with
// a short fade where it is cut, from the samples its check read
// (sound_samples.cpp shapes them). OUT is written whole or not at all, and
// never over IN.
#include "setup/words/sound_words.h"
#include "setup/words/message_text.h"
#include "setup/work/file_refusal.h"
#include "setup/work/file_replace.h"
#include "setup/work/sounds/sound_check.h"
#include "setup/work/sounds/sound_convert.h"
#include "setup/work/sounds/sound_format.h"
#include "setup/work/work.h"
#include "setup/words/numbers.h"
#include "sound/cue_rules.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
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

}  // namespace

SoundConversion ConvertCheckedSound(const SoundCheck& check, const SoundOptions& options)
{
    const SoundSamples& in = check.samples;
    SoundConversion c;
    c.options = options;
    static_cast<SoundRead&>(c) = in;
    if (in.refusal == ConvertRefusal::Unread)
        c.unread = check;
    if (c.refusal != ConvertRefusal::None)
        return c;
    const ShapedSound out = ShapeSamples(in, options);
    c.refusal = out.refusal;
    c.start = out.start;
    c.startCutFrames = out.startCutFrames;
    c.outFrames = out.outFrames;
    c.volume = out.volume;
    c.level = out.level;
    if (c.Made())
        c.wav = WaveBytes(out.samples, c.channels, c.rate);
    return c;
}

SoundConversion ConvertSound(const std::string& in, const SoundOptions& options)
{
    return ConvertCheckedSound(CheckSound(in), options);
}

int MakeSound(const std::string& in, const std::string& out, Findings& said, const SoundOptions& options)
{
    if (SameFile(in, out)) {
        said.Problem(out, FormatMessageText(MessageId::OutIsIn));
        return 1;
    }
    const SoundConversion made = ConvertSound(in, options);
    SayConversion(in, made, said);
    if (!made.Made())
        return 1;
    FileProblem problem;
    if (!WriteWholeFile(out, made.wav, &problem)) {
        said.Add(FindingKind::Problem, out, 0, NotWrittenWords(problem), RefusalAdvice(problem));
        return 1;
    }
    said.Done(out, ConversionWords(made));
    return 0;
}
