// The codec layer on files made by sox and ffmpeg: each compressed WAV and
// .mp3 decoded through Windows' codecs and judged against sox's or ffmpeg's
// own decoding of the same file (aligned by cross-correlation, then the
// signal-to-noise ratio of the difference); files of other kinds told by
// their magic; damaged files, which must end in a said result, keeping what
// decoded before the damage.
#include <gtest/gtest.h>

#include <windows.h>
#include <mmsystem.h>
#include <mmreg.h>
#include <msacm.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "process_end/process_end.h"
#include "setup/work/sounds/mp3_file.h"
#include "setup/work/sounds/sound_codec.h"
#include "sound/wave_file.h"
#include "testrig/codec_corpus.h"
#include "testrig/file_bytes.h"
#include "testrig/signal_match.h"

namespace {

// A WAV file as the caller gets it from the module's wave reader: the whole
// format record, and the first bytes of the data chunk.
struct Wave {
    bool read = false;
    Bytes format, data;
};

Wave ReadWave(const std::string& path)
{
    Wave w;
    WaveFile f = {};
    if (OpenWaveFile(path.c_str(), &f.file, &f.format, &f.riffChunk) != 0)
        return w;
    const auto* record = reinterpret_cast<const BYTE*>(f.format);
    w.format.assign(record, record + sizeof(WAVEFORMATEX) + f.format->cbSize);
    DWORD got = 0;
    if (SeekWaveData(&f.file, &f.dataChunk, &f.riffChunk) == 0) {
        const DWORD most = SoundCodecSourceBytes(f.format);
        w.data.resize(f.dataChunk.cksize < most ? f.dataChunk.cksize : most);
        w.read = w.data.empty() || ReadWaveData(f.file, DWORD(w.data.size()), w.data.data(), &f.dataChunk, &got) == 0;
        w.data.resize(got);
    }
    CloseWaveFile(&f.file, &f.format);
    return w;
}

WAVEFORMATEX& Head(Bytes& format)
{
    return *reinterpret_cast<WAVEFORMATEX*>(format.data());
}

DecodedSound Decode(const Bytes& format, const Bytes& data, size_t dataBytes)
{
    return SoundCodecDecode(format.data(), DWORD(format.size()), data.data(), DWORD(dataBytes));
}

std::vector<int16_t> Samples(const Bytes& pcm)
{
    std::vector<int16_t> s(pcm.size() / 2);
    memcpy(s.data(), pcm.data(), s.size() * 2);
    return s;
}

const char* ResultName(CodecResult r)
{
    switch (r) {
    case CodecResult::Decoded: return "Decoded";
    case CodecResult::DecodedPart: return "DecodedPart";
    case CodecResult::NoCodec: return "NoCodec";
    case CodecResult::FormatRefused: return "FormatRefused";
    case CodecResult::Damaged: return "Damaged";
    }
    return "?";
}

// What every result promises, whatever came in: samples exactly when
// something decoded, whole 16-bit frames, never more than the bound.
void ExpectConsistent(const DecodedSound& d, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(SoundCodecHandlesOpen(), 0);
    const bool decoded = d.result == CodecResult::Decoded || d.result == CodecResult::DecodedPart;
    EXPECT_EQ(!d.pcm.empty(), decoded) << ResultName(d.result);
    EXPECT_LE(d.sourceBytesUsed, d.sourceBytes);
    if (!decoded) {
        EXPECT_EQ(d.pcmFormat.wFormatTag, 0);
        return;
    }
    const WAVEFORMATEX& p = d.pcmFormat;
    EXPECT_EQ(p.wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(p.wBitsPerSample, 16);
    ASSERT_TRUE(p.nChannels == 1 || p.nChannels == 2) << p.nChannels;
    EXPECT_EQ(p.nBlockAlign, p.nChannels * 2);
    EXPECT_EQ(d.pcm.size() % p.nBlockAlign, 0u);
    EXPECT_LE(d.pcm.size(), size_t(SOUND_CODEC_SECONDS) * p.nSamplesPerSec * p.nBlockAlign);
}

// How far ours may differ from the reference, per codec: the decoders'
// start-up delay (lag), the samples at the end beyond the reference (a last
// block's or frame's padding, which the encoders' decoders cut), and the
// least signal-to-noise ratio. The same algorithm on both sides (ADPCM,
// G.711, libgsm's GSM) is expected exact; MP3 decoders differ in rounding.
struct Bounds {
    int maxLag;
    int extraFrames;
    double minSnrDb;
};
constexpr Bounds EXACT = {8, 0, 90};
constexpr Bounds BLOCKS = {8, 2048, 90};  // IMA ADPCM: the last block is padded
// Wine's MS ADPCM and sox's round differently: 58 to 59 dB measured, and
// 49.9 dB once (sox's encoding of the same sweep differs from run to run).
constexpr Bounds MS_ADPCM = {8, 2048, 45};
constexpr Bounds MP3 = {4000, 2 * 1152 + 1105, 40};

// Ours against the reference: aligned, at most bounds apart, and the
// measurement printed for the record.
void ExpectMatches(const std::string& name, const DecodedSound& d, const Bounds& b)
{
    const Wave ref = ReadWave(CodecReference(name));
    ASSERT_TRUE(ref.read) << "no reference for " << name;
    const WAVEFORMATEX& rf = *reinterpret_cast<const WAVEFORMATEX*>(ref.format.data());
    ASSERT_EQ(rf.nSamplesPerSec, d.pcmFormat.nSamplesPerSec);
    ASSERT_EQ(rf.nChannels, d.pcmFormat.nChannels);
    const int channels = rf.nChannels;
    // The reference reader reads a bounded prefix too; compare within our bound.
    std::vector<int16_t> r = Samples(ref.data);
    const size_t bound = size_t(SOUND_CODEC_SECONDS) * rf.nSamplesPerSec * channels;
    const bool cut = r.size() > bound;
    if (cut)
        r.resize(bound);
    const std::vector<int16_t> ours = Samples(d.pcm);
    // How far ours lags the reference: the codec's start-up delay.
    const SignalMatch m = MatchSignal(ours, r, channels, b.maxLag);
    const long lag = -m.lag;
    const long oursFrames = long(ours.size()) / channels, refFrames = long(r.size()) / channels;
    printf("[ measured ] %-28s %-11s lag %5ld  frames %6ld ref %6ld  correlation %.6f  SNR %6.1f dB  codec \"%s\"\n",
           name.c_str(), ResultName(d.result), lag, oursFrames, refFrames, m.correlation, m.snrDb,
           d.codecName.c_str());
    EXPECT_GT(m.correlation, 0.99);
    EXPECT_LE(std::abs(lag), b.maxLag);
    EXPECT_GE(m.snrDb, b.minSnrDb);
    if (cut) {  // the decoding stops at its bound exactly
        EXPECT_EQ(oursFrames, refFrames);
    } else {  // as long as the reference, give or take the codec's delay and padding
        EXPECT_GE(oursFrames, refFrames + lag - 8);
        EXPECT_LE(oursFrames, refFrames + lag + b.extraFrames);
    }
}

// ---- Compressed WAVs ----

struct WaveCase {
    const char* file;
    WORD tag;
    DWORD rate;
    WORD channels;
    Bounds bounds;
};

void PrintTo(const WaveCase& c, std::ostream* os)
{
    *os << c.file;
}

const WaveCase WAVE_CASES[] = {
    {"msadpcm_8000_mono.wav", WAVE_FORMAT_ADPCM, 8000, 1, MS_ADPCM},
    {"msadpcm_22050_mono.wav", WAVE_FORMAT_ADPCM, 22050, 1, MS_ADPCM},
    {"msadpcm_44100_stereo.wav", WAVE_FORMAT_ADPCM, 44100, 2, MS_ADPCM},
    {"ima_11025_mono.wav", WAVE_FORMAT_DVI_ADPCM, 11025, 1, BLOCKS},
    {"ima_48000_stereo.wav", WAVE_FORMAT_DVI_ADPCM, 48000, 2, BLOCKS},
    {"ima_22050_mono_5s.wav", WAVE_FORMAT_DVI_ADPCM, 22050, 1, BLOCKS},
    {"alaw_8000_mono.wav", WAVE_FORMAT_ALAW, 8000, 1, EXACT},
    {"alaw_44100_stereo.wav", WAVE_FORMAT_ALAW, 44100, 2, EXACT},
    {"ulaw_22050_stereo.wav", WAVE_FORMAT_MULAW, 22050, 2, EXACT},
    {"gsm_8000_mono.wav", WAVE_FORMAT_GSM610, 8000, 1, EXACT},
    {"mp3wav_8000_mono.wav", WAVE_FORMAT_MPEGLAYER3, 8000, 1, MP3},
    {"mp3wav_22050_mono.wav", WAVE_FORMAT_MPEGLAYER3, 22050, 1, MP3},
    {"mp3wav_44100_stereo.wav", WAVE_FORMAT_MPEGLAYER3, 44100, 2, MP3},
};

class CompressedWave : public testing::TestWithParam<WaveCase> {};

TEST_P(CompressedWave, DecodesAsTheEncodersOwnDecoderDoes)
{
    const WaveCase& c = GetParam();
    const Wave w = ReadWave(CodecCorpus(c.file));
    ASSERT_TRUE(w.read);
    ASSERT_FALSE(w.data.empty());
    ASSERT_EQ(reinterpret_cast<const WAVEFORMATEX*>(w.format.data())->wFormatTag, c.tag);
    const DecodedSound d = Decode(w.format, w.data, w.data.size());
    ExpectConsistent(d, c.file);
    ASSERT_EQ(d.result, CodecResult::Decoded) << d.failedCall << " " << d.failure;
    EXPECT_EQ(d.formatTag, c.tag);
    EXPECT_EQ(d.pcmFormat.nSamplesPerSec, c.rate);
    EXPECT_EQ(d.pcmFormat.nChannels, c.channels);
    EXPECT_FALSE(d.codecName.empty());
    EXPECT_FALSE(d.formatTagName.empty());
    EXPECT_EQ(d.sourceBytes, w.data.size());
    // Decoded to the bound, or to the end but for a part block (the
    // encoder's padding).
    const bool toBound = d.pcm.size() == size_t(SOUND_CODEC_SECONDS) * c.rate * c.channels * 2;
    if (!toBound) {
        EXPECT_LT(d.sourceBytes - d.sourceBytesUsed, reinterpret_cast<const WAVEFORMATEX*>(w.format.data())->nBlockAlign);
    }
    ExpectMatches(c.file, d, c.bounds);
}

INSTANTIATE_TEST_SUITE_P(Codec, CompressedWave, testing::ValuesIn(WAVE_CASES));

// Wine's G.711 codec takes 8000, 11025, 22050 and 44100 Hz only: a codec
// is there, and it refuses the format.
TEST(SoundCodec, MuLawAtARateTheCodecDoesNotTakeIsRefused)
{
    const Wave w = ReadWave(CodecCorpus("ulaw_16000_mono.wav"));
    ASSERT_TRUE(w.read);
    const DecodedSound d = Decode(w.format, w.data, w.data.size());
    ExpectConsistent(d, "ulaw_16000_mono.wav");
    EXPECT_EQ(d.result, CodecResult::FormatRefused);
    EXPECT_STREQ(d.failedCall, "acmFormatSuggest");
    EXPECT_EQ(d.failure, MMRESULT(ACMERR_NOTPOSSIBLE));
    EXPECT_FALSE(d.formatTagName.empty());
}

// ---- .mp3 files ----

struct Mp3Case {
    const char* file;
    DWORD rate;
    WORD channels;
    int version;
    bool tag;
    bool junk;
    bool infoFrame;
    bool variableRate;
    bool trailerTag;
};

void PrintTo(const Mp3Case& c, std::ostream* os)
{
    *os << c.file;
}

const Mp3Case MP3_CASES[] = {
    {"cbr_44100_stereo_id3.mp3", 44100, 2, 10, true, false, true, false, false},
    {"cbr_22050_mono.mp3", 22050, 1, 20, false, false, false, false, false},
    {"cbr_8000_mono.mp3", 8000, 1, 25, false, false, true, false, false},
    {"cbr_48000_stereo_id3v1.mp3", 48000, 2, 10, true, false, true, false, true},
    {"vbr_44100_stereo_id3.mp3", 44100, 2, 10, true, false, true, true, false},
    {"vbr_16000_mono.mp3", 16000, 1, 20, false, false, true, true, false},
    {"footer_tag_junk.mp3", 22050, 1, 20, true, true, false, false, false},
};

void ExpectSameRead(const Mp3File& a, const Mp3File& b)
{
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.problem, b.problem);
    EXPECT_EQ(a.tagBytes, b.tagBytes);
    EXPECT_EQ(a.junkBytes, b.junkBytes);
    EXPECT_EQ(a.infoFrame, b.infoFrame);
    EXPECT_EQ(a.trailerTag, b.trailerTag);
    EXPECT_EQ(memcmp(&a.format, &b.format, sizeof a.format), 0);
    EXPECT_EQ(a.audio, b.audio);
}

class Mp3 : public testing::TestWithParam<Mp3Case> {};

TEST_P(Mp3, ReadAndDecodedAsFfmpegDecodesIt)
{
    const Mp3Case& c = GetParam();
    const Mp3File m = Mp3ReadFile(CodecCorpus(c.file).c_str());
    ASSERT_EQ(m.kind, SoundFileKind::Mp3);
    ASSERT_EQ(m.problem, Mp3Problem::None);
    EXPECT_EQ(m.tagBytes > 0, c.tag);
    EXPECT_EQ(m.junkBytes > 0, c.junk);
    EXPECT_EQ(m.infoFrame, c.infoFrame);
    EXPECT_EQ(m.variableRate, c.variableRate);
    EXPECT_EQ(m.trailerTag, c.trailerTag);
    EXPECT_EQ(m.frame.rate, c.rate);
    EXPECT_EQ(m.frame.channels, c.channels);
    EXPECT_EQ(m.frame.version, c.version);
    EXPECT_EQ(m.format.wfx.wFormatTag, WAVE_FORMAT_MPEGLAYER3);
    EXPECT_EQ(m.format.wfx.cbSize, MPEGLAYER3_WFX_EXTRA_BYTES);
    EXPECT_EQ(m.format.wfx.nSamplesPerSec, c.rate);
    EXPECT_EQ(m.format.wfx.nChannels, c.channels);
    // The audio starts at a frame header and holds no tag.
    ASSERT_GE(m.audio.size(), 4u);
    EXPECT_EQ(m.audio[0], 0xFF);
    EXPECT_EQ(m.audio[1] & 0xE0, 0xE0);
    const std::string tail(m.audio.end() - (m.audio.size() < 128 ? m.audio.size() : 128), m.audio.end());
    EXPECT_EQ(tail.find("TAG"), std::string::npos);

    // The file read past its tags reads as the whole file in memory does.
    const Bytes whole = ReadBytes(CodecCorpus(c.file));
    ExpectSameRead(m, Mp3ReadBytes(whole.data(), DWORD(whole.size())));

    const DecodedSound d = SoundCodecDecode(&m.format, sizeof m.format, m.audio.data(), DWORD(m.audio.size()));
    ExpectConsistent(d, c.file);
    ASSERT_EQ(d.result, CodecResult::Decoded) << d.failedCall << " " << d.failure;
    EXPECT_EQ(d.pcmFormat.nSamplesPerSec, c.rate);
    EXPECT_EQ(d.pcmFormat.nChannels, c.channels);
    EXPECT_EQ(d.sourceBytesUsed, m.audio.size());
    ExpectMatches(c.file, d, MP3);
}

INSTANTIATE_TEST_SUITE_P(Codec, Mp3, testing::ValuesIn(MP3_CASES));

struct KindCase {
    const char* file;
    SoundFileKind kind;
    Mp3Problem problem;
};

void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.file;
}

