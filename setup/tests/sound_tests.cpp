// check-sound and make-sound on a corpus of real encoders' files and crafted
// ones, each cross-checked against the real module in the panel host: the
// verdict and exit code against whether the module asks for a buffer, gets
// it and plays it, and against the bytes it left in that buffer; make-sound's
// output played by the module and compared with sox's conversion of the same
// file. Then make-sound's refusals: OUT that is IN under another spelling,
// bad command lines, OUT written whole or not at all.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "process_end/process_end.h"
#include "testrig/codec_corpus.h"
#include "testrig/gauge_driver.h"
#include "testrig/import_counts.h"
#include "testrig/signal_match.h"
#include "testrig/tone_wave.h"
#include "setup/words/sound_words.h"
#include "setup/console/commands.h"
#include "setup/console/render.h"
#include "setup/work/sounds/sound_check.h"
#include "setup/work/sounds/sound_level.h"
#include "setup/work/sounds/sound_place.h"
#include "setup/work/sounds/sound_plan.h"
#include "setup/work/sounds/sound_play.h"
#include "sound/sound_cue.h"

namespace {

// What the module under Wine does with the file. Wine's DirectSound takes
// more than Windows' does (plain PCM of other sample sizes), so a verdict of
// "silent on Windows" goes with Plays here.
enum class Wine {
    NoRequest,  // the module asks for no buffer
    Refused,    // it asks, and DirectSound refuses
    Plays,      // a buffer is made, filled and played
    // Plain PCM of more than two channels: Wine 8 makes and plays the
    // buffer; Wine 10 refuses it, as Windows does (its DirectSound wants the
    // extensible form there). Wine 9 is not tried here.
    PlaysBeforeWine10,
};

// The running Wine's major version, from ntdll's own export.
int WineMajorVersion()
{
    using GetVersion = const char*(CDECL*)();
    const auto address = reinterpret_cast<uintptr_t>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version"));
    return address ? atoi(reinterpret_cast<GetVersion>(address)()) : 0;
}

struct CorpusCase {
    const char* file;
    int exitCode;         // check-sound's
    std::string verdict;  // after "FILE: "
    Wine wine;
    bool convertible;  // make-sound writes a playable file from it
    const char* reference = nullptr;  // sox's conversion, where sox cannot read this file
    // Where the encoder's versions write the format either way (stereo
    // float: ffmpeg 5.1 in the extensible form, 7.1 as tag 3), the verdict
    // for the plain tag; the file at hand decides which applies.
    std::string verdictForPlainTag = {};
};

void PrintTo(const CorpusCase& c, std::ostream* os)
{
    *os << c.file;
}

constexpr const char PLAIN_ONLY[] = "; the gauge plays plain PCM only (tag 1); ";
constexpr const char MAKE_ONE[] = "make one with make-sound";
constexpr const char EXPORT[] = "export it as 16-bit PCM WAV from your sound editor";
// What make-sound cannot read either: the advice make-sound gives of it.
constexpr const char EXPORT_TO_CONVERT[] = "; export it as PCM (16 or 24 bits) from your sound editor";

std::string NotPlain(const char* what, bool convertible)
{
    return std::string("silent: ") + what + PLAIN_ONLY + (convertible ? MAKE_ONE : EXPORT);
}

std::string Corpus(const char* name)
{
    return FromUnix(SOUND_CORPUS_DIR) + "\\" + name;
}

std::string Reference(const char* name)
{
    return FromUnix(SOUND_REFERENCE_DIR) + "\\" + name;
}

// The bytes a buffer of this check must hold: the file's first data bytes
// (read here straight from the file, not through the module's reader), then
// silence.
Bytes ExpectedBuffer(const Bytes& file, const SoundCheck& c, uint8_t silence)
{
    Bytes expected(c.bufferBytes, silence);
    const size_t data = FindChunk(file, "data");
    if (c.soundBytes > 0 && data != 0 && data + c.soundBytes <= file.size())
        std::copy(file.begin() + data, file.begin() + data + c.soundBytes, expected.begin());
    return expected;
}

struct Firing {
    bool played = false;
    std::vector<SoundWatchRequest> requests;
    std::string error;
};

// Installs the real module with the current folder's sound file, takes one
// firing step and kills it; the requests of the firing's load only.
Firing FireOnce()
{
    Firing f;
    GaugeDriver d;
    if (!d.loaded) {
        f.error = d.host.loadError;
        return f;
    }
    SoundWatchKeepRequests(true);
    if (!WatchSoundFileOpens(d.host.module))
        f.error = "the module does not import mmioOpenA";
    else if (!d.Install(0, 0))
        f.error = "install: " + FirstError(d.host);
    SoundWatchTakeRequests();
    const FiringOutcome o = d.Fire();
    f.played = o.fired.played;
    f.requests = o.requests;
    SoundWatchKeepRequests(false);
    if (!o.fired.ok || !d.host.Kill() || !d.host.ModuleDeinit() || !d.host.errors.empty())
        f.error = FirstError(d.host);
    else if (f.error.empty() && !o.problems.empty())
        f.error = o.problems.front();
    return f;
}

// The module's load of this check's file, as the host saw it.
void ExpectModuleAgrees(const Firing& f, Wine wine, const SoundCheck& c, const Bytes& file, uint8_t silence)
{
    EXPECT_EQ(f.error, "");
    if (wine == Wine::PlaysBeforeWine10)
        wine = WineMajorVersion() >= 10 ? Wine::Refused : Wine::Plays;
    if (wine == Wine::NoRequest) {
        EXPECT_TRUE(f.requests.empty()) << "the module asked for a buffer";
        EXPECT_FALSE(f.played);
        EXPECT_EQ(c.bufferBytes, 0u);
        return;
    }
    ASSERT_EQ(f.requests.size(), 1u) << "buffer requests of the firing";
    const SoundWatchRequest& r = f.requests[0];
    EXPECT_EQ(r.bytes, c.bufferBytes) << "bytes asked for";
    if (wine == Wine::Refused) {
        EXPECT_NE(r.result, 0u) << "Wine made the buffer";
        EXPECT_FALSE(f.played);
        return;
    }
    EXPECT_EQ(r.result, 0u) << "Wine refused the buffer";
    EXPECT_TRUE(f.played);
    EXPECT_TRUE(r.unlocked);
    const Bytes expected = ExpectedBuffer(file, c, silence);
    ASSERT_EQ(r.contents.size(), expected.size()) << "bytes in the buffer";
    // Where the buffer first differs says more than a dump of both.
    size_t differ = 0;
    while (differ < expected.size() && r.contents[differ] == expected[differ])
        ++differ;
    EXPECT_EQ(differ, expected.size()) << "first differing byte of " << expected.size() << "; " << c.soundBytes
                                       << " bytes of sound expected";
}

uint8_t SilenceOf(const Bytes& file)
{
    const size_t format = FindChunk(file, "fmt ");
    return format && format + 16 <= file.size() && file[format + 14] == 8 && file[format + 15] == 0 ? 0x80 : 0x00;
}

class CheckSound : public testing::TestWithParam<CorpusCase> {};

TEST_P(CheckSound, VerdictAgreesWithTheModuleInTheHost)
{
    const CorpusCase& c = GetParam();
    const Bytes file = ReadBytes(Corpus(c.file));
    ASSERT_FALSE(file.empty() && std::string(c.file) != "crafted_empty.wav") << "no corpus file " << c.file;
    ScratchFolder folder;
    WriteFileBytes(TRIM_SOUND_PATH, file);

    // With no FILE, check-sound reads the file the gauge reads.
    char name[] = "check-sound";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(CheckSoundCommand(1, argv), c.exitCode);
    const SoundVerdict verdict = CheckSoundVerdict(TRIM_SOUND_PATH);
    const size_t format = FindChunk(file, "fmt ");
    const bool extensible = format && format + 2 <= file.size() && file[format] == 0xFE && file[format + 1] == 0xFF;
    const std::string& expected = c.verdictForPlainTag.empty() || extensible ? c.verdict : c.verdictForPlainTag;
    EXPECT_EQ(verdict.line, std::string(TRIM_SOUND_PATH) + ": " + expected);
    EXPECT_EQ(verdict.audibleOnWindows, c.exitCode == 0);

    const SoundCheck check = ::CheckSound(TRIM_SOUND_PATH);
    ExpectModuleAgrees(FireOnce(), c.wine, check, file, SilenceOf(file));
}

// 16-bit samples of a WAV file we wrote or sox did: plain PCM, 44-byte header
// or not.
std::vector<int16_t> Samples16(const Bytes& file, uint16_t* channels = nullptr, uint32_t* rate = nullptr)
{
    const size_t format = FindChunk(file, "fmt ");
    uint32_t size = 0;
    const size_t data = FindChunk(file, "data", &size);
    std::vector<int16_t> samples;
    if (!format || !data)
        return samples;
    if (channels)
        memcpy(channels, &file[format + 2], 2);
    if (rate)
        memcpy(rate, &file[format + 4], 4);
    size = std::min<size_t>(size, file.size() - data);
    samples.resize(size / 2);
    memcpy(samples.data(), &file[data], samples.size() * 2);
    return samples;
}

// Files in the folder besides the Sound folder: make-sound leaves none of
// its own when it fails.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::string n = found.cFileName;
        if (n != "." && n != ".." && n != "Sound")
            names.push_back(n);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

int RunMakeSound(const std::string& in, const std::string& out)
{
    std::string name = "make-sound", a = in, b = out;
    char* argv[] = {name.data(), a.data(), b.data(), nullptr};
    return MakeSoundCommand(3, argv);
}

int RunMakeSound(const std::vector<std::string>& args)
{
    std::vector<std::string> words = {"make-sound"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    return MakeSoundCommand(int(words.size()), argv.data());
}

// The frame at which a sound starts, as the reference holds it: its first
// frame with a sample of -40 dBFS or more (328 of 32768).
size_t FirstLoudFrame(const std::vector<int16_t>& samples, int channels)
{
    for (size_t i = 0; i < samples.size(); ++i)
        if (std::abs(int(samples[i])) >= 328)
            return i / channels;
    return samples.size() / channels;
}

// OUT's samples against the reference's from frame `from` on, channel by
// channel: the same within rounding (worst), apart from the fade at a cut;
// for Microsoft ADPCM, whose decoders round differently, within a
// signal-to-noise ratio of 45 dB instead (Wine's against sox's: 50 to 59 dB).
void ExpectSamplesOf(const std::vector<int16_t>& out, WORD channels, DWORD rate, const std::vector<int16_t>& ref,
                     size_t from, bool msAdpcm)
{
    const size_t frames = out.size() / channels, refFrames = ref.size() / channels - from;
    const size_t expected = std::min(refFrames, size_t(rate) * 7 / 10);
    EXPECT_LE(frames > expected ? frames - expected : expected - frames, 1u) << "frames";
    EXPECT_LE(frames, size_t(rate) * 7 / 10);
    const size_t common = std::min(frames, refFrames);
    // Every input that goes on past 0.7 s is cut there, and faded.
    const size_t fadeFrames = rate * 5 / 1000;
    const bool faded = frames == size_t(rate) * 7 / 10 && refFrames > frames;
    const size_t exactEnd = faded ? common - std::min(common, fadeFrames + 1) : common;
    int worst = 0;
    size_t worstAt = 0;
    double signal = 0, noise = 0;
    for (size_t i = 0; i < exactEnd * channels; ++i) {
        const int x = ref[from * channels + i], d = std::abs(int(out[i]) - x);
        signal += double(x) * x;
        noise += double(d) * d;
        if (d > worst) {
            worst = d;
            worstAt = i;
        }
    }
    if (msAdpcm)
        EXPECT_GE(noise == 0 ? 200 : 10 * std::log10(signal / noise), 45.0) << "SNR against sox, dB";
    else
        EXPECT_LE(worst, 2) << "largest difference from sox, at sample " << worstAt;
    if (faded) {
        for (size_t i = exactEnd * channels; i < common * channels; ++i)
            EXPECT_LE(std::abs(out[i]), std::abs(ref[from * channels + i]) + (msAdpcm ? 200 : 2)) << "fade at " << i;
        for (uint16_t ch = 0; ch < channels; ++ch)
            EXPECT_LE(std::abs(out[(frames - 1) * channels + ch]), 2) << "the cut's last frame";
    }
}

// The 16-bit plain PCM file make-sound writes: its samples, channels, rate.
std::vector<int16_t> MadeSamples(const Bytes& made, uint16_t& channels, uint32_t& rate)
{
    const size_t format = FindChunk(made, "fmt ");
    uint32_t formatSize = 0;
    FindChunk(made, "fmt ", &formatSize);
    EXPECT_NE(format, 0u);
    if (format == 0)
        return {};
    EXPECT_EQ(formatSize, 16u);
    uint16_t tag, bits;
    memcpy(&tag, &made[format], 2);
    memcpy(&bits, &made[format + 14], 2);
    EXPECT_EQ(tag, WAVE_FORMAT_PCM);
    EXPECT_EQ(bits, 16u);
    return Samples16(made, &channels, &rate);
}

class MakeSound : public testing::TestWithParam<CorpusCase> {};

// With the start kept, OUT holds sox's conversion of IN from its first
// frame; by default, from 5 ms before the sound starts.
TEST_P(MakeSound, OutputPlaysInTheModuleAndHoldsTheConvertedSamples)
{
    const CorpusCase& c = GetParam();
    ScratchFolder folder;
    const std::string in = Corpus(c.file);
    const int rc = RunMakeSound(in, "made.wav");
    if (!c.convertible) {
        EXPECT_EQ(rc, 1);
        EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>()) << "files left behind";
        return;
    }
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"made.wav"});
    ASSERT_EQ(RunMakeSound({"--keep-start", in, "kept.wav"}), 0);
    const Bytes made = ReadBytes("made.wav"), kept = ReadBytes("kept.wav");
    uint16_t channels = 0, keptChannels = 0;
    uint32_t rate = 0, keptRate = 0;
    const std::vector<int16_t> out = MadeSamples(made, channels, rate);
    const std::vector<int16_t> keptOut = MadeSamples(kept, keptChannels, keptRate);
    ASSERT_FALSE(out.empty());

    // The gauge plays it whole: check-sound says so and the module does so.
    const SoundCheck check = ::CheckSound("made.wav");
    EXPECT_TRUE(check.audible) << SoundVerdictWords(check);
    EXPECT_EQ(SoundVerdictWords(check).rfind("plays ", 0), 0u) << SoundVerdictWords(check);
    EXPECT_EQ(check.soundBytes, out.size() * 2) << "the gauge cuts what make-sound kept";
    EXPECT_FALSE(check.start.late) << "make-sound's own sound starts late";
    WriteFileBytes(TRIM_SOUND_PATH, made);
    ExpectModuleAgrees(FireOnce(), Wine::Plays, check, made, 0);

    // sox's conversion of the same file.
    uint16_t refChannels = 0;
    uint32_t refRate = 0;
    const char* refName = c.reference ? c.reference : c.file;
    const std::vector<int16_t> ref = Samples16(ReadBytes(Reference(refName)), &refChannels, &refRate);
    ASSERT_FALSE(ref.empty()) << "no reference " << refName;
    EXPECT_EQ(channels, refChannels);
    EXPECT_EQ(rate, refRate);
    EXPECT_EQ(keptChannels, refChannels);
    ASSERT_EQ(channels, refChannels);
    const bool msAdpcm = std::string(c.file).find("ms_adpcm") != std::string::npos;
    {
        SCOPED_TRACE("--keep-start");
        ExpectSamplesOf(keptOut, channels, rate, ref, 0, msAdpcm);
    }
    const size_t keep = size_t(rate) * 5 / 1000, start = FirstLoudFrame(ref, refChannels);
    const size_t cut = start > keep ? start - keep : 0;
    SCOPED_TRACE("the start cut at frame " + std::to_string(cut));
    ExpectSamplesOf(out, channels, rate, ref, cut, msAdpcm);
    if (cut == 0) {
        EXPECT_EQ(made, kept) << "nothing to cut, and yet --keep-start changes OUT";
    }
}

