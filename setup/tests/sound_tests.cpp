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

#include "testrig/gauge_driver.h"
#include "setup/console/commands.h"
#include "setup/work/sound_check.h"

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

    const SoundCheck check = SoundCheckFile(TRIM_SOUND_PATH);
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
// signal-to-noise ratio of 50 dB instead (Wine's against sox's: 58 dB).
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
        EXPECT_GE(noise == 0 ? 200 : 10 * std::log10(signal / noise), 50.0) << "SNR against sox, dB";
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
    const SoundCheck check = SoundCheckFile("made.wav");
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
    {"crafted_pcm64.wav", 1, std::string("silent: 64-bit PCM samples; the gauge plays 8- or 16-bit PCM (Wine up to 32 bits); ") +
     EXPORT, Wine::NoRequest, false},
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

}  // namespace
