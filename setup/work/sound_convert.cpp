// make-sound's conversion: turns a WAV file into one the gauge plays: 16-bit plain PCM at
// the same rate, mono or stereo, at most 0.7 s long with a short fade where
// it is cut. The chunks are found by the module's own wave reader, so that
// the program reads the same samples the gauge would; the samples are
// decoded here. OUT is written whole or not at all, and never over IN.
#include "setup/work/file_replace.h"
#include "setup/work/sound_check.h"
#include "setup/work/sound_convert.h"
#include "setup/work/sound_format.h"
#include "setup/work/work.h"
#include "sound/cue_rules.h"
#include "sound/wave_file.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr DWORD FADE_MS = 5;
// A centre speaker feeds both sides at 1/sqrt(2), as it sounds as loud.
constexpr double CENTRE_WEIGHT = 0.70710678118654752;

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

// Which side each speaker of the extensible form's channel mask feeds, bit
// by bit: left, right, centre (both) or the low-frequency channel (neither).
enum Side { LEFT, RIGHT, CENTRE, NONE };
constexpr Side SPEAKER_SIDES[18] = {LEFT,  RIGHT,  CENTRE, NONE,   LEFT, RIGHT,  LEFT,   RIGHT, CENTRE,
                                    LEFT,  RIGHT,  CENTRE, LEFT,   CENTRE, RIGHT, LEFT,  CENTRE, RIGHT};

// The speakers of a file that names none: the usual layouts by channel count.
DWORD DefaultMask(WORD channels)
{
    switch (channels) {
    case 3: return 0x7;    // front left, right, centre
    case 4: return 0x33;   // front and back, left and right
    case 5: return 0x37;   // 4 + centre
    case 6: return 0x3F;   // 5.1
    case 7: return 0x13F;  // 5.1 + back centre
    case 8: return 0x63F;  // 7.1
    default: return channels >= 32 ? 0xFFFFFFFF : (DWORD(1) << channels) - 1;
    }
}

int Bits(DWORD mask)
{
    int n = 0;
    for (; mask; mask &= mask - 1)
        ++n;
    return n;
}

// Per channel, its weight in the left and the right output channel. Each
// side's weights add up to 1, so the mix never clips.
void MixWeights(const SampleLayout& s, std::vector<double>& left, std::vector<double>& right)
{
    left.assign(s.channels, 0);
    right.assign(s.channels, 0);
    const DWORD mask = Bits(s.channelMask) == s.channels ? s.channelMask : DefaultMask(s.channels);
    int bit = 0;
    for (WORD c = 0; c < s.channels; ++c) {
        while (bit < 32 && !(mask & (DWORD(1) << bit)))
            ++bit;
        const Side side = bit < 18 ? SPEAKER_SIDES[bit] : CENTRE;
        ++bit;
        left[c] = side == LEFT ? 1 : side == CENTRE ? CENTRE_WEIGHT : 0;
        right[c] = side == RIGHT ? 1 : side == CENTRE ? CENTRE_WEIGHT : 0;
    }
    for (std::vector<double>* w : {&left, &right}) {
        double sum = 0;
        for (double x : *w)
            sum += x;
        for (double& x : *w)
            x = sum > 0 ? x / sum : 1.0 / s.channels;
    }
}

// One sample as a fraction of full scale.
double Sample(const BYTE* p, const SampleLayout& s)
{
    if (s.tag == WAVE_FORMAT_IEEE_FLOAT) {
        if (s.bits == 32) {
            float f;
            memcpy(&f, p, 4);
            return f;
        }
        double d;
        memcpy(&d, p, 8);
        return d;
    }
    switch (s.bits) {
    case 8: return (int(p[0]) - 128) / 128.0;
    case 16: return int16_t(p[0] | p[1] << 8) / 32768.0;
    case 24: return (int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8) / 8388608.0;
    default: return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24) /
                    2147483648.0;
    }
}