std::string Cut(const char* seconds, const char* kind)
{
    return std::string("plays the first 0.70 s of ") + seconds + " of " + kind + "; the rest is cut";
}

std::string Then(const char* seconds, const char* kind, const char* silence)
{
    return std::string("plays ") + seconds + " of " + kind + ", then " + silence + " of silence";
}

std::string WindowsOnly(int bits)
{
    return "silent on Windows: its DirectSound takes plain PCM of 8 or 16 bits only, not " + std::to_string(bits) +
           " (Wine's plays it); make one with make-sound";
}

std::string WindowsTwoChannelsOnly(int channels)
{
    return "silent on Windows: its DirectSound takes plain PCM of one or two channels only, not " +
           std::to_string(channels) + " (Wine 8's plays it, Wine 10's does not); make one with make-sound";
}

std::string Extensible(const char* what, bool convertible = true)
{
    return NotPlain((std::string("extensible format (tag 0xFFFE) holding ") + what).c_str(), convertible);
}

constexpr const char M16_22[] = "16-bit mono 22050 Hz PCM";

const CorpusCase CORPUS[] = {
    // sox: from 24 bits or 3 channels on it writes the extensible form.
    {"sox_pcm16_mono_22050_short.wav", 0, Then("0.38 s", M16_22, "0.32 s"), Wine::Plays, true},
    {"sox_pcm16_stereo_44100_long.wav", 0, Cut("2.40 s", "16-bit stereo 44100 Hz PCM"), Wine::Plays, true},
    {"sox_pcm8_mono_11025.wav", 0, Then("0.50 s", "8-bit mono 11025 Hz PCM", "0.20 s"), Wine::Plays, true},
    {"sox_pcm24_mono_plain.wav", 1, WindowsOnly(24), Wine::Plays, true},
    {"sox_pcm24_stereo.wav", 1, Extensible("24-bit PCM"), Wine::NoRequest, true},
    {"sox_pcm32_mono.wav", 1, Extensible("32-bit PCM"), Wine::NoRequest, true},
    {"sox_float32_mono.wav", 1, NotPlain("32-bit floating-point samples (format tag 3)", true), Wine::NoRequest, true},
    {"sox_float64_stereo_long.wav", 1, NotPlain("64-bit floating-point samples (format tag 3)", true), Wine::NoRequest,
     true},
    {"sox_pcm16_5.1.wav", 1, Extensible("16-bit PCM"), Wine::NoRequest, true},
    // Compressed: decoded by the PC's codecs (Wine's here).
    {"sox_alaw.wav", 1, NotPlain("A-law (format tag 6)", true), Wine::NoRequest, true},
    {"sox_ulaw.wav", 1, NotPlain("mu-law (format tag 7)", true), Wine::NoRequest, true},
    {"sox_ms_adpcm.wav", 1, NotPlain("Microsoft ADPCM (format tag 2)", true), Wine::NoRequest, true},
    {"sox_ima_adpcm.wav", 1, NotPlain("IMA ADPCM (format tag 17)", true), Wine::NoRequest, true},
    {"sox_gsm.wav", 1, NotPlain("GSM 6.10 (format tag 49)", true), Wine::NoRequest, true},
    // ffmpeg: an INFO list before the data; written to a pipe, both sizes
    // stay 0xFFFFFFFF, and a short sound then plays as silence.
    {"ffmpeg_pcm16_stereo_48000.wav", 0, Then("0.50 s", "16-bit stereo 48000 Hz PCM", "0.20 s"), Wine::Plays, true},
    {"ffmpeg_u8_mono_long.wav", 0, Cut("1.00 s", "8-bit mono 22050 Hz PCM"), Wine::Plays, true},
    {"ffmpeg_pcm24_stereo.wav", 1, Extensible("24-bit PCM"), Wine::NoRequest, true},
    {"ffmpeg_pcm32_mono.wav", 1, Extensible("32-bit PCM"), Wine::NoRequest, true},
    {"ffmpeg_float32_stereo.wav", 1, Extensible("32-bit floating-point samples"), Wine::NoRequest, true, nullptr,
     NotPlain("32-bit floating-point samples (format tag 3)", true)},
    {"ffmpeg_float64_5.1_long.wav", 1, Extensible("64-bit floating-point samples"), Wine::NoRequest, true},
    {"ffmpeg_pcm16_5.1.wav", 1, Extensible("16-bit PCM"), Wine::NoRequest, true},
    {"ffmpeg_ms_adpcm.wav", 1, NotPlain("Microsoft ADPCM (format tag 2)", true), Wine::NoRequest, true},
    {"ffmpeg_pcm16_mono_pipe.wav", 1, "0.7 s of silence: the data chunk announces 4294967295 bytes, the file holds 22050",
     Wine::Plays, true},
    {"ffmpeg_pcm16_mono_pipe_long.wav", 0,
     Cut("1.50 s", M16_22) + " (the data chunk announces 4294967295 bytes, the file holds 66150)", Wine::Plays, true},
    // Python's wave: plain PCM whatever the sample size or channel count.
    {"wave_pcm16_mono_22050.wav", 0, Then("0.20 s", M16_22, "0.50 s"), Wine::Plays, true},
    {"wave_pcm8_stereo_22050.wav", 0, Then("0.30 s", "8-bit stereo 22050 Hz PCM", "0.40 s"), Wine::Plays, true},
    {"wave_pcm24_mono_44100.wav", 1, WindowsOnly(24), Wine::Plays, true},
    {"wave_pcm32_stereo_22050.wav", 1, WindowsOnly(32), Wine::Plays, true},
    {"wave_pcm16_mono_96000_long.wav", 0, Cut("1.00 s", "16-bit mono 96000 Hz PCM"), Wine::Plays, true},
    {"wave_pcm16_5.1_22050.wav", 1, WindowsTwoChannelsOnly(6), Wine::PlaysBeforeWine10, true},
    // espeak-ng: speech, a little and a lot longer than the gauge plays.
    {"espeak_trim.wav", 0, Cut("0.72 s", M16_22), Wine::Plays, true},
    {"espeak_long.wav", 0, Cut("2.26 s", M16_22), Wine::Plays, true},
    // Crafted: the file and its chunks.
    {"crafted_not_riff.wav", 1, "silent: not a RIFF WAVE file", Wine::NoRequest, false},
    {"crafted_empty.wav", 1, "silent: not a RIFF WAVE file", Wine::NoRequest, false},
    {"crafted_avi_form.wav", 1, "silent: not a RIFF WAVE file", Wine::NoRequest, false},
    {"crafted_no_format.wav", 1, "silent: no format chunk", Wine::NoRequest, false},
    {"crafted_format_14_bytes.wav", 1, "silent: the format chunk is damaged (too short, or its extra bytes missing)",
     Wine::NoRequest, false},
    {"crafted_no_data.wav", 1, "silent: no data chunk", Wine::NoRequest, false},
    {"crafted_data_empty.wav", 1, "0.7 s of silence: the data chunk is empty", Wine::Plays, false},
    {"crafted_all_zero.wav", 1, "0.7 s of silence: every sample it plays is silence", Wine::Plays, false},
    {"crafted_truncated_short.wav", 1, "0.7 s of silence: the data chunk announces 100000 bytes, the file holds 8820",
     Wine::Plays, true},
    {"crafted_truncated_long.wav", 0,
     Cut("0.90 s", M16_22) + " (the data chunk announces 100000 bytes, the file holds 39690)", Wine::Plays, true},
    // sox finds no format there; Python's wave wrote the same samples.
    {"crafted_data_before_format.wav", 0, Then("0.20 s", M16_22, "0.50 s"), Wine::Plays, true,
     "wave_pcm16_mono_22050.wav"},
    {"crafted_list_and_odd_chunk.wav", 0, Then("0.20 s", M16_22, "0.50 s"), Wine::Plays, true},
    {"crafted_pcm8_100_bytes.wav", 0, Then("0.01 s", "8-bit mono 11025 Hz PCM", "0.69 s"), Wine::Plays, true},
    {"crafted_extensible_pcm16_stereo.wav", 1, Extensible("16-bit PCM"), Wine::NoRequest, true},
    {"crafted_extensible_float_quad.wav", 1, Extensible("32-bit floating-point samples"), Wine::NoRequest, true},
    // Crafted: rates; the gauge asks for no buffer outside 100 to 200000 Hz.
    {"crafted_rate_50.wav", 1, "silent: a sample rate of 50 Hz; the gauge plays 100 to 200000 Hz only; resample it "
     "(22050 or 44100 Hz)", Wine::NoRequest, false},
    {"crafted_rate_99.wav", 1, "silent: a sample rate of 99 Hz; the gauge plays 100 to 200000 Hz only; resample it "
     "(22050 or 44100 Hz)", Wine::NoRequest, false},
    {"crafted_rate_100.wav", 0, Cut("1.00 s", "16-bit mono 100 Hz PCM"), Wine::Plays, true},
    {"crafted_rate_200000.wav", 0, Cut("0.80 s", "16-bit mono 200000 Hz PCM"), Wine::Plays, true},
    {"crafted_rate_250000.wav", 1, "silent: a sample rate of 250000 Hz; the gauge plays 100 to 200000 Hz only; "
     "resample it (22050 or 44100 Hz)", Wine::NoRequest, false},
    {"crafted_rate_10mhz.wav", 1, "silent: a sample rate of 10000000 Hz; the gauge plays 100 to 200000 Hz only; "
     "resample it (22050 or 44100 Hz)", Wine::NoRequest, false},
    // Crafted: format records DirectSound refuses.
    {"crafted_block_align_3.wav", 1,
     "silent: DirectSound refuses the format: block align 3, not 2 (1 channels x 16 bits / 8)", Wine::Refused, false},
    {"crafted_block_align_4_mono16.wav", 1,
     "silent: DirectSound refuses the format: block align 4, not 2 (1 channels x 16 bits / 8)", Wine::Refused, false},
    {"crafted_bytes_per_second_odd.wav", 1,
     "silent: DirectSound refuses the format: 22050 bytes per second, not 44100 (22050 Hz x 2-byte blocks)",
     Wine::Plays, true},
    {"crafted_bytes_per_second_zero.wav", 1,
     "silent: DirectSound refuses the format: 0 bytes per second, not 44100 (22050 Hz x 2-byte blocks)",
     Wine::Refused, true},
    {"crafted_bytes_per_second_huge.wav", 1,
     "silent: DirectSound refuses the format: 4294967295 bytes per second, not 44100 (22050 Hz x 2-byte blocks)",
     Wine::Refused, true},
    {"crafted_bytes_per_second_4.wav", 1,
     "silent: DirectSound refuses the format: 4 bytes per second, not 44100 (22050 Hz x 2-byte blocks)",
     Wine::Refused, true},
    {"crafted_channels_zero.wav", 1, "silent: DirectSound refuses a format of 0 channels of 16 bits", Wine::Refused,
     false},
    {"crafted_pcm12.wav", 1, "silent: DirectSound refuses the format: block align 2, not 1 (1 channels x 12 bits / 8)",
     Wine::Refused, false},
    {"crafted_pcm64.wav", 1, std::string("silent: 64-bit PCM samples; the gauge plays 8- or 16-bit PCM (Wine up to 32 bits)") +
     EXPORT_TO_CONVERT, Wine::NoRequest, false},
};

