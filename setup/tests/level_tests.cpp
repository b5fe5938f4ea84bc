// The level and start of a sound (setup/work/sound_level): peaks and dBFS
// against sox's own figures for sox-made sounds, then generated tones and
// silences of known peak and length: clipping and very quiet at their
// edges, the start behind zeros, behind low noise and on one channel of
// two, the cut of leading silence, and volumes on tones of -6, 0 and -40
// dBFS as the conversion's shaping applies them, limited where they would
// clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "setup/words/format_words.h"
#include "setup/words/sound_words.h"
#include "setup/work/sounds/sound_plan.h"
#include "setup/work/sounds/sound_format.h"
#include "setup/work/sounds/sound_level.h"
#include "setup/work/sounds/sound_shape.h"
#include "testrig/unix_path.h"

namespace {

using Samples = std::vector<int16_t>;

// A tone whose crests fall on samples: a cosine of 40 samples a period,
// exactly peak at the top and -peak at the bottom, saturated to 16 bits
// (so that a peak past full scale makes flat tops).
Samples Tone(double peak, size_t frames)
{
    Samples s(frames);
    for (size_t k = 0; k < frames; ++k) {
        const double v = std::round(peak * std::cos(2 * 3.14159265358979323846 * double(k % 40) / 40));
        s[k] = int16_t(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
    }
    return s;
}

// Noise whose samples stay within +-limit and reach both ends.
Samples Noise(int32_t limit, size_t count, uint32_t seed)
{
    Samples s(count);
    for (size_t i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        s[i] = int16_t(int32_t(seed >> 16) % (2 * limit + 1) - limit);
    }
    if (count >= 2) {
        s[0] = int16_t(limit);
        s[count - 1] = int16_t(-limit);
    }
    return s;
}

int32_t Peak(const Samples& s)
{
    int32_t p = 0;
    for (int16_t v : s)
        p = std::max(p, std::abs(int32_t(v)));
    return p;
}

// --- Peaks against sox ----------------------------------------------------

Samples ReadRaw(const std::string& path)
{
    Samples s;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return s;
    int16_t buffer[4096];
    size_t got;
    while ((got = fread(buffer, sizeof buffer[0], 4096, f)) > 0)
        s.insert(s.end(), buffer, buffer + got);
    fclose(f);
    return s;
}

TEST(SoundLevelSox, PeakAndDbfsAgreeWithSoxStatAndStats)
{
    const std::string folder = FromUnix(LEVEL_REFERENCE_DIR) + "\\";
    FILE* list = fopen((folder + "levels.txt").c_str(), "r");
    ASSERT_NE(list, nullptr) << folder << "levels.txt";
    char name[64];
    int channels;
    double high, low, peakDb;
    int sounds = 0;
    while (fscanf(list, "%63s %d %lf %lf %lf", name, &channels, &high, &low, &peakDb) == 5) {
        SCOPED_TRACE(name);
        const Samples s = ReadRaw(folder + name + ".raw");
        ASSERT_GT(s.size(), 1000u);
        const SoundLevel level = SoundMeasureLevel(s, channels);
        // stat prints six decimals, stats two.
        EXPECT_NEAR(level.fraction, std::max(high, -low), 1e-6);
        EXPECT_NEAR(level.dbfs, peakDb, 0.005 + 1e-9);
        ++sounds;
    }
    fclose(list);
    EXPECT_EQ(sounds, 6);  // every sound the script makes was read
}

// --- Level: peak, clipping, very quiet -------------------------------------

struct LevelCase {
    const char* name;
    Samples samples;
    int channels;
    int32_t peak;
    double dbfs;  // to 0.001 dB
    size_t clippedSamples;
    SoundLoudness loudness;
};

void PrintTo(const LevelCase& c, std::ostream* os)
{
    *os << c.name;
}

Samples Concat(std::initializer_list<Samples> parts)
{
    Samples all;
    for (const Samples& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

Samples Run(int16_t value, size_t n)
{
    return Samples(n, value);
}

class SoundLevelTable : public testing::TestWithParam<LevelCase> {};

TEST_P(SoundLevelTable, PeakDbfsClippingLoudness)
{
    const LevelCase& c = GetParam();
    const SoundLevel level = SoundMeasureLevel(c.samples, c.channels);
    EXPECT_EQ(level.peak, c.peak);
    EXPECT_DOUBLE_EQ(level.fraction, c.peak / 32768.0);
    if (std::isinf(c.dbfs))
        EXPECT_EQ(level.dbfs, c.dbfs);
    else
        EXPECT_NEAR(level.dbfs, c.dbfs, 0.001);
    EXPECT_EQ(level.clippedSamples, c.clippedSamples);
    EXPECT_EQ(level.loudness, c.loudness);
}

const Samples QUIET_TONE = Tone(100, 400);  // well under the start level too

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundLevelTable,
    testing::Values(
        LevelCase{"tone_minus6", Tone(16423, 2000), 1, 16423, -6.000, 0, SoundLoudness::Normal},
        // A tone normalised to full scale touches it once a crest: not clipped.
        LevelCase{"tone_0dbfs", Tone(32767, 2000), 1, 32767, -0.0003, 0, SoundLoudness::Normal},
        LevelCase{"tone_minus40", Tone(328, 2000), 1, 328, -39.9915, 0, SoundLoudness::VeryQuiet},
        // The very-quiet edge: 1036 is under -30 dBFS, 1037 over.
        LevelCase{"peak_1036", Tone(1036, 400), 1, 1036, -30.0018, 0, SoundLoudness::VeryQuiet},
        LevelCase{"peak_1037", Tone(1037, 400), 1, 1037, -29.9934, 0, SoundLoudness::Normal},
        LevelCase{"one_minus32768", Concat({Run(0, 10), Run(-32768, 1), Run(5, 10)}), 1, 32768, 0.0, 0,
                  SoundLoudness::Normal},
        // Runs at full scale: two are a peak, three are clipping.
        LevelCase{"run_of_two", Concat({QUIET_TONE, Run(32767, 2), QUIET_TONE}), 1, 32767, -0.0003, 0,
                  SoundLoudness::Normal},
        LevelCase{"run_of_three", Concat({QUIET_TONE, Run(32767, 3), QUIET_TONE}), 1, 32767, -0.0003, 3,
                  SoundLoudness::Clipped},
        LevelCase{"runs_of_five_and_three_low",
                  Concat({Run(-32768, 5), QUIET_TONE, Run(-32767, 2), Run(-32768, 1), QUIET_TONE}), 1, 32768, 0.0,
                  8, SoundLoudness::Clipped},
        // Full scale on alternate sides is a tone at the top frequency, not a flat top.
        LevelCase{"alternating_sides", Concat({Run(0, 3), Samples{32767, -32768, 32767, -32768, 32767}}), 1,
                  32768, 0.0, 0, SoundLoudness::Normal},
        // Interleaved, three in a row on the stream are two on one channel
        // and one on the other: not clipped in stereo, clipped in mono.
        LevelCase{"stereo_runs_per_channel", Samples{0, 0, 32767, 32767, 32767, 0, 0, 0}, 2, 32767, -0.0003, 0,
                  SoundLoudness::Normal},
        LevelCase{"mono_same_samples", Samples{0, 0, 32767, 32767, 32767, 0, 0, 0}, 1, 32767, -0.0003, 3,
                  SoundLoudness::Clipped},
        LevelCase{"stereo_right_clipped", Concat({Samples{100, 32767, -100, 32767, 100, 32767}, Run(0, 4)}), 2,
                  32767, -0.0003, 3, SoundLoudness::Clipped},
        // A tone driven 6 dB past full scale: flat tops of 13 samples a crest
        // (where |cos| >= 1/2), 20 crests less a cut one split over both ends.
        LevelCase{"overdriven_tone", Tone(65534, 400), 1, 32768, 0.0, 260, SoundLoudness::Clipped},
        LevelCase{"all_zero", Samples(500, 0), 2, 0, -HUGE_VAL, 0, SoundLoudness::Silent},
        LevelCase{"empty", Samples{}, 1, 0, -HUGE_VAL, 0, SoundLoudness::Silent}),
    [](const testing::TestParamInfo<LevelCase>& i) { return std::string(i.param.name); });

TEST(SoundLevel, SilenceHasNoFiniteDbfsAndSortsBelowEveryThreshold)
{
    const SoundLevel level = SoundMeasureLevel(Samples(100, 0), 1);
    EXPECT_TRUE(std::isinf(level.dbfs));
    EXPECT_LT(level.dbfs, SOUND_START_DBFS);
    EXPECT_EQ(level.fraction, 0.0);
}

TEST(SoundLevel, IntegerThresholdsSitOnTheirDbfsLines)
{
    // The integer edges are the ones the dB rules describe.
    auto dbfs = [](int32_t peak) { return 20 * std::log10(peak / 32768.0); };
    EXPECT_LT(dbfs(SOUND_QUIET_PEAK), SOUND_QUIET_DBFS);
    EXPECT_GE(dbfs(SOUND_QUIET_PEAK + 1), SOUND_QUIET_DBFS);
    EXPECT_GE(dbfs(SOUND_START_SAMPLE), SOUND_START_DBFS);
    EXPECT_LT(dbfs(SOUND_START_SAMPLE - 1), SOUND_START_DBFS);
}

// --- Start and the cut of leading silence ----------------------------------

enum class Before { Zeros, LowNoise };

struct StartCase {
    const char* name;
    uint32_t rate;
    int channels;
    Before before;
    size_t silentFrames;  // before the tone
    // Stereo: the channel the tone is on (-1 both); the other stays as before.
    int toneChannel;
    bool late;
};

void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr size_t TONE_FRAMES = 2000;

// silentFrames of zeros or noise just under the start level on every
// channel, then a -6 dBFS tone on one channel or all.
Samples LateSound(const StartCase& c)
{
    const size_t frames = c.silentFrames + TONE_FRAMES;
    Samples s = c.before == Before::Zeros ? Samples(frames * c.channels, 0)
                                          : Noise(SOUND_START_SAMPLE - 1, frames * c.channels, 7);
    const Samples tone = Tone(16423, TONE_FRAMES);
    for (size_t k = 0; k < TONE_FRAMES; ++k)
        for (int ch = 0; ch < c.channels; ++ch)
            if (c.toneChannel < 0 || c.toneChannel == ch)
                s[(c.silentFrames + k) * c.channels + ch] = tone[k];
    return s;
}

class SoundStartTable : public testing::TestWithParam<StartCase> {};

TEST_P(SoundStartTable, SilenceBeforeTheStart)
{
    const StartCase& c = GetParam();
    const Samples s = LateSound(c);
    const SoundStart start = SoundFindStart(s, c.channels, c.rate);
    EXPECT_TRUE(start.found);
    EXPECT_EQ(start.silentFrames, c.silentFrames);
    EXPECT_EQ(start.late, c.late);
}

TEST_P(SoundStartTable, CutKeepsFiveMsAndTheRestBitForBit)
{
    const StartCase& c = GetParam();
    const Samples original = LateSound(c);
    Samples s = original;
    const size_t keep = c.rate * 5 / 1000;
    const size_t expectCut = c.silentFrames > keep ? c.silentFrames - keep : 0;
    EXPECT_EQ(SoundCutLeadingSilence(s, c.channels, c.rate), expectCut);
    ASSERT_EQ(s.size(), original.size() - expectCut * c.channels);
    EXPECT_TRUE(std::equal(s.begin(), s.end(), original.begin() + expectCut * c.channels));
    const SoundStart after = SoundFindStart(s, c.channels, c.rate);
    EXPECT_EQ(after.silentFrames, std::min(c.silentFrames, keep));
    EXPECT_FALSE(after.late);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundStartTable,
    testing::Values(
        StartCase{"none", 22050, 1, Before::Zeros, 0, -1, false},
        StartCase{"ms3", 22050, 1, Before::Zeros, 66, -1, false},
        StartCase{"ms50", 22050, 1, Before::Zeros, 1102, -1, true},
        StartCase{"ms200", 22050, 1, Before::Zeros, 4410, -1, true},
        StartCase{"ms200_noise", 22050, 1, Before::LowNoise, 4410, -1, true},
        StartCase{"ms3_noise", 44100, 1, Before::LowNoise, 132, -1, false},
        StartCase{"ms50_stereo_left_only", 44100, 2, Before::Zeros, 2205, 0, true},
        StartCase{"ms200_stereo_right_only_noise", 22050, 2, Before::LowNoise, 4410, 1, true},
        // 10 ms is 220.5 frames at 22050 Hz and 441 at 44100 Hz: more than
        // that is late.
        StartCase{"edge_220_at_22050", 22050, 1, Before::Zeros, 220, -1, false},
        StartCase{"edge_221_at_22050", 22050, 1, Before::Zeros, 221, -1, true},
        StartCase{"edge_441_at_44100", 44100, 2, Before::Zeros, 441, -1, false},
        StartCase{"edge_442_at_44100", 44100, 2, Before::Zeros, 442, -1, true},
        // Exactly the 5 ms kept, and one frame more.
        StartCase{"keep_edge_110", 22050, 1, Before::LowNoise, 110, -1, false},
        StartCase{"keep_edge_111", 22050, 1, Before::LowNoise, 111, -1, false}),
    [](const testing::TestParamInfo<StartCase>& i) { return std::string(i.param.name); });

TEST(SoundStart, StartsAtTheFirstSampleAtTheStartLevelOnEitherSide)
{
    // Noise up to 327 is silence; the first 328 or -328 starts it.
    for (int16_t first : {int16_t(SOUND_START_SAMPLE), int16_t(-SOUND_START_SAMPLE)}) {
        Samples s = Noise(SOUND_START_SAMPLE - 1, 2 * 300, 3);
        s[2 * 250 + 1] = first;  // right channel of frame 250
        s[2 * 280] = 20000;
        const SoundStart start = SoundFindStart(s, 2, 22050);
        EXPECT_TRUE(start.found);
        EXPECT_EQ(start.silentFrames, 250u) << first;
    }
}

TEST(SoundStart, NoStartInSilenceFaintSoundOrNothing)
{
    struct {
        const char* name;
        Samples samples;
    } cases[] = {
        {"empty", {}},
        {"zeros", Samples(2 * 3000, 0)},
        {"noise_under_start_level", Noise(SOUND_START_SAMPLE - 1, 2 * 3000, 11)},
        {"half_a_frame", Samples{20000}},  // not a whole frame of two channels
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SoundStart start = SoundFindStart(c.samples, 2, 22050);
        EXPECT_FALSE(start.found);
        EXPECT_FALSE(start.late);
        EXPECT_EQ(start.silentFrames, c.samples.size() / 2);
        Samples cut = c.samples;
        EXPECT_EQ(SoundCutLeadingSilence(cut, 2, 22050), 0u);
        EXPECT_EQ(cut, c.samples);
    }
}

// --- Volume -----------------------------------------------------------------

// The volume as a conversion applies it: the samples shaped as make-sound
// shapes them (ShapeSamples), mono at 22050 Hz with the start kept, so that
// every sample given goes out, unfaded. Values are in 16-bit steps and may
// lie between them, as a float source's do.
struct VolumeCase {
    const char* name;
    std::vector<double> steps;
    double percent;
    SoundVolumeFate fate;
    double applied;  // to 1e-9 %
    int32_t peakAfter;
};

void PrintTo(const VolumeCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<double> Steps(const Samples& s)
{
    return std::vector<double>(s.begin(), s.end());
}

ShapedSound ShapeMono(const std::vector<double>& steps, double percent)
{
    SoundFrameCounts counts;
    counts.channels = 1;
    counts.rate = 22050;
    counts.inFrames = uint32_t(steps.size());
    std::vector<double> frames;
    for (double v : steps)
        frames.push_back(v / 32768);
    SoundOptions options;
    options.volumePercent = percent;
    options.keepStart = true;
    return ShapeSamples(counts, frames, options);
}

class SoundVolumeTable : public testing::TestWithParam<VolumeCase> {};

TEST_P(SoundVolumeTable, ScaledRoundedAndLimitedWithoutSaturating)
{
    const VolumeCase& c = GetParam();
    const ShapedSound shaped = ShapeMono(c.steps, c.percent);
    EXPECT_EQ(shaped.volume.fate, c.fate);
    EXPECT_NEAR(shaped.volume.percent, c.applied, 1e-9);
    if (c.fate == SoundVolumeFate::Refused) {
        EXPECT_EQ(shaped.refusal, ConvertRefusal::VolumeRefused);
        EXPECT_TRUE(shaped.samples.empty());
        return;
    }
    ASSERT_EQ(shaped.refusal, ConvertRefusal::None);
    EXPECT_EQ(Peak(shaped.samples), c.peakAfter);
    ASSERT_EQ(shaped.samples.size(), c.steps.size());
    // Each sample the nearest to its scaled value: nothing saturated.
    const double gain = shaped.volume.percent / 100;
    for (size_t i = 0; i < c.steps.size(); ++i)
        ASSERT_LE(std::fabs(shaped.samples[i] - c.steps[i] * gain), 0.5 + 1e-9) << "sample " << i;
}

const std::vector<double> MINUS6 = Steps(Tone(16423, 400)), FULL = Steps(Tone(32767, 400)),
                          MINUS40 = Steps(Tone(328, 400));
constexpr auto SCALED = SoundVolumeFate::Scaled, LIMITED = SoundVolumeFate::Limited,
               UNCHANGED = SoundVolumeFate::Unchanged, REFUSED = SoundVolumeFate::Refused;

INSTANTIATE_TEST_SUITE_P(
    Tones, SoundVolumeTable,
    testing::Values(
        // -6 dBFS
        VolumeCase{"minus6_at_10", MINUS6, 10, SCALED, 10, 1642},
        VolumeCase{"minus6_at_60", MINUS6, 60, SCALED, 60, 9854},
        VolumeCase{"minus6_at_100", MINUS6, 100, UNCHANGED, 100, 16423},
        VolumeCase{"minus6_at_150", MINUS6, 150, SCALED, 150, 24635},  // 24634.5 rounded up
        VolumeCase{"minus6_at_400", MINUS6, 400, LIMITED, 3276700.0 / 16423, 32767},
        // 0 dBFS: nothing louder fits.
        VolumeCase{"full_at_10", FULL, 10, SCALED, 10, 3277},
        VolumeCase{"full_at_60", FULL, 60, SCALED, 60, 19660},
        VolumeCase{"full_at_100", FULL, 100, UNCHANGED, 100, 32767},
        VolumeCase{"full_at_150", FULL, 150, LIMITED, 100, 32767},
        VolumeCase{"full_at_400", FULL, 400, LIMITED, 100, 32767},
        // -40 dBFS: room for all of them.
        VolumeCase{"minus40_at_10", MINUS40, 10, SCALED, 10, 33},
        VolumeCase{"minus40_at_60", MINUS40, 60, SCALED, 60, 197},
        VolumeCase{"minus40_at_100", MINUS40, 100, UNCHANGED, 100, 328},
        VolumeCase{"minus40_at_150", MINUS40, 150, SCALED, 150, 492},
        VolumeCase{"minus40_at_400", MINUS40, 400, SCALED, 400, 1312}),
    [](const testing::TestParamInfo<VolumeCase>& i) { return std::string(i.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Edges, SoundVolumeTable,
    testing::Values(
        // 21845 x 1.5 is 32767.5, which rounds past full scale; 21844 x 1.5 fits.
        VolumeCase{"rounds_past_full_scale", {0, 21845, -100}, 150, LIMITED, 3276700.0 / 21845, 32767},
        VolumeCase{"rounds_onto_full_scale", {0, 21844, -100}, 150, SCALED, 150, 32766},
        // The negative side has one step more: -16384 doubles to -32768.
        VolumeCase{"negative_reaches_minus32768", {0, 100, -16384}, 200, SCALED, 200, 32768},
        // Halves round up on the negative side too: -32767.5 is -32767,
        // and -32768.5 is -32768, which fits.
        VolumeCase{"negative_half_rounds_up", {0, 100, -21845}, 150, SCALED, 150, 32767},
        VolumeCase{"negative_half_onto_minus32768", {0, 100, -16384.25}, 200, SCALED, 200, 32768},
        VolumeCase{"negative_past_minus32768_is_limited", {0, 100, -16384.5}, 200, LIMITED, 3276800.0 / 16384.5,
                   32768},
        VolumeCase{"positive_16384_doubled_is_limited", {0, 16384, -100}, 200, LIMITED, 3276700.0 / 16384, 32767},
        // Limited by whichever side reaches full scale first.
        VolumeCase{"limited_by_negative", {16000, -32768, 0}, 150, LIMITED, 100, 32768},
        VolumeCase{"limited_by_negative_half", {16000, -20000, 0}, 200, LIMITED, 3276800.0 / 20000, 32768},
        // A float sound past full scale is brought back under it.
        VolumeCase{"past_full_scale_brought_under", {0, 65534, -100}, 60, LIMITED, 3276700.0 / 65534, 32767},
        // The volumes taken run from 1 to 1000 %, both ends in.
        VolumeCase{"least_taken", {0, 1000, -1000}, 1, SCALED, 1, 10},
        VolumeCase{"most_taken", {0, 1, -1}, 1000, SCALED, 1000, 10},
        VolumeCase{"below_least_refused", MINUS6, 0.5, REFUSED, 100, 0},
        VolumeCase{"above_most_refused", MINUS6, 1000.5, REFUSED, 100, 0},
        VolumeCase{"huge_percent_refused", {0, 1, -1}, 1e300, REFUSED, 100, 0},
        VolumeCase{"zero_refused", MINUS6, 0, REFUSED, 100, 0},
        VolumeCase{"negative_refused", MINUS6, -50, REFUSED, 100, 0},
        VolumeCase{"nan_refused", MINUS6, std::nan(""), REFUSED, 100, 0},
        VolumeCase{"infinite_refused", MINUS6, HUGE_VAL, REFUSED, 100, 0}),
    [](const testing::TestParamInfo<VolumeCase>& i) { return std::string(i.param.name); });

TEST(SoundVolume, NothingIsMadeOfSilenceAtAnyVolume)
{
    for (double percent : {1.0, 100.0, 400.0})
        EXPECT_EQ(ShapeMono(std::vector<double>(10, 0), percent).refusal, ConvertRefusal::AllSilence) << percent;
}

// The work itself refuses a volume it does not take, whichever face asks,
// before it reads anything; both ends of the range are taken.
TEST(SoundVolume, TheWorkRefusesVolumesOutsideItsRangeInOneFinding)
{
    // 0.1 s of a -6 dBFS square wave, 16-bit mono 22050 Hz.
    std::vector<int16_t> samples(2205);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = (i / 50) % 2 ? 16423 : -16423;
    const uint32_t bytes = uint32_t(samples.size() * 2);
    std::string wav = "RIFF";
    auto put = [&wav](uint32_t v, int n) { for (int i = 0; i < n; ++i) wav += char(v >> (8 * i) & 0xFF); };
    put(36 + bytes, 4);
    wav += "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(22050, 4), put(44100, 4), put(2, 2), put(16, 2);
    wav += "data";
    put(bytes, 4);
    wav.append(reinterpret_cast<const char*>(samples.data()), bytes);
    std::ofstream("volume_rule.wav", std::ios::binary) << wav;

    for (double percent : {0.0, -50.0, std::nan(""), HUGE_VAL, -HUGE_VAL, 0.5, 1000.5}) {
        SoundOptions options;
        options.volumePercent = percent;
        const SoundPlan c = PlanConversion(CheckSoundOnce("volume_rule.wav"), options);
        EXPECT_EQ(c.refusal, ConvertRefusal::VolumeRefused) << percent;
        EXPECT_EQ(c.kind, SoundPlanKind::Refuse) << percent;
        EXPECT_TRUE(c.wav.empty()) << percent;
        EXPECT_EQ(SoundRefusalFinding("volume_rule.wav", c).text, SoundVolumeRefusalWords(percent));
    }
    EXPECT_EQ(SoundVolumeRefusalWords(0), "a volume of 0 % is not taken (from 1 to 1000 %)");
    for (double percent : {1.0, 1000.0}) {
        SoundOptions options;
        options.volumePercent = percent;
        EXPECT_EQ(PlanConversion(CheckSoundOnce("volume_rule.wav"), options).refusal, ConvertRefusal::None) << percent;
    }
    std::remove("volume_rule.wav");
}

TEST(SoundVolume, LevelAfterScalingIsTheLevelBeforePlusTheGainInDb)
{
    // The -6 dBFS tone at 60 % is 20 log10(0.6) = -4.44 dB down.
    const double before = ShapeMono(MINUS6, 100).level.dbfs;
    EXPECT_NEAR(ShapeMono(MINUS6, 60).level.dbfs, before + 20 * std::log10(0.6), 0.001);
}

}  // namespace