const KindCase KIND_CASES[] = {
    {"vorbis.ogg", SoundFileKind::Ogg, Mp3Problem::None},
    {"sound.flac", SoundFileKind::Flac, Mp3Problem::None},
    {"adts.aac", SoundFileKind::Aac, Mp3Problem::None},
    {"sound.m4a", SoundFileKind::Mp4, Mp3Problem::None},
    {"sound.wma", SoundFileKind::Wma, Mp3Problem::None},
    {"alaw_8000_mono.wav", SoundFileKind::Wave, Mp3Problem::None},
    // MPEG audio of Layer II under an .mp3 name: no Layer III frame in it.
    {"layer2.mp3", SoundFileKind::Unknown, Mp3Problem::NoFrame},
    {"no_such_file.mp3", SoundFileKind::Unknown, Mp3Problem::CannotRead},
};

class OtherKind : public testing::TestWithParam<KindCase> {};

TEST_P(OtherKind, ToldByItsMagic)
{
    const KindCase& c = GetParam();
    const Mp3File m = Mp3ReadFile(CodecCorpus(c.file).c_str());
    EXPECT_EQ(m.kind, c.kind);
    EXPECT_EQ(m.problem, c.problem);
    EXPECT_TRUE(m.audio.empty());
    if (c.problem != Mp3Problem::CannotRead) {
        const Bytes whole = ReadBytes(CodecCorpus(c.file));
        ASSERT_FALSE(whole.empty());
        ExpectSameRead(m, Mp3ReadBytes(whole.data(), DWORD(whole.size())));
    }
}