std::string CaseName(const testing::TestParamInfo<CorpusCase>& info)
{
    std::string name = info.param.file;
    name.resize(name.size() - 4);
    for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Corpus, CheckSound, testing::ValuesIn(CORPUS), CaseName);
INSTANTIATE_TEST_SUITE_P(Corpus, MakeSound, testing::ValuesIn(CORPUS), CaseName);

// Both ways: every file the corpus maker (testrig/wav_corpus.py) wrote has a
// row above, so a file added there is tested, and every row's file was
// written.
TEST(SoundCorpus, TheTableNamesEveryFileTheMakerWrote)
{
    std::set<std::string> made, named;
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA(Corpus("*").c_str(), &entry);
    ASSERT_NE(find, INVALID_HANDLE_VALUE) << Corpus("*");
    do
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            made.insert(entry.cFileName);
    while (FindNextFileA(find, &entry));
    FindClose(find);
    for (const CorpusCase& c : CORPUS)
        named.insert(c.file);
    EXPECT_EQ(made, named);
}

// OUT named as IN under any spelling: refused, IN untouched, nothing left.
TEST(MakeSoundSafety, NeverWritesOverInUnderAnySpelling)
{
    ScratchFolder folder;
    const Bytes original = ReadBytes(Corpus("sox_pcm24_stereo.wav"));
    ASSERT_FALSE(original.empty());
    const char* name = "Input_sound_long_name.wav";
    WriteFileBytes(name, original);
    CreateDirectoryA("sub", nullptr);
    char shortName[MAX_PATH] = {};
    GetShortPathNameA(name, shortName, sizeof shortName);
    const bool linked = CreateHardLinkA("linked.wav", name, nullptr) != 0;

    std::vector<std::string> spellings = {name, "INPUT_SOUND_LONG_NAME.WAV", ".\\Input_sound_long_name.wav",
                                          "./Input_sound_long_name.wav", "sub\\..\\Input_sound_long_name.wav",
                                          folder.Path() + "\\" + name};
    if (shortName[0] && std::string(shortName) != name)
        spellings.push_back(shortName);
    if (linked)
        spellings.push_back("linked.wav");
    for (const std::string& out : spellings) {
        EXPECT_EQ(RunMakeSound(name, out), 1) << out;
        EXPECT_EQ(ReadBytes(name), original) << out;
    }
    std::vector<std::string> expected = {name, "sub"};
    if (linked)
        expected.push_back("linked.wav");
    std::vector<std::string> files = FilesIn(folder.Path());
    std::sort(files.begin(), files.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files, expected) << "files left behind";
}

