// make-sound's conversion: turns a sound file into one the gauge plays:
// 16-bit plain PCM at the same rate, mono or stereo, at most 0.7 s long with
// a short fade where it is cut, from the samples its check read
// (sound_samples.cpp shapes them). OUT is written whole or not at all, and
// never over IN.
#include "setup/work/file_refusal.h"
#include "setup/work/file_replace.h"
#include "setup/work/sounds/sound_check.h"
#include "setup/work/sounds/sound_convert.h"
#include "setup/work/sounds/sound_format.h"
#include "setup/work/work.h"
#include "setup/work/numbers.h"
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

// Why OUT was not written, as make-sound says it.
std::string NotWrittenWords(const FileProblem& problem)
{
    switch (problem.refusal) {
    case FileRefusal::IsFolder: return "is a folder";
    case FileRefusal::ReadOnly: return "is read-only; nothing written";
    case FileRefusal::NoSuchFolder: return "no such folder";
    case FileRefusal::AdminOnly: return FileProblemWords(problem) + "; nothing written";
    default: break;
    }
    if (problem.step == FileStep::Scratch && problem.error == ERROR_ACCESS_DENIED)
        return "the folder cannot be written";
    return "cannot write it (disk full, or the file read-only or in use?)";
}

// The compressed format IN holds, in the user's words.
std::string SoundCompressedName(const SoundConversion& c)
{
    return c.source == SoundSource::Mp3 ? std::string("MP3") : SoundFormatName(c.Format());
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

namespace {

// "60 %", "123.4 %".
std::string Percent(double percent)
{
    return ShortNumberWords(std::floor(percent * 10) / 10) + " %";
}

// Where IN's samples came from: "1-channel 24-bit PCM (format tag 1)",
// "1-channel Microsoft ADPCM (format tag 2) through this PC's codec (...)",
// "an MP3 file (MPEG-1 Layer III, ...) through this PC's codec (...)".
std::string SourceWords(const SoundConversion& c)
{
    const std::string codec = " through this PC's codec (" + c.decoded.codecName + ")";
    switch (c.source) {
    case SoundSource::Pcm: break;
    case SoundSource::Codec:
        return std::to_string(c.Format()->nChannels) + "-channel " + SoundFormatName(c.Format()) + codec;
    case SoundSource::Mp3: return "an MP3 file (" + SoundMp3Words(c.mp3) + ")" + codec;
    }
    return std::to_string(c.Format()->nChannels) + "-channel " + SoundFormatName(c.Format());
}

}  // namespace

std::string ConversionWords(const SoundConversion& c)
{
    const double outSeconds = double(c.outFrames) / c.rate;
    std::string words = SoundSeconds(outSeconds) + " of " + SoundDescribePcm(16, c.channels, c.rate) + " from " +
                        SourceWords(c);
    if (c.DecodedPart())
        words += ", the " + SoundSeconds(double(c.inFrames) / c.rate) + " before its damaged data";
    if (c.startCutFrames > 0)
        words += ", " + SoundSpan(c.startCutFrames, c.rate) + " of silence at the start cut";
    if (c.Cut()) {
        // Where IN is cut, in IN's own time.
        const std::string at = SoundSeconds(double(c.startCutFrames + c.outFrames) / c.rate);
        words += ", cut at " + at + (c.inFramesKnown ? " of " + SoundSeconds(double(c.inFrames) / c.rate) : "") +
                 " with a " + std::to_string(SOUND_FADE_MS) + " ms fade";
    }
    if (c.volume.fate == SoundVolumeFate::Scaled)
        words += ", at " + Percent(c.volume.percent) + " volume";
    else if (c.volume.fate == SoundVolumeFate::Limited)
        words += ", at " + Percent(c.volume.percent) + " volume, the loudest that does not clip (" +
                 Percent(c.options.volumePercent) + " would)";
    return words;
}

Finding ConvertRefusalFinding(const std::string& in, const SoundConversion& c)
{
    const WAVEFORMATEX* f = c.Format();
    Finding finding = {FindingKind::Problem, in, 0, "", SoundRefusalAdvice(c.refusal)};
    switch (c.refusal) {
    case ConvertRefusal::None: break;
    case ConvertRefusal::Unread: finding.text = SoundUnreadWords(c.unread); break;
    case ConvertRefusal::FormatDoesNotAddUp:
        finding.text = "its format does not add up: block align " + std::to_string(f->nBlockAlign) + " for " +
                       std::to_string(f->nChannels) + " channels of " +
                       std::to_string(SoundSampleLayout(f).bits) + " bits";
        break;
    case ConvertRefusal::CannotConvert:
        finding.text = "cannot convert " + SoundFormatName(f);
        break;
    case ConvertRefusal::RateOutOfRange:
        finding.text = SoundRateWords(f->nSamplesPerSec);
        break;
    case ConvertRefusal::NoCodec:
        finding.text = SoundFormatName(f) + ": this PC has no codec to decode it";
        break;
    case ConvertRefusal::CodecRefused:
        finding.text = "the PC's codec refuses its " + SoundFormatName(f) + " format record (damaged, or a " +
                       "rate or channel count the codec does not take)";
        break;
    case ConvertRefusal::Damaged:
        finding.text = "damaged: nothing of its " + SoundCompressedName(c) + " data decodes";
        break;
    case ConvertRefusal::OtherKind:
        finding.text = "cannot convert " + SoundKindName(c.kind) + "; make-sound takes WAV and MP3 files";
        break;
    case ConvertRefusal::Mp3NoFrame: finding.text = "an MP3 file without MPEG Layer III audio: nothing to decode"; break;
    case ConvertRefusal::Mp3TagPastEnd:
        finding.text = "an MP3 file whose ID3 tag runs past its end: no audio in it";
        break;
    case ConvertRefusal::VolumeRefused: finding.text = SoundVolumeRefusalWords(c.options.volumePercent); break;
    case ConvertRefusal::NoDataChunk: finding.text = "no data chunk"; break;
    case ConvertRefusal::NoSamples: finding.text = "no samples in its data chunk"; break;
    case ConvertRefusal::SamplesUnreadable: finding.text = "its samples cannot be read"; break;
    case ConvertRefusal::AllSilence: {
        // The start kept, or a short file: the 0.7 s the gauge plays. Else
        // all that was read, since silence before the sound is cut.
        const DWORD read = c.inFrames < c.rate * SOUND_CODEC_SECONDS ? c.inFrames : c.rate * SOUND_CODEC_SECONDS;
        if (c.options.keepStart || read <= CuePortion(c.rate))
            finding.text = "every sample of its first 0.7 s is silence: nothing to make";
        else
            finding.text = "every sample of its first " + SoundSeconds(double(read) / c.rate) +
                           " is silence: nothing to make";
        break;
    }
    }
    return finding;
}

void SayConversion(const std::string& in, const SoundConversion& c, Findings& said)
{
    if (c.heldBytes < c.announcedBytes)
        said.Warning(in, "warning: the data chunk announces " + std::to_string(c.announcedBytes) +
                             " bytes, the file holds " + std::to_string(c.heldBytes));
    if (!c.Made())
        said.list.push_back(ConvertRefusalFinding(in, c));
}

int MakeSound(const std::string& in, const std::string& out, Findings& said, const SoundOptions& options)
{
    if (SameFile(in, out)) {
        said.Problem(out, "is IN itself; make-sound never writes over IN, name another OUT");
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