int16_t ToPcm16(double x)
{
    if (!(x == x))  // NaN
        return 0;
    const double v = std::floor(x * 32768.0 + 0.5);
    return int16_t(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
}

// The frames that go out, interleaved.
std::vector<int16_t> Convert(const std::vector<BYTE>& data, const WAVEFORMATEX* f, WORD outChannels)
{
    const SampleLayout s = SoundSampleLayout(f);
    const size_t frames = data.size() / f->nBlockAlign, width = s.bits / 8;
    std::vector<int16_t> out(frames * outChannels);
    std::vector<double> left, right;
    if (s.channels > 2)
        MixWeights(s, left, right);
    for (size_t i = 0; i < frames; ++i) {
        const BYTE* frame = &data[i * f->nBlockAlign];
        if (s.channels <= 2) {
            for (WORD c = 0; c < s.channels; ++c)
                out[i * outChannels + c] = ToPcm16(Sample(frame + c * width, s));
            continue;
        }
        double l = 0, r = 0;
        for (WORD c = 0; c < s.channels; ++c) {
            const double x = Sample(frame + c * width, s);
            l += left[c] * x;
            r += right[c] * x;
        }
        out[i * 2] = ToPcm16(l);
        out[i * 2 + 1] = ToPcm16(r);
    }
    return out;
}

// A straight fade to nothing over the last frames, where the sound is cut.
void FadeOut(std::vector<int16_t>& samples, WORD channels, DWORD rate)
{
    const size_t frames = samples.size() / channels;
    size_t fade = rate * FADE_MS / 1000;
    fade = fade < 1 ? 1 : fade > frames ? frames : fade;
    for (size_t j = 0; j < fade; ++j) {
        const double gain = double(fade - 1 - j) / double(fade);
        for (WORD c = 0; c < channels; ++c) {
            int16_t& v = samples[(frames - fade + j) * channels + c];
            v = int16_t(std::lround(v * gain));
        }
    }
}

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
    default: break;
    }
    if (problem.step == FileStep::Scratch && problem.error == ERROR_ACCESS_DENIED)
        return "the folder cannot be written";
    return "cannot write it (disk full, or the file read-only or in use?)";
}

// Why a sound of format f cannot be made into one the gauge plays; None
// when it can.
ConvertRefusal FormatRefusal(const WAVEFORMATEX* f)
{
    const SampleLayout s = SoundSampleLayout(f);
    const bool knownBits = s.tag == WAVE_FORMAT_PCM ? s.bits == 8 || s.bits == 16 || s.bits == 24 || s.bits == 32
                                                    : s.tag == WAVE_FORMAT_IEEE_FLOAT && (s.bits == 32 || s.bits == 64);
    if (!SoundConvertible(f))
        return knownBits ? ConvertRefusal::FormatDoesNotAddUp : ConvertRefusal::CannotConvert;
    if (f->nSamplesPerSec < CUE_MIN_RATE || f->nSamplesPerSec > CUE_MAX_RATE)
        return ConvertRefusal::RateOutOfRange;
    return ConvertRefusal::None;
}

// Reads the first 0.7 s of the data chunk w stands at into data; c learns
// what the file holds. Why they cannot be used, or None.
ConvertRefusal ReadSamples(WaveFile& w, std::vector<BYTE>& data, SoundConversion& c)
{
    const WAVEFORMATEX* f = w.format;
    const DWORD offset = w.dataChunk.dwDataOffset;
    c.announcedBytes = w.dataChunk.cksize;
    const LONG here = mmioSeek(w.file, 0, SEEK_CUR);
    const LONG end = mmioSeek(w.file, 0, SEEK_END);
    mmioSeek(w.file, here, SEEK_SET);
    c.heldBytes = end > LONG(offset) ? DWORD(end) - offset : 0;
    if (c.heldBytes > c.announcedBytes)
        c.heldBytes = c.announcedBytes;
    const DWORD keepFrames = CuePortion(f->nSamplesPerSec);
    DWORD frames = c.heldBytes / f->nBlockAlign;
    c.inFrames = frames;
    if (frames > keepFrames)
        frames = keepFrames;
    data.resize(size_t(frames) * f->nBlockAlign);
    DWORD got = 0;
    if (frames == 0)
        return ConvertRefusal::NoSamples;
    if (ReadWaveData(w.file, DWORD(data.size()), data.data(), &w.dataChunk, &got) != 0 || got != data.size())
        return ConvertRefusal::SamplesUnreadable;
    if (SoundAllSilence(data, f))
        return ConvertRefusal::AllSilence;
    return ConvertRefusal::None;
}

// The compressed format IN holds, in the user's words.
std::string SoundCompressedName(const SoundConversion& c)
{
    return c.source == SoundSource::Mp3 ? std::string("MP3") : SoundFormatName(c.Format());
}

}  // namespace