INSTANTIATE_TEST_SUITE_P(Codec, OtherKind, testing::ValuesIn(KIND_CASES));

// ---- Damaged WAVs ----

// What is done to a file's format record or data, and what must come of
// it. Before the damage at damageAt, the samples must be the ones the
// undamaged data gives.
enum class Damage {
    TruncatedMidBlock,   // the data cut in the middle of its third block
    EmptyData,           // a data chunk of no bytes
    BlockHeaderCorrupt,  // block 3's header (predictor / step index) set to 0xFF
    MiddleZeroed,        // a third of the data from its middle zeroed (MP3 frame syncs gone)
    MiddleSyncBytes,     // ... filled with 0xFF bytes instead
    BlockAlignZero,
    BlockAlignOffByOne,
    RateZero,
    RateHuge,
    ChannelsZero,
    ChannelsHuge,
    ChannelsDoubled,     // a mono file's record says stereo
    CbSizePastRecord,    // cbSize claims more extra bytes than the record holds
    ExtraBytesCut,       // the codec's extra bytes left out, cbSize 0
    UnknownTag,          // a tag no codec has
};

const char* DamageName(Damage d)
{
    switch (d) {
    case Damage::TruncatedMidBlock: return "TruncatedMidBlock";
    case Damage::EmptyData: return "EmptyData";
    case Damage::BlockHeaderCorrupt: return "BlockHeaderCorrupt";
    case Damage::MiddleZeroed: return "MiddleZeroed";
    case Damage::MiddleSyncBytes: return "MiddleSyncBytes";
    case Damage::BlockAlignZero: return "BlockAlignZero";
    case Damage::BlockAlignOffByOne: return "BlockAlignOffByOne";
    case Damage::RateZero: return "RateZero";
    case Damage::RateHuge: return "RateHuge";
    case Damage::ChannelsZero: return "ChannelsZero";
    case Damage::ChannelsHuge: return "ChannelsHuge";
    case Damage::ChannelsDoubled: return "ChannelsDoubled";
    case Damage::CbSizePastRecord: return "CbSizePastRecord";
    case Damage::ExtraBytesCut: return "ExtraBytesCut";
    case Damage::UnknownTag: return "UnknownTag";
    }
    return "?";
}

