// make-sound's conversion: turns a WAV file into one the gauge plays: 16-bit plain PCM at
// the same rate, mono or stereo, at most 0.7 s long with a short fade where
// it is cut. The chunks are found by the module's own wave reader, so that
// the program reads the same samples the gauge would; the samples are
// decoded here. OUT is written whole or not at all, and never over IN.
#include "setup/work/file_refusal.h"
#include "setup/work/file_replace.h"
#include "setup/work/sounds/sound_check.h"
#include "setup/work/sounds/sound_convert.h"
#include "setup/work/sounds/sound_format.h"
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

// The frames that go out, interleaved, as fractions of full scale: the
// volume is applied to these before they are rounded to 16 bits, so that a
// float sound above full scale can still be brought below it.
std::vector<double> Convert(const std::vector<BYTE>& data, const WAVEFORMATEX* f, WORD outChannels)
{
    const SampleLayout s = SoundSampleLayout(f);
    const size_t frames = data.size() / f->nBlockAlign, width = s.bits / 8;
    std::vector<double> out(frames * outChannels);
    std::vector<double> left, right;
    if (s.channels > 2)
        MixWeights(s, left, right);
    for (size_t i = 0; i < frames; ++i) {
        const BYTE* frame = &data[i * f->nBlockAlign];
        if (s.channels <= 2) {
            for (WORD c = 0; c < s.channels; ++c)
                out[i * outChannels + c] = Sample(frame + c * width, s);
            continue;
        }
        double l = 0, r = 0;
        for (WORD c = 0; c < s.channels; ++c) {
            const double x = Sample(frame + c * width, s);
            l += left[c] * x;
            r += right[c] * x;
        }
        out[i * 2] = l;
        out[i * 2 + 1] = r;
    }
    return out;
}

