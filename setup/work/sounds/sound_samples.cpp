// The samples of a sound file, read and decoded once: PCM and float read
// here (more than two channels mixed down to stereo by their speakers), the
// rest through the PC's codecs; then shaped as a conversion sends them out.
// The chunks are found by the module's own wave reader, so that the samples
// are the ones the gauge would read.
#include "setup/work/sounds/sound_samples.h"

#include "setup/work/sounds/sound_format.h"
#include "sound/cue_rules.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A centre speaker feeds both sides at 1/sqrt(2), as it sounds as loud.
constexpr double CENTRE_WEIGHT = 0.70710678118654752;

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
    size_t fade = rate * SOUND_FADE_MS / 1000;
    fade = fade < 1 ? 1 : fade > frames ? frames : fade;
    for (size_t j = 0; j < fade; ++j) {
        const double gain = double(fade - 1 - j) / double(fade);
        for (WORD c = 0; c < channels; ++c) {
            int16_t& v = samples[(frames - fade + j) * channels + c];
            v = int16_t(std::lround(v * gain));
        }
    }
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
void HeldBytes(WaveFile& w, SoundSamples& c)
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
ConvertRefusal ReadPcm(WaveFile& w, std::vector<BYTE>& data, SoundSamples& c)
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
                      SoundSamples& c, std::vector<double>& x)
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
    // Damage is judged by the codec's decoding of the blocks (SoundCodecDecode),
    // not by a header's byte rate, which nothing checks.
    c.decodedPart = !toBound && c.decoded.result == CodecResult::DecodedPart;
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

// Whether the conversion cuts s's end: s goes on past what goes out.
bool CutAtEnd(const SoundSamples& s, const ShapedSound& out)
{
    return !s.inFramesKnown || s.inFrames > out.startCutFrames + out.outFrames;
}

}  // namespace

Advice SoundRefusalAdvice(ConvertRefusal refusal)
{
    switch (refusal) {
    case ConvertRefusal::CannotConvert:
    case ConvertRefusal::NoCodec:
    case ConvertRefusal::CodecRefused:
    case ConvertRefusal::OtherKind: return Advice::ExportPcmToConvert;
    case ConvertRefusal::RateOutOfRange: return Advice::Resample;
    default: return Advice::None;
    }
}

SoundSamples ReadWaveSamples(WaveFile& w)
{
    SoundSamples c;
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
            c.refusal = Decode(c.format.data(), DWORD(c.format.size()), data, c.heldBytes <= most, c, c.frames);
    } else if (c.refusal == ConvertRefusal::None) {
        c.refusal = ReadPcm(w, data, c);
        if (c.refusal == ConvertRefusal::None) {
            c.channels = f->nChannels > 2 ? 2 : f->nChannels;
            c.rate = f->nSamplesPerSec;
            c.frames = Convert(data, f, c.channels);
        }
    }
    return c;
}

SoundSamples DecodeMp3Samples(Mp3File m)
{
    SoundSamples c;
    c.kind = m.kind;
    std::vector<BYTE> audio;
    audio.swap(m.audio);
    c.mp3 = m;
    if (m.kind != SoundFileKind::Mp3) {
        if (m.kind != SoundFileKind::Unknown && m.kind != SoundFileKind::Wave)
            c.refusal = ConvertRefusal::OtherKind;
        return c;
    }
    c.source = SoundSource::Mp3;
    if (m.problem != Mp3Problem::None) {
        c.refusal = m.problem == Mp3Problem::TagPastEnd ? ConvertRefusal::Mp3TagPastEnd : ConvertRefusal::Mp3NoFrame;
        return c;
    }
    const auto* record = reinterpret_cast<const BYTE*>(&m.format);
    c.format.assign(record, record + sizeof m.format);
    c.announcedBytes = c.heldBytes = DWORD(audio.size());
    c.refusal = Decode(&m.format, sizeof m.format, audio, audio.size() < MP3_READ_BYTES, c, c.frames);
    return c;
}

ShapedSound ShapeSamples(const SoundSamples& c, const SoundOptions& options)
{
    ShapedSound shaped;
    const std::vector<double>& x = c.frames;
    const WORD channels = c.channels;
    const size_t frames = x.size() / channels, portion = CuePortion(c.rate);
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
    samples.resize(x.size());
    for (size_t i = 0; i < x.size(); ++i)
        samples[i] = ToPcm16(x[i] * asked);
    shaped.start = SoundFindStart(samples, channels, c.rate);
    const size_t cut = options.keepStart ? 0 : SoundCutLeadingSilence(samples, channels, c.rate);
    shaped.startCutFrames = DWORD(cut);
    const size_t out = frames - cut < portion ? frames - cut : portion;
    samples.resize(out * channels);
    shaped.outFrames = DWORD(out);

    // Only what goes out decides the limit.
    const double* kept = x.data() + cut * channels;
    shaped.volume = PickVolume(options.volumePercent, kept, out * channels);
    if (shaped.volume.fate == SoundVolumeFate::Limited)
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = ToPcm16(kept[i] * shaped.volume.percent / 100);
    // A fade where the sound goes on, and where damage ends it.
    if (CutAtEnd(c, shaped) || c.decodedPart)
        FadeOut(samples, channels, c.rate);
    shaped.level = SoundMeasureLevel(samples, channels);
    return shaped;
}