// An existing OUT is replaced whole; one that cannot be written stays as
// it was, and no temporary file stays beside it.
TEST(MakeSoundSafety, OutReplacedWholeOrNotAtAll)
{
    ScratchFolder folder;
    const std::string in = Corpus("sox_float32_mono.wav");
    WriteFileBytes("out.wav", Bytes(100000, 0x55));
    ASSERT_EQ(RunMakeSound(in, "out.wav"), 0);
    const Bytes made = ReadBytes("out.wav");
    ASSERT_GE(made.size(), 44u);
    uint32_t dataSize = 0;
    EXPECT_EQ(FindChunk(made, "data", &dataSize), 44u);
    EXPECT_EQ(made.size(), 44u + dataSize) << "the old file's bytes are gone";
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"out.wav"});

    // Read-only, a folder, a folder that is not there: left as they were.
    const Bytes before = Bytes(300, 0x11);
    WriteFileBytes("locked.wav", before);
    SetFileAttributesA("locked.wav", FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(RunMakeSound(in, "locked.wav"), 1);
    EXPECT_EQ(ReadBytes("locked.wav"), before);
    SetFileAttributesA("locked.wav", FILE_ATTRIBUTE_NORMAL);

    CreateDirectoryA("folder.wav", nullptr);
    EXPECT_EQ(RunMakeSound(in, "folder.wav"), 1);
    EXPECT_NE(GetFileAttributesA("folder.wav") & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_EQ(RunMakeSound(in, "no_such_folder\\out.wav"), 1);
    std::vector<std::string> files = FilesIn(folder.Path());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"folder.wav", "locked.wav", "out.wav"}));
}

int Command(int (*command)(int, char**), std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return command(int(args.size()), argv.data());
}

TEST(SoundCommandLines, ExitCodes)
{
    ScratchFolder folder;
    const std::string good = Corpus("sox_pcm16_mono_22050_short.wav");
    struct Line {
        int (*command)(int, char**);
        std::vector<std::string> args;
        int exitCode;
    } lines[] = {
        {CheckSoundCommand, {"check-sound", "--help"}, 0},
        {CheckSoundCommand, {"check-sound", good}, 0},
        {CheckSoundCommand, {"check-sound"}, 1},  // no Sound\VELK_Trim_Sound.wav here
        {CheckSoundCommand, {"check-sound", "missing.wav"}, 1},
        {CheckSoundCommand, {"check-sound", good, good}, 2},
        {CheckSoundCommand, {"check-sound", "--loud", good}, 2},
        {MakeSoundCommand, {"make-sound", "--help"}, 0},
        {MakeSoundCommand, {"make-sound"}, 2},
        {MakeSoundCommand, {"make-sound", good}, 2},
        {MakeSoundCommand, {"make-sound", good, "a.wav", "b.wav"}, 2},
        {MakeSoundCommand, {"make-sound", "--fast", good, "a.wav"}, 2},
        {MakeSoundCommand, {"make-sound", "missing.wav", "a.wav"}, 1},
        {MakeSoundCommand, {"make-sound", "--volume", "0", good, "a.wav"}, 2},
        {MakeSoundCommand, {"make-sound", "--volume", "1001", good, "a.wav"}, 2},
        {MakeSoundCommand, {"make-sound", "--volume", "loud", good, "a.wav"}, 2},
        {MakeSoundCommand, {"make-sound", good, "a.wav", "--volume"}, 2},
        {MakeSoundCommand, {"make-sound", "--keep-start", "--volume", "60", "missing.wav", "a.wav"}, 1},
    };
    for (const Line& l : lines) {
        std::string shown;
        for (const std::string& a : l.args)
            shown += a + " ";
        EXPECT_EQ(Command(l.command, l.args), l.exitCode) << shown;
    }
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>()) << "files left behind";
    EXPECT_EQ(CheckSoundVerdict("missing.wav").line, "missing.wav: cannot open: no such file");
}

// ---- Compressed WAVs and .mp3 files, through the PC's codecs ----

struct CodecCase {
    const char* file;
    const char* what;  // the verdict after "silent: "
    double minSnrDb;   // OUT against the reference
};

// How far OUT's start may be from 5 ms before the reference's sound, in
// frames: an MP3 decoder's output rises from its own pre-echo, up to a
// frame of 1152 before the sound proper (606 frames seen); the others start
// where the reference does, within 10 ms.
long StartSlack(const CodecCase& c, DWORD rate)
{
    return strstr(c.what, "MP3") ? 1152 : long(rate) / 100;
}

void PrintTo(const CodecCase& c, std::ostream* os)
{
    *os << c.file;
}

constexpr const char PLAIN_WAV_ONLY[] = "; the gauge plays plain PCM WAV files only";
// The same algorithm on both sides (IMA ADPCM, G.711, libgsm's GSM) is
// exact but for rounding at a block's edge; Wine's Microsoft ADPCM rounds
// differently from sox's (49.9 to 59 dB measured: sox's encoding differs
// from run to run); MP3 decoders differ by more (libmpg123 in Wine's codec,
// ffmpeg's own).
constexpr double SAME_ALGORITHM = 90, MS_ADPCM_SNR = 45, MP3_SNR = 30;

std::string TagWhat(const char* format)
{
    return std::string(format) + "; the gauge plays plain PCM only (tag 1)";
}

const CodecCase CODEC_CASES[] = {
    {"msadpcm_8000_mono.wav", "Microsoft ADPCM (format tag 2)", MS_ADPCM_SNR},
    {"msadpcm_22050_mono.wav", "Microsoft ADPCM (format tag 2)", MS_ADPCM_SNR},
    {"msadpcm_44100_stereo.wav", "Microsoft ADPCM (format tag 2)", MS_ADPCM_SNR},
    {"ima_11025_mono.wav", "IMA ADPCM (format tag 17)", SAME_ALGORITHM},
    {"ima_48000_stereo.wav", "IMA ADPCM (format tag 17)", SAME_ALGORITHM},
    {"ima_22050_mono_5s.wav", "IMA ADPCM (format tag 17)", SAME_ALGORITHM},
    {"alaw_8000_mono.wav", "A-law (format tag 6)", SAME_ALGORITHM},
    {"alaw_44100_stereo.wav", "A-law (format tag 6)", SAME_ALGORITHM},
    {"ulaw_22050_stereo.wav", "mu-law (format tag 7)", SAME_ALGORITHM},
    {"gsm_8000_mono.wav", "GSM 6.10 (format tag 49)", SAME_ALGORITHM},
    {"mp3wav_8000_mono.wav", "MP3 (format tag 85)", MP3_SNR},
    {"mp3wav_22050_mono.wav", "MP3 (format tag 85)", MP3_SNR},
    {"mp3wav_44100_stereo.wav", "MP3 (format tag 85)", MP3_SNR},
    {"cbr_44100_stereo_id3.mp3", "an MP3 file (MPEG-1 Layer III, 44100 Hz stereo, 128 kbit/s)", MP3_SNR},
    {"cbr_22050_mono.mp3", "an MP3 file (MPEG-2 Layer III, 22050 Hz mono, 48 kbit/s)", MP3_SNR},
    {"cbr_8000_mono.mp3", "an MP3 file (MPEG-2.5 Layer III, 8000 Hz mono, 16 kbit/s)", MP3_SNR},
    {"cbr_48000_stereo_id3v1.mp3", "an MP3 file (MPEG-1 Layer III, 48000 Hz stereo, 160 kbit/s)", MP3_SNR},
    {"vbr_44100_stereo_id3.mp3", "an MP3 file (MPEG-1 Layer III, 44100 Hz stereo, variable bit rate)", MP3_SNR},
    {"vbr_16000_mono.mp3", "an MP3 file (MPEG-2 Layer III, 16000 Hz mono, variable bit rate)", MP3_SNR},
    {"footer_tag_junk.mp3", "an MP3 file (MPEG-2 Layer III, 22050 Hz mono, 48 kbit/s)", MP3_SNR},
};