constexpr unsigned DECODED = 1 << int(CodecResult::Decoded);
constexpr unsigned PART = 1 << int(CodecResult::DecodedPart);
constexpr unsigned NO_CODEC = 1 << int(CodecResult::NoCodec);
constexpr unsigned REFUSED = 1 << int(CodecResult::FormatRefused);
constexpr unsigned DAMAGED = 1 << int(CodecResult::Damaged);

struct DamageCase {
    const char* file;
    Damage damage;
    unsigned results;  // the results that are right, one bit each
};

void PrintTo(const DamageCase& c, std::ostream* os)
{
    *os << c.file << " " << DamageName(c.damage);
}

// Damages w in place; returns where the data's damage starts (its length
// when only the record is damaged).
size_t Apply(Damage damage, Wave& w)
{
    WAVEFORMATEX& f = Head(w.format);
    const size_t block = f.nBlockAlign, size = w.data.size();
    switch (damage) {
    case Damage::TruncatedMidBlock: w.data.resize(2 * block + block / 2); return w.data.size();
    case Damage::EmptyData: w.data.clear(); return 0;
    case Damage::BlockHeaderCorrupt:
        // MS ADPCM: each channel's predictor index first; IMA: each
        // channel's step index at byte 2 of its 4-byte header.
        for (size_t i = 0; i < 4u * f.nChannels; ++i)
            w.data[3 * block + i] = 0xFF;
        return 3 * block;
    case Damage::MiddleZeroed:
    case Damage::MiddleSyncBytes:
        for (size_t i = size / 3; i < 2 * size / 3; ++i)
            w.data[i] = damage == Damage::MiddleZeroed ? 0x00 : 0xFF;
        return size / 3;
    case Damage::BlockAlignZero: f.nBlockAlign = 0; break;
    case Damage::BlockAlignOffByOne: f.nBlockAlign = WORD(f.nBlockAlign + 1); break;
    case Damage::RateZero: f.nSamplesPerSec = 0; break;
    case Damage::RateHuge: f.nSamplesPerSec = 4000000000u; break;
    case Damage::ChannelsZero: f.nChannels = 0; break;
    case Damage::ChannelsHuge: f.nChannels = 200; break;
    case Damage::ChannelsDoubled: f.nChannels = 2; break;
    case Damage::CbSizePastRecord: f.cbSize = WORD(f.cbSize + 100); break;
    case Damage::ExtraBytesCut:
        f.cbSize = 0;
        w.format.resize(sizeof(WAVEFORMATEX));
        break;
    case Damage::UnknownTag: f.wFormatTag = 0x1234; break;
    }
    return size;
}