// The same from a codec's 16-bit PCM.
std::vector<double> FromPcm16(const std::vector<BYTE>& pcm)
{
    std::vector<double> out(pcm.size() / 2);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = int16_t(pcm[2 * i] | pcm[2 * i + 1] << 8) / 32768.0;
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
    case FileRefusal::AdminOnly: return FileProblemWords(problem) + "; nothing written";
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

// The data bytes the file holds from where w stands, at most what its data
// chunk announces; c learns both.
void HeldBytes(WaveFile& w, SoundConversion& c)
{
    const DWORD offset = w.dataChunk.dwDataOffset;
    c.announcedBytes = w.dataChunk.cksize;
    const LONG here = mmioSeek(w.file, 0, SEEK_CUR);
    const LONG end = mmioSeek(w.file, 0, SEEK_END);
    mmioSeek(w.file, here, SEEK_SET);
    c.heldBytes = end > LONG(offset) ? DWORD(end) - offset : 0;
    if (c.heldBytes > c.announcedBytes)
        c.heldBytes = c.announcedBytes;
}

// Reads the first bytes of the data chunk w stands at into data: at most
// `most`, in whole blocks. Why they cannot be used, or None.
ConvertRefusal ReadData(WaveFile& w, DWORD most, std::vector<BYTE>& data)
{
    data.resize(most);
    DWORD got = 0;
    if (most == 0)
        return ConvertRefusal::NoSamples;
    if (ReadWaveData(w.file, most, data.data(), &w.dataChunk, &got) != 0 || got != most)
        return ConvertRefusal::SamplesUnreadable;
    return ConvertRefusal::None;
}

// Reads the samples make-sound decodes itself: up to SOUND_CODEC_SECONDS
// of them, enough for 0.7 s after a long silence is cut.
ConvertRefusal ReadPcm(WaveFile& w, std::vector<BYTE>& data, SoundConversion& c)
{
    const WAVEFORMATEX* f = w.format;
    HeldBytes(w, c);
    DWORD frames = c.heldBytes / f->nBlockAlign;
    c.inFrames = frames;
    const DWORD most = f->nSamplesPerSec * SOUND_CODEC_SECONDS;
    if (frames > most)
        frames = most;
    return ReadData(w, frames * f->nBlockAlign, data);
}

// The refusal a codec's answer comes to; None when something decoded.
ConvertRefusal CodecRefusal(CodecResult result)
{
    switch (result) {
    case CodecResult::Decoded:
    case CodecResult::DecodedPart: return ConvertRefusal::None;
    case CodecResult::NoCodec: return ConvertRefusal::NoCodec;
    case CodecResult::FormatRefused: return ConvertRefusal::CodecRefused;
    case CodecResult::Damaged: break;
    }
    return ConvertRefusal::Damaged;
}

// Decodes the source bytes through the PC's codec into x; c learns what
// the codec said, and the frames it gave. fullSource: the bytes given are
// all the file holds.
ConvertRefusal Decode(const void* record, DWORD recordBytes, const std::vector<BYTE>& source, bool fullSource,
                      SoundConversion& c, std::vector<double>& x)
{
    c.decoded = SoundCodecDecode(record, recordBytes, source.data(), DWORD(source.size()));
    const ConvertRefusal refusal = CodecRefusal(c.decoded.result);
    if (refusal != ConvertRefusal::None)
        return refusal;
    const WAVEFORMATEX& p = c.decoded.pcmFormat;
    if (p.nSamplesPerSec < CUE_MIN_RATE || p.nSamplesPerSec > CUE_MAX_RATE)
        return ConvertRefusal::RateOutOfRange;
    c.channels = p.nChannels;
    c.rate = p.nSamplesPerSec;
    c.inFrames = DWORD(c.decoded.pcm.size() / p.nBlockAlign);
    const bool toBound = c.inFrames >= c.rate * SOUND_CODEC_SECONDS;
    // A codec may also pass over damaged blocks without a word, giving far
    // less than the data's own byte rate says it holds: a tenth of a second
    // short, that is damage too.
    const auto* f = static_cast<const WAVEFORMATEX*>(record);
    // (Not for a variable bit rate: its first frame's rate says nothing of the rest.)
    const bool variable = c.source == SoundSource::Mp3 && c.mp3.variableRate;
    const double heldSeconds = f->nAvgBytesPerSec && !variable ? double(source.size()) / f->nAvgBytesPerSec : 0;
    c.decodedPart = !toBound && (c.decoded.result == CodecResult::DecodedPart ||
                                 double(c.inFrames) / c.rate + 0.1 < heldSeconds);
    // The codec stops at SOUND_CODEC_SECONDS: whatever lies past it is there
    // but not counted.
    c.inFramesKnown = c.decodedPart || (fullSource && !toBound);
    x = FromPcm16(c.decoded.pcm);
    c.decoded.pcm.clear();
    c.decoded.pcm.shrink_to_fit();
    return ConvertRefusal::None;
}

// The largest percent, at most `asked`, at which no sample of x (fractions
// of full scale, not yet rounded) clips once rounded to 16 bits.
SoundVolume PickVolume(double asked, const double* x, size_t count)
{
    double highest = 0, lowest = 0;
    for (size_t i = 0; i < count; ++i) {
        highest = x[i] > highest ? x[i] : highest;
        lowest = x[i] < lowest ? x[i] : lowest;
    }
    return SoundPickVolume(asked, highest * 32768, lowest * 32768);
}

// From the decoded sound x (c.channels, c.rate) to what goes out: the
// silence before the start cut (unless kept), 0.7 s from there on, the
// volume, a fade where the sound goes on.
ConvertRefusal Shape(const std::vector<double>& x, SoundConversion& c, std::vector<int16_t>& samples)
{
    const WORD channels = c.channels;
    const size_t frames = x.size() / channels, portion = CuePortion(c.rate);
    // Nothing to make from silence: within 0.7 s when the start is kept,
    // else within all that was read.
    const size_t looked = c.options.keepStart && frames > portion ? portion : frames;
    bool silent = true;
    for (size_t i = 0; i < looked * channels && silent; ++i)
        silent = x[i] == 0;
    if (silent)
        return ConvertRefusal::AllSilence;

    // The start is found on the sound at the volume asked, as the gauge
    // would play it; the cut is SoundCutLeadingSilence's.
    const double asked = c.options.volumePercent / 100;
    samples.resize(x.size());
    for (size_t i = 0; i < x.size(); ++i)
        samples[i] = ToPcm16(x[i] * asked);
    c.start = SoundFindStart(samples, channels, c.rate);
    const size_t cut = c.options.keepStart ? 0 : SoundCutLeadingSilence(samples, channels, c.rate);
    c.startCutFrames = DWORD(cut);
    const size_t out = frames - cut < portion ? frames - cut : portion;
    samples.resize(out * channels);
    c.outFrames = DWORD(out);

    // Only what goes out decides the limit.
    const double* kept = x.data() + cut * channels;
    c.volume = PickVolume(c.options.volumePercent, kept, out * channels);
    if (c.volume.fate == SoundVolumeFate::Limited)
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = ToPcm16(kept[i] * c.volume.percent / 100);
    // A fade where the sound goes on, and where damage ends it.
    if (c.Cut() || c.decodedPart)
        FadeOut(samples, channels, c.rate);
    c.level = SoundMeasureLevel(samples, channels);
    return ConvertRefusal::None;
}

// The compressed format IN holds, in the user's words.
std::string SoundCompressedName(const SoundConversion& c)
{
    return c.source == SoundSource::Mp3 ? std::string("MP3") : SoundFormatName(c.Format());
}

}  // namespace