std::string FileCaseName(const char* file)
{
    std::string name = file;
    for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

class Compressed : public testing::TestWithParam<CodecCase> {};

// check-sound: silent, and make-sound converts it; the level of what the
// conversion makes. make-sound: 0.7 s from 5 ms before the sound starts,
// played by the module, matching the encoder's own decoding.
TEST_P(Compressed, CheckedAndConvertedThroughThePcsCodec)
{
    const CodecCase& c = GetParam();
    ScratchFolder folder;
    const std::string in = CodecCorpus(c.file);
    const Bytes original = ReadBytes(in);
    ASSERT_FALSE(original.empty()) << in;
    const bool mp3File = std::string(c.file).find(".mp3") != std::string::npos;
    const std::string what = mp3File ? std::string(c.what) + PLAIN_WAV_ONLY : TagWhat(c.what);
    EXPECT_EQ(CheckSoundVerdict(in).line, in + ": silent: " + what + "; " + MAKE_ONE);
    EXPECT_EQ(Command(CheckSoundCommand, {"check-sound", in}), 1);
    const SoundCheck check = ::CheckSound(in);
    EXPECT_EQ(check.codec, SoundCodecNeed::Decodes);
    EXPECT_TRUE(check.measured && check.measuredConverted);
    // After the verdict, check-sound says the level the conversion has.
    const Findings said = CheckSoundFindings(check);
    ASSERT_GE(said.list.size(), 2u);
    EXPECT_EQ(ConsoleLine(said.list[1]).rfind(in + ": once converted, it peaks at ", 0), 0u)
        << ConsoleLine(said.list[1]);

    ASSERT_EQ(Command(MakeSoundCommand, {"make-sound", in, "made.wav"}), 0);
    EXPECT_EQ(ReadBytes(in), original) << "IN changed";
    const Bytes made = ReadBytes("made.wav");
    uint16_t channels = 0;
    uint32_t rate = 0;
    const std::vector<int16_t> out = MadeSamples(made, channels, rate);
    ASSERT_FALSE(out.empty());
    const SoundCheck played = ::CheckSound("made.wav");
    EXPECT_TRUE(played.audible) << SoundVerdictWords(played);
    EXPECT_FALSE(played.start.late) << "make-sound's own sound starts late";
    WriteFileBytes(TRIM_SOUND_PATH, made);
    ExpectModuleAgrees(FireOnce(), Wine::Plays, played, made, 0);

    uint16_t refChannels = 0;
    uint32_t refRate = 0;
    const std::vector<int16_t> ref = Samples16(ReadBytes(CodecReference(c.file)), &refChannels, &refRate);
    ASSERT_FALSE(ref.empty()) << "no reference for " << c.file;
    ASSERT_EQ(channels, refChannels);
    EXPECT_EQ(rate, refRate);
    // Every source is a second or more of sound: after the cut 0.7 s remain.
    EXPECT_EQ(out.size() / channels, size_t(rate) * 7 / 10) << "frames";
    // OUT starts 5 ms before the reference's sound does, give or take the
    // decoders' difference at the start (an MP3 decoder's first frame).
    const long keep = long(rate) * 5 / 1000, refStart = long(FirstLoudFrame(ref, channels));
    // OUT against the encoder's own decoding, the fade at OUT's end left out:
    // lag is where OUT's first frame lies in the reference.
    const SignalMatch m = MatchSignal(out, ref, channels, long(rate) / 5, size_t(rate) * 6 / 1000);
    printf("[ measured ] %-28s OUT from ref frame %5ld (its sound at %5ld)  correlation %.6f  SNR %6.1f dB  "
           "peak %.1f dBFS (check-sound %.1f)\n",
           c.file, m.lag, refStart, m.correlation, m.snrDb, SoundMeasureLevel(out, channels).dbfs, check.level.dbfs);
    EXPECT_GT(m.correlation, 0.99);
    EXPECT_GE(m.snrDb, c.minSnrDb);
    EXPECT_LE(std::abs(m.lag - (refStart - keep)), StartSlack(c, rate)) << "start against the reference's";
    // check-sound's level is the converted sound's, as the gauge would play it.
    EXPECT_NEAR(check.level.dbfs, SoundMeasureLevel(out, channels).dbfs, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Codec, Compressed, testing::ValuesIn(CODEC_CASES),
                         [](const testing::TestParamInfo<CodecCase>& info) { return FileCaseName(info.param.file); });

// Files the setup program cannot take: what check-sound says (after
// "FILE: silent: ") and make-sound's refusal (after "IN: "), both exit 1,
// nothing written.
struct Untaken {
    const char* file;
    std::string verdict;
    std::string refusal;
};

std::string OtherKind(const char* kind)
{
    return std::string(kind) + PLAIN_WAV_ONLY + EXPORT_TO_CONVERT;
}

std::string NotTaken(const char* kind)
{
    return std::string("cannot convert ") + kind + "; make-sound takes WAV and MP3 files" + EXPORT_TO_CONVERT;
}

const Untaken UNTAKEN[] = {
    // Wine's G.711 codec takes 8000, 11025, 22050 and 44100 Hz only.
    {"ulaw_16000_mono.wav",
     TagWhat("mu-law (format tag 7)") + ", and this PC's codec refuses its format record (damaged, or a rate or "
                                        "channel count the codec does not take)" + EXPORT_TO_CONVERT,
     "the PC's codec refuses its mu-law (format tag 7) format record (damaged, or a rate or channel count the "
     "codec does not take)" + std::string(EXPORT_TO_CONVERT)},
    {"vorbis.ogg", OtherKind("an Ogg file (Vorbis, Opus or FLAC inside)"),
     NotTaken("an Ogg file (Vorbis, Opus or FLAC inside)")},
    {"sound.flac", OtherKind("a FLAC file"), NotTaken("a FLAC file")},
    {"adts.aac", OtherKind("an AAC file"), NotTaken("an AAC file")},
    {"sound.m4a", OtherKind("an M4A or MP4 file (AAC or ALAC inside)"),
     NotTaken("an M4A or MP4 file (AAC or ALAC inside)")},
    {"sound.wma", OtherKind("a WMA file"), NotTaken("a WMA file")},
    // MPEG Layer II is no Layer III: not a kind make-sound knows.
    {"layer2.mp3", "not a RIFF WAVE file", "not a RIFF WAVE file"},
};

void PrintTo(const Untaken& c, std::ostream* os)
{
    *os << c.file;
}

class NotTakenFile : public testing::TestWithParam<Untaken> {};

TEST_P(NotTakenFile, RefusedByNameNothingWritten)
{
    const Untaken& c = GetParam();
    ScratchFolder folder;
    const std::string in = CodecCorpus(c.file);
    EXPECT_EQ(CheckSoundVerdict(in).line, in + ": silent: " + c.verdict);
    EXPECT_EQ(Command(CheckSoundCommand, {"check-sound", in}), 1);
    Findings said;
    EXPECT_EQ(::MakeSound(in, "made.wav", said), 1);
    ASSERT_FALSE(said.list.empty());
    EXPECT_EQ(ConsoleLine(said.list.back()), in + ": " + c.refusal);
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>()) << "files left behind";
}

INSTANTIATE_TEST_SUITE_P(Codec, NotTakenFile, testing::ValuesIn(UNTAKEN),
                         [](const testing::TestParamInfo<Untaken>& info) { return FileCaseName(info.param.file); });

// ---- Damaged compressed files ----

enum class Harm {
    CutMidBlock,      // the file ends inside a block (or frame) a third of the way in
    BlockHeaders,     // every ADPCM block's header from the third on set to 0xFF
    MiddleGarbage,    // the middle third of the data set to 0xFF (sync-like bytes for MP3)
    MiddleZeroed,     // the middle third zeroed
    AnnouncesMore,    // the data chunk announces ten times what the file holds
    BlockAlignZero,   // the format record's block align 0
    RateZero,         // the format record's rate 0
    UnknownTag,       // a format tag no codec knows (0x1234)
    TagPastEnd,       // .mp3: an ID3v2 tag that says it is longer than the file
    TagOnly,          // .mp3: the ID3v2 tag and nothing after it
};

struct DamagedCase {
    const char* file;
    Harm harm;
    int makeSound;       // make-sound's exit code
    const char* said;    // in make-sound's line
    const char* verdict; // in check-sound's
};

void PrintTo(const DamagedCase& c, std::ostream* os)
{
    *os << c.file << " " << int(c.harm);
}

uint32_t U32At(const Bytes& b, size_t at)
{
    uint32_t v;
    memcpy(&v, &b[at], 4);
    return v;
}

Bytes Harmed(const Bytes& file, Harm harm)
{
    Bytes b = file;
    const size_t format = FindChunk(b, "fmt ");
    uint32_t size = 0;
    const size_t data = FindChunk(b, "data", &size);
    const size_t begin = data ? data : 0, length = data ? std::min<size_t>(size, b.size() - data) : b.size();
    uint16_t align = 0;
    if (format)
        memcpy(&align, &b[format + 12], 2);
    switch (harm) {
    case Harm::CutMidBlock: b.resize(begin + length / 3 + (align > 1 ? align / 2 : 101)); break;
    case Harm::BlockHeaders:
        for (size_t block = begin + 2 * size_t(align); block + 8 <= begin + length; block += align)
            memset(&b[block], 0xFF, 8);
        break;
    case Harm::MiddleGarbage:
    case Harm::MiddleZeroed:
        memset(&b[begin + length / 3], harm == Harm::MiddleZeroed ? 0x00 : 0xFF, length / 3);
        break;
    case Harm::AnnouncesMore: {
        const uint32_t more = size * 10;
        memcpy(&b[data - 4], &more, 4);
        break;
    }
    case Harm::BlockAlignZero: b[format + 12] = b[format + 13] = 0; break;
    case Harm::RateZero: memset(&b[format + 4], 0, 4); break;
    case Harm::UnknownTag: b[format] = 0x34, b[format + 1] = 0x12; break;
    case Harm::TagPastEnd:
    case Harm::TagOnly: {
        // A tag of its own in front: 10 bytes of header, 100 of body.
        const uint32_t body = harm == Harm::TagPastEnd ? 0x0FFFFFF : 100;
        Bytes tag(110, 0);
        const uint8_t head[10] = {'I', 'D', '3', 3, 0, 0, uint8_t(body >> 21 & 0x7F), uint8_t(body >> 14 & 0x7F),
                                  uint8_t(body >> 7 & 0x7F), uint8_t(body & 0x7F)};
        memcpy(tag.data(), head, sizeof head);
        if (harm == Harm::TagOnly)
            b = tag;
        else
            b.insert(b.begin(), tag.begin(), tag.end());
        break;
    }
    }
    return b;
}

const DamagedCase DAMAGED[] = {
    // Cut short: the whole blocks before the cut are the sound.
    {"msadpcm_22050_mono.wav", Harm::CutMidBlock, 0, "0.3", "make one with make-sound"},
    {"ima_48000_stereo.wav", Harm::CutMidBlock, 0, "0.3", "make one with make-sound"},
    {"gsm_8000_mono.wav", Harm::CutMidBlock, 0, "0.3", "make one with make-sound"},
    {"cbr_22050_mono.mp3", Harm::CutMidBlock, 0, "0.3", "make one with make-sound"},
    // Damaged blocks and frames: the part before the damage, said, or a
    // refusal, never noise (Wine's IMA codec decodes a block whose step
    // index is past 88 into loud noise without a word).
    {"msadpcm_22050_mono.wav", Harm::BlockHeaders, 0, "before its damaged data", "make one with make-sound"},
    {"ima_11025_mono.wav", Harm::BlockHeaders, 0, "before its damaged data", "make one with make-sound"},
    {"mp3wav_44100_stereo.wav", Harm::MiddleGarbage, 0, "before its damaged data", "make one with make-sound"},
    {"cbr_44100_stereo_id3.mp3", Harm::MiddleGarbage, 0, "before its damaged data", "make one with make-sound"},
    {"vbr_16000_mono.mp3", Harm::MiddleZeroed, 1, "damaged: nothing of its MP3 data decodes",
     "nothing of its data decodes: the file is damaged"},
    // Headers that lie.
    {"ima_11025_mono.wav", Harm::AnnouncesMore, 0, "warning: the data chunk announces", "make one with make-sound"},
    {"msadpcm_22050_mono.wav", Harm::BlockAlignZero, 1, "the PC's codec refuses its", "this PC's codec refuses"},
    {"alaw_8000_mono.wav", Harm::RateZero, 1, "the PC's codec refuses its", "this PC's codec refuses"},
    {"alaw_8000_mono.wav", Harm::UnknownTag, 1, "format tag 4660 (0x1234): this PC has no codec to decode it",
     "this PC has no codec to decode it"},
    {"cbr_22050_mono.mp3", Harm::TagPastEnd, 1, "ID3 tag runs past its end", "ID3 tag runs past its end"},
    {"cbr_22050_mono.mp3", Harm::TagOnly, 1, "without MPEG Layer III audio", "without MPEG Layer III audio"},
};

class DamagedFile : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFile, RefusedOrThePartThatDecodesSaidInUnchangedOutWholeOrAbsent)
{
    const DamagedCase& c = GetParam();
    ScratchFolder folder;
    const Bytes original = ReadBytes(CodecCorpus(c.file));
    ASSERT_FALSE(original.empty());
    const Bytes damaged = Harmed(original, c.harm);
    const std::string in = std::string("damaged") + strrchr(c.file, '.');
    WriteFileBytes(in, damaged);