const DamageCase DAMAGE_CASES[] = {
    // Cut data: the whole blocks before the cut decode.
    {"msadpcm_22050_mono.wav", Damage::TruncatedMidBlock, DECODED},
    {"ima_48000_stereo.wav", Damage::TruncatedMidBlock, DECODED},
    {"gsm_8000_mono.wav", Damage::TruncatedMidBlock, DECODED},
    {"mp3wav_22050_mono.wav", Damage::TruncatedMidBlock, DECODED},
    {"msadpcm_22050_mono.wav", Damage::EmptyData, DAMAGED},
    {"alaw_8000_mono.wav", Damage::EmptyData, DAMAGED},
    {"mp3wav_22050_mono.wav", Damage::EmptyData, DAMAGED},
    // Damaged blocks and frames: what came before stays.
    {"msadpcm_22050_mono.wav", Damage::BlockHeaderCorrupt, DECODED | PART},
    {"msadpcm_44100_stereo.wav", Damage::BlockHeaderCorrupt, DECODED | PART},
    {"ima_11025_mono.wav", Damage::BlockHeaderCorrupt, DECODED | PART},
    {"ima_48000_stereo.wav", Damage::BlockHeaderCorrupt, DECODED | PART},
    {"gsm_8000_mono.wav", Damage::MiddleSyncBytes, DECODED},
    {"mp3wav_44100_stereo.wav", Damage::MiddleZeroed, DECODED | PART},
    {"mp3wav_44100_stereo.wav", Damage::MiddleSyncBytes, DECODED | PART},
    // Records that lie: ours to refuse before any codec sees them.
    {"msadpcm_22050_mono.wav", Damage::BlockAlignZero, REFUSED},
    {"mp3wav_22050_mono.wav", Damage::BlockAlignZero, REFUSED},
    {"ima_11025_mono.wav", Damage::RateZero, REFUSED},
    {"gsm_8000_mono.wav", Damage::RateHuge, REFUSED},
    {"alaw_8000_mono.wav", Damage::ChannelsZero, REFUSED},
    {"mp3wav_8000_mono.wav", Damage::ChannelsHuge, REFUSED},
    {"msadpcm_8000_mono.wav", Damage::CbSizePastRecord, REFUSED},
    {"ulaw_16000_mono.wav", Damage::UnknownTag, NO_CODEC},
    // Block layouts whose numbers disagree: ours to refuse too, as Wine's
    // ADPCM codecs decode some of them into noise.
    {"msadpcm_22050_mono.wav", Damage::BlockAlignOffByOne, REFUSED},
    {"ima_11025_mono.wav", Damage::BlockAlignOffByOne, REFUSED},
    {"gsm_8000_mono.wav", Damage::BlockAlignOffByOne, REFUSED},
    {"msadpcm_22050_mono.wav", Damage::ChannelsDoubled, REFUSED},
    {"ima_11025_mono.wav", Damage::ChannelsDoubled, REFUSED},
    {"msadpcm_22050_mono.wav", Damage::ExtraBytesCut, REFUSED},
    {"ima_11025_mono.wav", Damage::ExtraBytesCut, REFUSED},
    // Records that lie in ways only the codec can judge.
    {"alaw_8000_mono.wav", Damage::ChannelsDoubled, DECODED},
    {"mp3wav_22050_mono.wav", Damage::ChannelsDoubled, DECODED | REFUSED},
    {"mp3wav_22050_mono.wav", Damage::ExtraBytesCut, REFUSED},
};