SoundConversion ConvertSound(const std::string& in, const SoundOptions& options)
{
    SoundConversion c;
    c.options = options;
    WaveFile w = {};
    const DWORD opened = OpenWaveFile(in.c_str(), &w.file, &w.format, &w.riffChunk);
    if (opened != 0) {
        c.refusal = ConvertRefusal::Unread;
        c.unread = SoundOpenRefusal(in, opened);
        return c;
    }
    const WAVEFORMATEX* f = w.format;
    const auto* record = reinterpret_cast<const BYTE*>(f);
    c.format.assign(record, record + sizeof(WAVEFORMATEX) + f->cbSize);
    std::vector<BYTE> data;
    c.refusal = FormatRefusal(f);
    if (c.refusal == ConvertRefusal::None && SeekWaveData(&w.file, &w.dataChunk, &w.riffChunk) != 0)
        c.refusal = ConvertRefusal::NoDataChunk;
    if (c.refusal == ConvertRefusal::None)
        c.refusal = ReadSamples(w, data, c);
    CloseWaveFile(&w.file, &w.format);
    if (c.refusal != ConvertRefusal::None)
        return c;

    const WAVEFORMATEX& format = *c.Format();
    c.channels = format.nChannels > 2 ? 2 : format.nChannels;
    c.rate = format.nSamplesPerSec;
    std::vector<int16_t> samples = Convert(data, &format, c.channels);
    // Frames, not seconds: x87 arithmetic can make two equal quotients differ.
    c.outFrames = DWORD(samples.size() / c.channels);
    if (c.Cut())
        FadeOut(samples, c.channels, c.rate);
    c.wav = WaveBytes(samples, c.channels, c.rate);
    return c;
}

std::string ConversionWords(const SoundConversion& c)
{
    const double outSeconds = double(c.outFrames) / c.rate;
    std::string words = SoundSeconds(outSeconds) + " of " + SoundDescribePcm(16, c.channels, c.rate) + " from " +
                        std::to_string(c.Format()->nChannels) + "-channel " + SoundFormatName(c.Format());
    if (c.Cut())
        words += ", cut at " + SoundSeconds(outSeconds) + " of " + SoundSeconds(double(c.inFrames) / c.rate) +
                 " with a " + std::to_string(FADE_MS) + " ms fade";
    return words;
}

Finding ConvertRefusalFinding(const std::string& in, const SoundConversion& c)
{
    const WAVEFORMATEX* f = c.Format();
    Finding finding = {FindingKind::Problem, in, 0, "", Advice::None};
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
        finding.advice = Advice::ExportPcmToConvert;
        break;
    case ConvertRefusal::RateOutOfRange:
        finding.text = SoundRateWords(f->nSamplesPerSec);
        finding.advice = Advice::Resample;
        break;
    case ConvertRefusal::NoCodec:
        finding.text = SoundFormatName(f) + ": this PC has no codec to decode it";
        finding.advice = Advice::ExportPcmToConvert;
        break;
    case ConvertRefusal::CodecRefused:
        finding.text = "the PC's codec refuses its " + SoundFormatName(f) + " format record (damaged, or a " +
                       "rate or channel count the codec does not take)";
        finding.advice = Advice::ExportPcmToConvert;
        break;
    case ConvertRefusal::Damaged:
        finding.text = "damaged: nothing of its " + SoundCompressedName(c) + " data decodes";
        break;
    case ConvertRefusal::OtherKind:
        finding.text = "cannot convert " + SoundKindName(c.kind) + "; make-sound takes WAV and MP3 files";
        finding.advice = Advice::ExportPcmToConvert;
        break;
    case ConvertRefusal::Mp3NoFrame: finding.text = "an MP3 file without MPEG Layer III audio: nothing to decode"; break;
    case ConvertRefusal::Mp3TagPastEnd:
        finding.text = "an MP3 file whose ID3 tag runs past its end: no audio in it";
        break;
    case ConvertRefusal::NoDataChunk: finding.text = "no data chunk"; break;
    case ConvertRefusal::NoSamples: finding.text = "no samples in its data chunk"; break;
    case ConvertRefusal::SamplesUnreadable: finding.text = "its samples cannot be read"; break;
    case ConvertRefusal::AllSilence: finding.text = "every sample of its first 0.7 s is silence: nothing to make"; break;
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
        said.Problem(out, NotWrittenWords(problem));
        return 1;
    }
    said.Done(out, ConversionWords(made));
    return 0;
}