    const std::string verdict = CheckSoundVerdict(in).line;
    EXPECT_NE(verdict.find(c.verdict), std::string::npos) << verdict;
    EXPECT_EQ(Command(CheckSoundCommand, {"check-sound", in}), 1);
    Findings said;
    EXPECT_EQ(::MakeSound(in, "made.wav", said), c.makeSound);
    std::string lines;
    for (const Finding& f : said.list)
        lines += ConsoleLine(f) + "\n";
    EXPECT_NE(lines.find(c.said), std::string::npos) << lines;
    printf("[ damaged  ] %s\n%s", verdict.c_str(), lines.c_str());
    EXPECT_EQ(ReadBytes(in), damaged) << "IN changed";
    if (c.makeSound != 0) {
        EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{in}) << "OUT or a scratch file written";
        return;
    }
    const Bytes made = ReadBytes("made.wav");
    uint32_t dataSize = 0;
    ASSERT_EQ(FindChunk(made, "data", &dataSize), 44u);
    EXPECT_EQ(made.size(), 44u + dataSize) << "OUT whole";
    EXPECT_EQ(U32At(made, 4), made.size() - 8);
    const SoundCheck check = ::CheckSound("made.wav");
    EXPECT_TRUE(check.audible) << SoundVerdictWords(check);
}

INSTANTIATE_TEST_SUITE_P(Codec, DamagedFile, testing::ValuesIn(DAMAGED));

// ---- Loudness ----

int PeakOf(const std::vector<int16_t>& s)
{
    int peak = 0;
    for (int16_t v : s)
        peak = std::max(peak, std::abs(int(v)));
    return peak;
}

struct LoudCase {
    const char* name;
    bool floatSamples;
    double tonePeak;   // of full scale
    const char* volume;
    int outPeak;       // OUT's largest |sample|
    const char* words; // how make-sound's line ends
};

void PrintTo(const LoudCase& c, std::ostream* os)
{
    *os << c.name;
}

// 0.5 of full scale is 16384; 2.0 is a float sound above full scale,
// which the volume brings down before it is rounded to 16 bits.
const LoudCase LOUD[] = {
    {"At10", false, 0.5, "10", 1638, "from 1-channel 16-bit PCM (format tag 1), at 10 % volume"},
    {"At60", false, 0.5, "60", 9830, "from 1-channel 16-bit PCM (format tag 1), at 60 % volume"},
    {"At100", false, 0.5, "100", 16384, "from 1-channel 16-bit PCM (format tag 1)"},
    {"At150", false, 0.5, "150", 24576, "from 1-channel 16-bit PCM (format tag 1), at 150 % volume"},
    {"At400", false, 0.5, "400", 32768,
     "from 1-channel 16-bit PCM (format tag 1), at 199.9 % volume, the loudest that does not clip (400 % would)"},
    {"FloatOverFullScaleAt40", true, 2.0, "40", 26214,
     "from 1-channel 32-bit floating-point samples (format tag 3), at 40 % volume"},
    {"FloatOverFullScaleAt60", true, 2.0, "60", 32768,
     "from 1-channel 32-bit floating-point samples (format tag 3), at 49.9 % volume, the loudest that does not "
     "clip (60 % would)"},
};

class Loudness : public testing::TestWithParam<LoudCase> {};