namespace {

// An .mp3 file, or a file of another kind the wave reader refused.
void ConvertOtherKind(const std::string& in, SoundConversion& c, std::vector<double>& x)
{
    Mp3File m = Mp3ReadFile(in.c_str());
    c.kind = m.kind;
    if (m.kind != SoundFileKind::Mp3) {
        if (m.kind != SoundFileKind::Unknown && m.kind != SoundFileKind::Wave)
            c.refusal = ConvertRefusal::OtherKind;
        return;
    }
    c.source = SoundSource::Mp3;
    if (m.problem != Mp3Problem::None) {
        c.refusal = m.problem == Mp3Problem::TagPastEnd ? ConvertRefusal::Mp3TagPastEnd : ConvertRefusal::Mp3NoFrame;
        return;
    }
    const auto* record = reinterpret_cast<const BYTE*>(&m.format);
    c.format.assign(record, record + sizeof m.format);
    c.announcedBytes = c.heldBytes = DWORD(m.audio.size());
    std::vector<BYTE> audio;
    audio.swap(m.audio);
    c.mp3 = m;
    c.refusal = Decode(&m.format, sizeof m.format, audio, audio.size() < MP3_READ_BYTES, c, x);
}

}  // namespace

SoundConversion ConvertSound(const std::string& in, const SoundOptions& options)
{
    SoundConversion c;
    c.options = options;
    std::vector<double> x;
    WaveFile w = {};
    const DWORD opened = OpenWaveFile(in.c_str(), &w.file, &w.format, &w.riffChunk);
    if (opened != 0) {
        c.refusal = ConvertRefusal::Unread;
        c.unread = SoundOpenRefusal(in, opened);
        if (c.unread.reason == SoundReason::NotRiffWave)
            ConvertOtherKind(in, c, x);
    } else {
        const WAVEFORMATEX* f = w.format;
        const auto* record = reinterpret_cast<const BYTE*>(f);
        c.format.assign(record, record + sizeof(WAVEFORMATEX) + f->cbSize);
        std::vector<BYTE> data;
        const bool compressed = SoundCompressed(f);
        c.source = compressed ? SoundSource::Codec : SoundSource::Pcm;
        c.refusal = compressed ? ConvertRefusal::None : FormatRefusal(f);
        if (c.refusal == ConvertRefusal::None && SeekWaveData(&w.file, &w.dataChunk, &w.riffChunk) != 0)
            c.refusal = ConvertRefusal::NoDataChunk;
        if (c.refusal == ConvertRefusal::None && compressed) {
            HeldBytes(w, c);
            const DWORD most = SoundCodecSourceBytes(f);
            c.refusal = ReadData(w, c.heldBytes < most ? c.heldBytes : most, data);
            if (c.refusal == ConvertRefusal::None)
                c.refusal = Decode(c.format.data(), DWORD(c.format.size()), data, c.heldBytes <= most, c, x);
        } else if (c.refusal == ConvertRefusal::None) {
            c.refusal = ReadPcm(w, data, c);
            if (c.refusal == ConvertRefusal::None) {
                c.channels = f->nChannels > 2 ? 2 : f->nChannels;
                c.rate = f->nSamplesPerSec;
                x = Convert(data, f, c.channels);
            }
        }
        CloseWaveFile(&w.file, &w.format);
    }
    if (c.refusal != ConvertRefusal::None)
        return c;

    std::vector<int16_t> samples;
    c.refusal = Shape(x, c, samples);
    if (c.refusal == ConvertRefusal::None)
        c.wav = WaveBytes(samples, c.channels, c.rate);
    return c;
}

namespace {

// "60 %", "123.4 %".
std::string Percent(double percent)
{
    char text[32];
    snprintf(text, sizeof text, "%g %%", std::floor(percent * 10) / 10);
    return text;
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
                 " with a " + std::to_string(FADE_MS) + " ms fade";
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