class DamagedWave : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedWave, EndsInASaidResultKeepingWhatCameBefore)
{
    const DamageCase& c = GetParam();
    Wave w = ReadWave(CodecCorpus(c.file));
    ASSERT_TRUE(w.read);
    ASSERT_GE(w.data.size(), 4 * size_t(Head(w.format).nBlockAlign));
    const Wave clean = w;
    const size_t damageAt = Apply(c.damage, w);
    const DecodedSound d = Decode(w.format, w.data, w.data.size());
    printf("[ measured ] %-26s %-20s %-13s %7u of %7u source bytes used, %7u PCM bytes; %s %u\n", c.file,
           DamageName(c.damage), ResultName(d.result), unsigned(d.sourceBytesUsed), unsigned(d.sourceBytes),
           unsigned(d.pcm.size()), d.failedCall, unsigned(d.failure));
    ExpectConsistent(d, DamageName(c.damage));
    EXPECT_TRUE(c.results & (1u << int(d.result))) << ResultName(d.result);
    if (damageAt == 0 || damageAt >= clean.data.size() || d.pcm.empty())
        return;
    // What the data before the damage's piece gives, decoded alone, comes
    // first and unchanged.
    const DWORD block = Head(w.format).nBlockAlign, piece = block >= 4096 ? block : 4096 / block * block;
    const size_t before = damageAt / piece * piece;
    if (before == 0)
        return;
    const DecodedSound b = Decode(clean.format, clean.data, before);
    ASSERT_EQ(b.result, CodecResult::Decoded);
    ASSERT_GE(d.pcm.size(), b.pcm.size());
    EXPECT_TRUE(std::equal(b.pcm.begin(), b.pcm.end(), d.pcm.begin()));
}

INSTANTIATE_TEST_SUITE_P(Codec, DamagedWave, testing::ValuesIn(DAMAGE_CASES));

// Records and blocks with bytes changed at random (a fixed seed, so every
// run tries the same ones): whatever the codecs make of them, a result.
TEST(SoundCodec, RandomlyChangedRecordsAndDataEndInAResult)
{
    unsigned seed = 12345;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    int decoded = 0, refused = 0;
    for (const WaveCase& c : WAVE_CASES) {
        const Wave clean = ReadWave(CodecCorpus(c.file));
        ASSERT_TRUE(clean.read) << c.file;
        for (int round = 0; round < 40; ++round) {
            Wave w = clean;
            // Record fields after the tag, extra bytes included, and the
            // first blocks' headers.
            for (int k = next() % 3 + 1; k > 0; --k)
                w.format[2 + next() % (w.format.size() - 2)] = BYTE(next());
            for (int k = next() % 8; k > 0; --k)
                w.data[next() % (w.data.size() < 4096 ? w.data.size() : 4096)] = BYTE(next());
            const DecodedSound d = Decode(w.format, w.data, w.data.size());
            ExpectConsistent(d, c.file);
            ++(d.pcm.empty() ? refused : decoded);
        }
    }
    printf("[ measured ] random changes: %d decoded (whole or part), %d not\n", decoded, refused);
}

// Whichever way a decoding ends, nothing of the ACM is left behind: no
// codec still loaded (each driver opened is closed again) and no thread more
// than before it, so that ending the program right after kills nothing that
// the codecs started.
TEST(SoundCodec, EveryEndLeavesNoCodecLoadedAndNoThreadOfItsOwn)
{
    const char* const CODECS[] = {"l3codeca.acm", "imaadp32.acm", "msadp32.acm", "msg711.acm", "msgsm32.acm"};
    struct Case {
        const char* file;
        bool zeroed;  // the data all zero bytes: the codec takes the format, and the data is no sound
    };
    const Case CASES[] = {
        {"mp3wav_22050_mono.wav", false}, {"mp3wav_22050_mono.wav", true}, {"ima_11025_mono.wav", false},
        {"msadpcm_8000_mono.wav", false}, {"gsm_8000_mono.wav", false},    {"alaw_8000_mono.wav", false},
        {"ulaw_16000_mono.wav", false},  // refused by the codec
        {"cbr_8000_mono.mp3", false},     {"cbr_8000_mono.mp3", true},
    };
    // GoogleTest's thread for per-thread values starts with the first trace.
    SCOPED_TRACE("no codec left");
    ASSERT_TRUE(WaitForThreadsSettled(30000));
    const int threads = TakeThreadCensus().others;
    for (const Case& c : CASES) {
        SCOPED_TRACE(std::string(c.file) + (c.zeroed ? " zeroed" : ""));
        Bytes format, data;
        if (strstr(c.file, ".mp3")) {
            const Bytes file = ReadBytes(CodecCorpus(c.file));
            const Mp3File m = Mp3ReadBytes(file.data(), DWORD(file.size()));
            ASSERT_EQ(m.problem, Mp3Problem::None);
            const auto* record = reinterpret_cast<const BYTE*>(&m.format);
            format.assign(record, record + sizeof m.format);
            data = m.audio;
        } else {
            const Wave w = ReadWave(CodecCorpus(c.file));
            ASSERT_TRUE(w.read);
            format = w.format;
            data = w.data;
        }
        if (c.zeroed)
            std::fill(data.begin(), data.end(), BYTE(0));
        const DecodedSound d = Decode(format, data, data.size());
        printf("[ measured ] %-22s %-6s %s\n", c.file, c.zeroed ? "zeroed" : "", ResultName(d.result));
        EXPECT_EQ(SoundCodecHandlesOpen(), 0);
        for (const char* codec : CODECS)
            EXPECT_EQ(GetModuleHandleA(codec), nullptr) << codec << " still loaded";
        EXPECT_TRUE(WaitForThreadsSettled(30000));
        EXPECT_EQ(TakeThreadCensus().others, threads);
    }
}