TEST_P(Loudness, OutsPeakAtTheVolumeAskedOrTheLoudestThatDoesNotClip)
{
    const LoudCase& c = GetParam();
    ScratchFolder folder;
    const std::vector<double> tone = Tone(c.tonePeak);
    WriteFileBytes("in.wav", c.floatSamples ? FloatWave(tone) : Pcm16Wave(tone));
    Findings said;
    SoundOptions options;
    options.volumePercent = atof(c.volume);
    ASSERT_EQ(::MakeSound("in.wav", "out.wav", said, options), 0);
    ASSERT_EQ(said.list.size(), 1u);
    const std::string line = ConsoleLine(said.list[0]);
    EXPECT_EQ(line, std::string("out.wav: 0.50 s of 16-bit mono 22050 Hz PCM ") + c.words);
    uint16_t channels = 0;
    uint32_t rate = 0;
    const std::vector<int16_t> out = MadeSamples(ReadBytes("out.wav"), channels, rate);
    // Within one step of rounding (a limited volume is floored to 0.1 % in
    // words only); never past full scale.
    EXPECT_NEAR(PeakOf(out), c.outPeak, 1);
    const SoundLevel level = SoundMeasureLevel(out, channels);
    EXPECT_NE(level.loudness, SoundLoudness::Clipped);
    // The same with the command line, and its --volume as a pilot types it.
    ASSERT_EQ(Command(MakeSoundCommand, {"make-sound", "--volume", std::string(c.volume) + "%", "in.wav", "cmd.wav"}),
              0);
    EXPECT_EQ(ReadBytes("cmd.wav"), ReadBytes("out.wav"));
}

INSTANTIATE_TEST_SUITE_P(Tone, Loudness, testing::ValuesIn(LOUD),
                         [](const testing::TestParamInfo<LoudCase>& info) { return std::string(info.param.name); });

// Samples of x at or past full scale once written as 16 bits, in runs of
// three or more.
size_t ClippedRuns(const std::vector<double>& x)
{
    size_t count = 0, run = 0;
    for (size_t i = 0; i <= x.size(); ++i) {
        if (i < x.size() && std::fabs(x[i] * 32768) >= 32766.5) {
            ++run;
            continue;
        }
        count += run >= 3 ? run : 0;
        run = 0;
    }
    return count;
}

// The same for 8-bit samples, whose full scale is 0 and 255.
size_t ClippedRuns8(const std::vector<double>& x)
{
    size_t count = 0, run = 0;
    for (size_t i = 0; i <= x.size(); ++i) {
        const long b = i < x.size() ? std::lround(128 + x[i] * 128) : 128;
        if (b <= 0 || b >= 255) {
            ++run;
            continue;
        }
        count += run >= 3 ? run : 0;
        run = 0;
    }
    return count;
}

// check-sound's level line: normal, very quiet (with its advice), clipped.
TEST(Loudness, CheckSoundSaysTheLevelOfWhatTheGaugePlays)
{
    ScratchFolder folder;
    struct Level {
        Bytes file;
        std::vector<std::string> lines;  // after the verdict, each after "in.wav: "
    } levels[] = {
        {Pcm16Wave(Tone(0.5)), {"the part the gauge plays peaks at -6.0 dBFS"}},
        {Pcm16Wave(Tone(600.0 / 32768)),
         {"very quiet: the part the gauge plays peaks at -34.7 dBFS, lost under the simulator's own sound; "
          "make-sound --volume PERCENT makes one louder or quieter"}},
        {Pcm16Wave(Tone(1.5)),
         {"clipped: the part the gauge plays peaks at 0.0 dBFS, with " + std::to_string(ClippedRuns(Tone(1.5))) +
          " samples in runs at full scale"}},
        {FloatWave(Tone(0.5)), {"once converted, it peaks at -6.0 dBFS"}},
        // 8-bit full scale is 255 above its rest as well as 0 below it.
        {Pcm8Wave(Tone(1.5)),
         {"clipped: the part the gauge plays peaks at 0.0 dBFS, with " + std::to_string(ClippedRuns8(Tone(1.5))) +
          " samples in runs at full scale"}},
    };
    for (const Level& l : levels) {
        WriteFileBytes("in.wav", l.file);
        const Findings said = CheckSoundFindings(::CheckSound("in.wav"));
        std::vector<std::string> lines;
        for (size_t i = 1; i < said.list.size(); ++i)
            lines.push_back(ConsoleLine(said.list[i]));
        std::vector<std::string> expected;
        for (const std::string& e : l.lines)
            expected.push_back("in.wav: " + e);
        EXPECT_EQ(lines, expected);
    }
}

// ---- The start ----

struct StartCase {
    const char* name;
    size_t silentFrames;  // at 22050 Hz
    const char* late;     // check-sound's start line, "" for none
    size_t cut;           // frames make-sound cuts: all but 5 ms (110 frames)
    const char* cutWords; // in make-sound's line
};

void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.name;
}

const StartCase STARTS[] = {
    {"None", 0, "", 0, ""},
    {"Ms5", 110, "", 0, ""},
    {"Ms50", 1103, "starts after 0.05 s of silence: the gauge plays it that late; make-sound cuts it", 993,
     ", 0.05 s of silence at the start cut"},
    {"Ms200", 4410, "starts after 0.20 s of silence: the gauge plays it that late; make-sound cuts it", 4300,
     ", 0.20 s of silence at the start cut"},
};

class Start : public testing::TestWithParam<StartCase> {};

TEST_P(Start, CheckSoundSaysALateStartMakeSoundCutsItKeepStartKeepsIt)
{
    const StartCase& c = GetParam();
    ScratchFolder folder;
    const Bytes in = Pcm16Wave(Tone(0.5, 0.5, c.silentFrames));
    WriteFileBytes("in.wav", in);
    const SoundCheck check = ::CheckSound("in.wav");
    ASSERT_TRUE(check.audible);
    EXPECT_EQ(check.start.silentFrames, c.silentFrames);
    const Findings level = CheckSoundFindings(check);
    const std::string said = level.list.size() > 2 ? ConsoleLine(level.list[2]) : "";
    EXPECT_EQ(said, *c.late ? std::string("in.wav: ") + c.late : "");

    // By default: all but 5 ms of the silence cut, the rest as it was.
    Findings made;
    ASSERT_EQ(::MakeSound("in.wav", "out.wav", made), 0);
    const std::string line = ConsoleLine(made.list.back());
    EXPECT_EQ(line.find(", cut at"), std::string::npos) << line;
    if (*c.cutWords) {
        EXPECT_NE(line.find(c.cutWords), std::string::npos) << line;
    } else {
        EXPECT_EQ(line.find("start cut"), std::string::npos) << line;
    }
    uint16_t channels = 0;
    uint32_t rate = 0;
    const std::vector<int16_t> out = MadeSamples(ReadBytes("out.wav"), channels, rate);
    const std::vector<int16_t> all = Samples16(in);
    ASSERT_EQ(out.size(), all.size() - c.cut);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), all.begin() + long(c.cut))) << "not IN from the cut on";
    EXPECT_FALSE(::CheckSound("out.wav").start.late);

    // --keep-start: IN's samples whole.
    ASSERT_EQ(Command(MakeSoundCommand, {"make-sound", "--keep-start", "in.wav", "kept.wav"}), 0);
    EXPECT_EQ(Samples16(ReadBytes("kept.wav")), all);

    // Put in place as it is only when nothing would change it.
    EXPECT_EQ(PlanSound(CheckSoundOnce("in.wav")).kind, c.cut ? SoundPlanKind::Convert : SoundPlanKind::Copy);
    SoundOptions keepStart;
    keepStart.keepStart = true;
    EXPECT_EQ(PlanSound(CheckSoundOnce("in.wav"), keepStart).kind, SoundPlanKind::Copy);
    SoundOptions quieter;
    quieter.volumePercent = 60;
    const SoundPlan plan = PlanSound(CheckSoundOnce("in.wav"), quieter);
    EXPECT_EQ(plan.kind, SoundPlanKind::Convert);
    EXPECT_EQ(plan.shaped.volume.fate, SoundVolumeFate::Scaled);
}

INSTANTIATE_TEST_SUITE_P(Tone, Start, testing::ValuesIn(STARTS),
                         [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// Play with a plan: a conversion plays through a scratch file that is gone
// again; a refusal plays nothing.
TEST(PlayPlan, ConversionPlaysThroughAScratchFileRefusalPlaysNothing)
{
    ScratchFolder folder;
    // %TEMP% of our own, so that no other test's scratch files count.
    CreateDirectoryA("temp", nullptr);
    const std::string temp = folder.Path() + "\\temp";
    char oldTmp[MAX_PATH] = {};
    const DWORD hadTmp = GetEnvironmentVariableA("TMP", oldTmp, sizeof oldTmp);
    SetEnvironmentVariableA("TMP", temp.c_str());
    WriteFileBytes("in.wav", Pcm16Wave(Tone(0.5)));
    SoundOptions quieter;
    quieter.volumePercent = 60;
    const SoundPlan convert = PlanSound(CheckSoundOnce("in.wav"), quieter);
    ASSERT_EQ(convert.kind, SoundPlanKind::Convert);
    PlayRequest request;
    request.path = "in.wav";
    request.plan = &convert;
    const PlayResult played = PlayAsGauge(request);
    EXPECT_EQ(played.outcome, PlayOutcome::Playing);
    // The cue's buffer holds the conversion's samples, not the file's.
    void* p1 = nullptr;
    DWORD n1 = 0;
    ASSERT_NE(buffer, nullptr);
    ASSERT_EQ(buffer->Lock(0, 0, &p1, &n1, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
    const std::string wav = convert.wav;
    ASSERT_GE(n1, wav.size() - 44);
    EXPECT_EQ(memcmp(p1, wav.data() + 44, wav.size() - 44), 0);
    buffer->Unlock(p1, n1, nullptr, 0);
    StopPlaying();
    EXPECT_EQ(FilesIn(temp), std::vector<std::string>()) << "a scratch file left in %TEMP%";
    SetEnvironmentVariableA("TMP", hadTmp ? oldTmp : nullptr);

    WriteFileBytes("bad.wav", Bytes{'n', 'o', 'p', 'e'});
    const SoundPlan refuse = PlanSound(CheckSoundOnce("bad.wav"));
    ASSERT_EQ(refuse.kind, SoundPlanKind::Refuse);
    request.path = "bad.wav";
    request.plan = &refuse;
    EXPECT_EQ(PlayAsGauge(request).outcome, PlayOutcome::NothingToPlay);
    StopPlaying();
}

// Playing opens DirectSound, which starts threads of its own; stopping ends
// them all again, so that the window's end kills none of DirectSound's.
TEST(PlayPlan, StoppingEndsEveryThreadThePlayStarted)
{
    ScratchFolder folder;
    WriteFileBytes("in.wav", Pcm16Wave(Tone(0.5)));
    SCOPED_TRACE("threads");  // GoogleTest's own thread for traces, started before counting
    ASSERT_TRUE(WaitForThreadsSettled(30000));
    const int before = TakeThreadCensus().others;
    PlayRequest request;
    request.path = "in.wav";
    ASSERT_EQ(PlayAsGauge(request).outcome, PlayOutcome::Playing);
    EXPECT_GT(TakeThreadCensus().others, before) << "DirectSound started no thread";
    StopPlaying();
    // A thread may still be on its way out when the release returns.
    int after = TakeThreadCensus().others;
    for (int i = 0; i < 3000 && after != before; ++i) {
        Sleep(10);
        after = TakeThreadCensus().others;
    }
    EXPECT_EQ(after, before);
}

// ---- A plan at each volume, from one check ----

struct ReadOnce {
    const char* name;
    const char* codecFile;  // from the codec corpus; nullptr: a 16-bit PCM tone made here
    long opens;             // of the check: the wave reader's, and for an .mp3 the MP3 reader's
    long decodes;           // of the check: one codec run for a compressed sound
};

void PrintTo(const ReadOnce& c, std::ostream* os)
{
    *os << c.name;
}

const ReadOnce READ_ONCE[] = {
    {"MsAdpcm", "msadpcm_22050_mono.wav", 1, 1},
    {"MuLawStereo", "ulaw_22050_stereo.wav", 1, 1},
    {"Mp3", "cbr_44100_stereo_id3.mp3", 2, 1},
    {"Pcm16", nullptr, 1, 0},
};

class PlanFromCheck : public testing::TestWithParam<ReadOnce> {};

// The window checks a sound once, when it is offered, and plans it again at
// every stop of its volume slider: those plans share that one check, read
// no file and run no codec, and make the bytes a plan of the file itself
// makes.
TEST_P(PlanFromCheck, ReadsNoFileDecodesNothingAndMakesTheFilesOwnBytes)
{
    const ReadOnce& c = GetParam();
    ScratchFolder folder;
    const std::string path = c.codecFile ? CodecCorpus(c.codecFile) : "in.wav";
    if (!c.codecFile)
        WriteFileBytes(path, Pcm16Wave(Tone(0.5, 0.5, 2000)));
    CountImports counting;
    ASSERT_TRUE(counting.Installed());

    counting.Taken();
    const CheckedSound check = CheckSoundOnce(path);
    const ImportCounts checked = counting.Taken();
    ASSERT_TRUE(check->samples.refusal == ConvertRefusal::None);
    EXPECT_EQ(checked.fileOpens, c.opens);
    EXPECT_EQ(checked.codecStreams, c.decodes);

    std::string previous;
    for (double percent : {60.0, 150.0, 100.0}) {
        const SoundOptions options = {percent, false};
        const SoundPlan stop = PlanSound(check, options);
        const ImportCounts cost = counting.Taken();
        EXPECT_EQ(cost.fileOpens, 0) << percent;
        EXPECT_EQ(cost.codecStreams, 0) << percent;
        EXPECT_EQ(cost.codecPieces, 0) << percent;
        ASSERT_EQ(stop.kind, SoundPlanKind::Convert) << percent;
        EXPECT_EQ(stop.check, check) << "a plan of its own copy of the check";
        EXPECT_TRUE(stop.wav == PlanSound(CheckSoundOnce(path), options).wav) << percent;
        EXPECT_NE(stop.wav, previous) << percent;
        previous = stop.wav;
        counting.Taken();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PlanFromCheck, testing::ValuesIn(READ_ONCE),
                         [](const testing::TestParamInfo<ReadOnce>& info) { return std::string(info.param.name); });

// The sound in place as its own source, as the window puts it at a volume:
// a conversion of it replaces it and keeps it as the backup; a copy of it
// changes nothing.
TEST(PutSoundInPlace, OntoItselfAConversionReplacesItACopyChangesNothing)
{
    ScratchFolder folder;
    const std::string inPlace = folder.Path() + "\\Sound\\VELK_Trim_Sound.wav";
    const Bytes old = Pcm16Wave(Tone(0.5));
    WriteFileBytes(inPlace, old);

    const SoundPlan copy = PlanSound(CheckSoundOnce(inPlace));
    ASSERT_EQ(copy.kind, SoundPlanKind::Copy);
    const SoundPlaced same = PutSoundInPlace(folder.Path(), copy);
    EXPECT_EQ(same.outcome, PlacedOutcome::AlreadyThere);
    EXPECT_EQ(same.target, inPlace);
    EXPECT_EQ(same.backup, "");
    EXPECT_TRUE(ReadBytes(inPlace) == old) << "the sound in place changed";
    EXPECT_EQ(FilesIn(folder.Path() + "\\Sound"), std::vector<std::string>{"VELK_Trim_Sound.wav"});

    SoundOptions quieter;
    quieter.volumePercent = 60;
    quieter.keepStart = true;
    const SoundPlan convert = PlanSound(CheckSoundOnce(inPlace), quieter);
    ASSERT_EQ(convert.kind, SoundPlanKind::Convert);
    const SoundPlaced placed = PutSoundInPlace(folder.Path(), convert);
    EXPECT_EQ(placed.outcome, PlacedOutcome::Placed);
    EXPECT_EQ(placed.target, inPlace);
    EXPECT_EQ(placed.backup, inPlace + ".bak");
    const Bytes written = ReadBytes(inPlace);
    EXPECT_TRUE(written == Bytes(convert.wav.begin(), convert.wav.end()));
    EXPECT_FALSE(written == old);
    EXPECT_TRUE(ReadBytes(inPlace + ".bak") == old) << "the backup is not the sound as it was";
}

// A refused plan, and a sound in place that cannot be replaced: said as
// values, and nothing changed.
TEST(PutSoundInPlace, RefusedOrReadOnlyChangesNothing)
{
    ScratchFolder folder;
    const std::string inPlace = folder.Path() + "\\Sound\\VELK_Trim_Sound.wav";
    const Bytes old = Pcm16Wave(Tone(0.5));
    WriteFileBytes(inPlace, old);
    WriteFileBytes("silence.wav", Pcm16Wave(Tone(0)));
    WriteFileBytes("mine.wav", Pcm16Wave(Tone(0.25)));

    EXPECT_EQ(PutSoundInPlace(folder.Path(), PlanSound(CheckSoundOnce("silence.wav"))).outcome, PlacedOutcome::Refused);
    ASSERT_TRUE(SetFileAttributesA(inPlace.c_str(), FILE_ATTRIBUTE_READONLY));
    const SoundPlaced readOnly = PutSoundInPlace(folder.Path(), PlanSound(CheckSoundOnce("mine.wav")));
    SetFileAttributesA(inPlace.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(readOnly.outcome, PlacedOutcome::CannotChange);
    EXPECT_EQ(readOnly.problem.refusal, FileRefusal::ReadOnly);
    EXPECT_TRUE(ReadBytes(inPlace) == old) << "the sound in place changed";
    EXPECT_EQ(FilesIn(folder.Path() + "\\Sound"), std::vector<std::string>{"VELK_Trim_Sound.wav"});
}

// One backup: the sound before the first put in place, kept through every
// later one.
TEST(PutSoundInPlace, TheBackupIsTheSoundBeforeTheFirstPutAndStays)
{
    ScratchFolder folder;
    const std::string inPlace = folder.Path() + "\\Sound\\VELK_Trim_Sound.wav";
    const Bytes pilots = Pcm16Wave(Tone(0.5));
    WriteFileBytes(inPlace, pilots);
    for (const double level : {0.25, 0.125}) {
        const std::string source = folder.Path() + "\\mine.wav";
        const Bytes mine = Pcm16Wave(Tone(level));
        WriteFileBytes(source, mine);
        ASSERT_EQ(PutSoundInPlace(folder.Path(), PlanSound(CheckSoundOnce(source))).outcome, PlacedOutcome::Placed);
        EXPECT_TRUE(ReadBytes(inPlace) == mine);
        EXPECT_TRUE(ReadBytes(inPlace + ".bak") == pilots) << "the backup is not the sound before the first put";
        EXPECT_EQ(FilesIn(folder.Path() + "\\Sound"),
                  (std::vector<std::string>{"VELK_Trim_Sound.wav", "VELK_Trim_Sound.wav.bak"}));
    }
}

}  // namespace