TEST(SoundCodec, ARecordTooShortForItsHeadIsRefused)
{
    const Wave w = ReadWave(CodecCorpus("alaw_8000_mono.wav"));
    ASSERT_TRUE(w.read);
    for (DWORD bytes : {0u, 1u, 16u, 17u}) {
        const DecodedSound d = SoundCodecDecode(w.format.data(), bytes, w.data.data(), DWORD(w.data.size()));
        EXPECT_EQ(d.result, CodecResult::FormatRefused) << bytes;
        EXPECT_TRUE(d.pcm.empty());
    }
    EXPECT_EQ(SoundCodecDecode(nullptr, 18, w.data.data(), DWORD(w.data.size())).result, CodecResult::FormatRefused);
}

TEST(SoundCodec, SourceBytesCoverTheBoundAtAnyStatedRate)
{
    WAVEFORMATEX f = {};
    f.nBlockAlign = 1024;
    f.nAvgBytesPerSec = 11100;  // IMA ADPCM at 22050 Hz: 4 s is 44400 bytes, below the least
    EXPECT_EQ(SoundCodecSourceBytes(&f), 64u << 10);
    f.nAvgBytesPerSec = 40000;  // MP3 at 320 kbit/s
    EXPECT_EQ(SoundCodecSourceBytes(&f), 160768u);  // 160000 in whole blocks
    f.nAvgBytesPerSec = 0xFFFFFFFF;
    EXPECT_EQ(SoundCodecSourceBytes(&f), 4u << 20);
    f.nBlockAlign = 0;
    f.nAvgBytesPerSec = 0;
    EXPECT_EQ(SoundCodecSourceBytes(&f), 64u << 10);
}

// ---- Damaged .mp3 files ----

enum class Mp3Damage {
    TagPastEnd,         // the ID3v2 size says more than the file holds
    Empty,
    SyncLikeJunkOnly,   // 0xFF 0xFB pairs that no frame follows
    JunkPastTheBound,   // more junk than is searched before a good stream
    InfoFrameOnly,      // cut after the Xing/Info frame
    CutInInfoFrame,     // cut 30 bytes into it, before its record
    TruncatedMidFrame,  // cut at 60 %
    MiddleZeroed,       // a third of the audio from the middle zeroed
    MiddleSyncBytes,    // ... filled with 0xFF
};

const char* Mp3DamageName(Mp3Damage d)
{
    switch (d) {
    case Mp3Damage::TagPastEnd: return "TagPastEnd";
    case Mp3Damage::Empty: return "Empty";
    case Mp3Damage::SyncLikeJunkOnly: return "SyncLikeJunkOnly";
    case Mp3Damage::JunkPastTheBound: return "JunkPastTheBound";
    case Mp3Damage::InfoFrameOnly: return "InfoFrameOnly";
    case Mp3Damage::CutInInfoFrame: return "CutInInfoFrame";
    case Mp3Damage::TruncatedMidFrame: return "TruncatedMidFrame";
    case Mp3Damage::MiddleZeroed: return "MiddleZeroed";
    case Mp3Damage::MiddleSyncBytes: return "MiddleSyncBytes";
    }
    return "?";
}

struct Mp3DamageCase {
    const char* file;
    Mp3Damage damage;
    SoundFileKind kind;
    Mp3Problem problem;
    unsigned results;  // of decoding the audio, when problem is None
};

void PrintTo(const Mp3DamageCase& c, std::ostream* os)
{
    *os << c.file << " " << Mp3DamageName(c.damage);
}

const Mp3DamageCase MP3_DAMAGE_CASES[] = {
    {"cbr_44100_stereo_id3.mp3", Mp3Damage::TagPastEnd, SoundFileKind::Mp3, Mp3Problem::TagPastEnd, 0},
    {"footer_tag_junk.mp3", Mp3Damage::TagPastEnd, SoundFileKind::Mp3, Mp3Problem::TagPastEnd, 0},
    {"cbr_22050_mono.mp3", Mp3Damage::Empty, SoundFileKind::Unknown, Mp3Problem::NoFrame, 0},
    {"cbr_22050_mono.mp3", Mp3Damage::SyncLikeJunkOnly, SoundFileKind::Unknown, Mp3Problem::NoFrame, 0},
    {"cbr_22050_mono.mp3", Mp3Damage::JunkPastTheBound, SoundFileKind::Unknown, Mp3Problem::NoFrame, 0},
    {"vbr_16000_mono.mp3", Mp3Damage::InfoFrameOnly, SoundFileKind::Mp3, Mp3Problem::NoFrame, 0},
    {"vbr_44100_stereo_id3.mp3", Mp3Damage::InfoFrameOnly, SoundFileKind::Mp3, Mp3Problem::NoFrame, 0},
    // Too little left of the frame to hold the record: one frame of sound, cut.
    {"vbr_44100_stereo_id3.mp3", Mp3Damage::CutInInfoFrame, SoundFileKind::Mp3, Mp3Problem::None, DAMAGED},
    {"cbr_44100_stereo_id3.mp3", Mp3Damage::TruncatedMidFrame, SoundFileKind::Mp3, Mp3Problem::None, DECODED},
    {"vbr_16000_mono.mp3", Mp3Damage::TruncatedMidFrame, SoundFileKind::Mp3, Mp3Problem::None, DECODED},
    {"cbr_44100_stereo_id3.mp3", Mp3Damage::MiddleZeroed, SoundFileKind::Mp3, Mp3Problem::None, DECODED | PART},
    {"vbr_44100_stereo_id3.mp3", Mp3Damage::MiddleSyncBytes, SoundFileKind::Mp3, Mp3Problem::None,
     DECODED | PART},
    {"cbr_8000_mono.mp3", Mp3Damage::MiddleSyncBytes, SoundFileKind::Mp3, Mp3Problem::None, DECODED | PART},
};

// The audio's start in the file: past the tags and junk and an info frame.
size_t AudioStart(const Bytes& file, const Mp3File& m)
{
    return file.size() - m.audio.size() - (m.trailerTag ? 128 : 0);
}

Bytes Apply(Mp3Damage damage, const Bytes& file, const Mp3File& clean, size_t& damageAt)
{
    Bytes b = file;
    const size_t start = AudioStart(file, clean), audio = clean.audio.size();
    damageAt = 0;
    switch (damage) {
    case Mp3Damage::TagPastEnd:
        b[6] = b[7] = b[8] = b[9] = 0x7F;
        break;
    case Mp3Damage::Empty: b.clear(); break;
    case Mp3Damage::SyncLikeJunkOnly:
        b.clear();
        for (int i = 0; i < 10000; ++i)
            b.insert(b.end(), {0xFF, 0xFB});
        break;
    case Mp3Damage::JunkPastTheBound: b.insert(b.begin(), MP3_JUNK_BYTES + 1, BYTE(0x55)); break;
    case Mp3Damage::InfoFrameOnly: b.resize(start); break;
    case Mp3Damage::CutInInfoFrame: b.resize(clean.tagBytes + clean.junkBytes + 30); break;
    case Mp3Damage::TruncatedMidFrame:
        damageAt = audio * 6 / 10;
        b.resize(start + damageAt);
        break;
    case Mp3Damage::MiddleZeroed:
    case Mp3Damage::MiddleSyncBytes:
        damageAt = audio / 3;
        for (size_t i = start + audio / 3; i < start + 2 * audio / 3; ++i)
            b[i] = damage == Mp3Damage::MiddleZeroed ? 0x00 : 0xFF;
        break;
    }
    return b;
}

class DamagedMp3 : public testing::TestWithParam<Mp3DamageCase> {};

TEST_P(DamagedMp3, EndsInASaidResultKeepingWhatCameBefore)
{
    const Mp3DamageCase& c = GetParam();
    const Bytes file = ReadBytes(CodecCorpus(c.file));
    const Mp3File clean = Mp3ReadBytes(file.data(), DWORD(file.size()));
    ASSERT_EQ(clean.problem, Mp3Problem::None);
    size_t damageAt = 0;
    const Bytes b = Apply(c.damage, file, clean, damageAt);
    const Mp3File m = Mp3ReadBytes(b.data(), DWORD(b.size()));
    EXPECT_EQ(m.kind, c.kind);
    EXPECT_EQ(m.problem, c.problem);

    // The file on disk reads as its bytes in memory do.
    char folder[MAX_PATH], path[MAX_PATH];
    ASSERT_NE(GetTempPathA(MAX_PATH, folder), 0u);
    ASSERT_NE(GetTempFileNameA(folder, "cdc", 0, path), 0u);
    WriteFileBytes(path, b);
    ASSERT_EQ(ReadBytes(path), b);
    ExpectSameRead(m, Mp3ReadFile(path));
    DeleteFileA(path);

    if (m.problem != Mp3Problem::None) {
        EXPECT_TRUE(m.audio.empty());
        return;
    }
    const DecodedSound d = SoundCodecDecode(&m.format, sizeof m.format, m.audio.data(), DWORD(m.audio.size()));
    printf("[ measured ] %-26s %-18s %-13s %7u of %7u source bytes used, %7u PCM bytes\n", c.file,
           Mp3DamageName(c.damage), ResultName(d.result), unsigned(d.sourceBytesUsed), unsigned(d.sourceBytes),
           unsigned(d.pcm.size()));
    ExpectConsistent(d, Mp3DamageName(c.damage));
    EXPECT_TRUE(c.results & (1u << int(d.result))) << ResultName(d.result);
    const size_t before = damageAt / 4096 * 4096;
    if (before == 0 || d.pcm.empty())
        return;
    const DecodedSound b0 = SoundCodecDecode(&clean.format, sizeof clean.format, clean.audio.data(), DWORD(before));
    ASSERT_EQ(b0.result, CodecResult::Decoded);
    ASSERT_GE(d.pcm.size(), b0.pcm.size());
    EXPECT_TRUE(std::equal(b0.pcm.begin(), b0.pcm.end(), d.pcm.begin()));
}

INSTANTIATE_TEST_SUITE_P(Codec, DamagedMp3, testing::ValuesIn(MP3_DAMAGE_CASES));

}  // namespace
