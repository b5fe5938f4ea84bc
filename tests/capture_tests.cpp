// What reaches the sound device: the ALSA default device writes everything
// Wine's DirectSound mixes into the WAV file named by TRIM_CAPTURE_WAV (48 kHz,
// stereo, 16-bit PCM), started afresh by each DirectSoundCreate and complete
// once the device is released.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sound/sound_cue.h"
// GCC 12 sees an overflow in the builder's inserts into an empty vector
// once they are inlined here; there is none.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#include "testrig/riff_builder.h"
#include "testrig/tone_wave.h"
#pragma GCC diagnostic pop
#include "testrig/scratch_folder.h"
#include "testrig/capture_reader.h"
#include "sound_cue_support.h"

namespace {

constexpr DWORD CAPTURE_RATE = 48000;
// 0.7 s at the device's rate: every frame the cue's buffer reaches.
constexpr long CUE_FRAMES = 33600;
// A constant 16-bit level of 8000 comes out as 8000 / 32768 = 0.244 of full
// scale; the resampler's ringing where a sound stops stays well below 0.1.
constexpr int16_t LEVEL = 8000;
constexpr float TONE = 0.1f;

// 1 s of 22050 Hz 16-bit mono: `cut` samples at `first`, the rest at `rest`.
Bytes LevelFile(int16_t first, int16_t rest, int cut = 22050)
{
    return Pcm16Wave(Levels({{size_t(cut), first / 32768.0}, {size_t(22050 - cut), rest / 32768.0}}));
}

// Both channels of the capture as fractions of full scale. The cue is mono
// and reaches both channels alike.
struct Capture {
    std::vector<float> left;
    std::vector<float> right;
};

::testing::AssertionResult ReadCapture(Capture* capture)
{
    const std::string path = CaptureFilePath();
    if (path.empty())
        return ::testing::AssertionFailure() << "TRIM_CAPTURE_WAV is not set";
    CapturedPcm pcm;
    const std::string problem = ReadCapturedPcm(path, &pcm);
    if (!problem.empty())
        return ::testing::AssertionFailure() << problem;
    if (pcm.rate != CAPTURE_RATE || pcm.channels != 2)
        return ::testing::AssertionFailure() << path << ": " << pcm.rate << " Hz, " << pcm.channels << " channels";
    // Each capture holds one cue, or two back to back: the device's
    // dropouts inside are cut out.
    if (const size_t cut = CutDropouts(&pcm))
        std::printf("capture: %zu frames of the device's dropouts cut out\n", cut);
    for (size_t f = 0; f < pcm.Frames(); ++f) {
        capture->left.push_back(pcm.At(f, 0) / 32768.0f);
        capture->right.push_back(pcm.At(f, 1) / 32768.0f);
    }
    return ::testing::AssertionSuccess();
}

// Where a sound starts and stops, the resampler's ringing falls below one
// 16-bit step and the capture rounds it to silence: a few frames at either
// end, and lone frames where the ringing crosses zero.
constexpr long EDGE_FRAMES = 8;

// First and last frame matching a condition, how many do, and the longest
// run of frames between those two that do not.
struct FrameRun {
    long first = -1;
    long last = -1;
    long count = 0;
    long longestGap = 0;
    long Span() const { return first < 0 ? 0 : last - first + 1; }
};

template <typename Condition>
FrameRun Frames(const Capture& c, Condition condition, long from = 0)
{
    FrameRun run;
    for (long f = from; f < long(c.left.size()); ++f) {
        if (condition(c.left[f], c.right[f])) {
            if (run.first < 0)
                run.first = f;
            else
                run.longestGap = std::max(run.longestGap, f - run.last - 1);
            run.last = f;
            ++run.count;
        }
    }
    return run;
}

bool Sounding(float l, float r)
{
    return l != 0.0f || r != 0.0f;
}

// The cues here hold constant levels: silence between frames `first` and
// `last` of one, longer than the resampler's ringing, is a dropout of the
// device that was not cut out (testrig/capture_reader.h).
bool Dropout(const Capture& c, long first, long last)
{
    long silent = 0;
    for (long f = std::max(first, 0L); f <= last; ++f) {
        silent = Sounding(c.left[f], c.right[f]) ? 0 : silent + 1;
        if (silent > EDGE_FRAMES)
            return true;
    }
    return false;
}

bool Playing()
{
    DWORD s = 0;
    buffer->GetStatus(&s);
    return (s & DSBSTATUS_PLAYING) != 0;
}

// The level held between the first and last `margin` frames of a run.
void ExpectLevel(const Capture& c, const FrameRun& run, float level)
{
    const long margin = 200;
    for (long f = run.first + margin; f <= run.last - margin; ++f) {
        ASSERT_NEAR(c.left[f], level, 0.001f) << "frame " << f;
        ASSERT_EQ(c.left[f], c.right[f]) << "frame " << f;
    }
}

class CaptureTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("TRIM_CAPTURE_WAV"), nullptr) << "run through CTest";
        // A sound file next to the program would be found before this one.
        char current[MAX_PATH];
        GetCurrentDirectoryA(sizeof current, current);
        ASSERT_EQ(lstrcmpiA(current, folder.Path().c_str()), 0) << "working in " << current;
        SoundCueOpenDevice();
        ASSERT_NE(device, nullptr) << "no sound device";
    }
    void TearDown() override { SoundCueClose(); }

    // Lets the buffer end, then the capture pass it (it lags what GetStatus
    // reports), and releases the device so the file is complete.
    void FinishAndRead(Capture* capture)
    {
        ASSERT_NE(buffer, nullptr);
        ASSERT_TRUE(WaitFor([] { return !Playing(); }, 30000)) << "still playing after 30 s";
        ASSERT_TRUE(WaitForCaptureToPass()) << "the capture stopped growing";
        SoundCueClose();
        ASSERT_TRUE(ReadCapture(capture));
    }

    // After a try the device ran dry in: the next one starts a new capture.
    void TryAgain(int tries, const char* what)
    {
        ASSERT_LT(tries, DROPOUT_TRIES) << what << " in each of " << DROPOUT_TRIES << " tries";
        std::printf("capture: %s in try %d; trying again\n", what, tries);
        SoundCueClose();
        SoundCueOpenDevice();
        ASSERT_NE(device, nullptr) << "no sound device";
    }

    ScratchFolder folder;
};

// The file's first 0.7 s, once: the installation's load stays silent, and
// what follows 0.7 s in the file (the opposite level) never sounds.
TEST_F(CaptureTest, OneFiringSoundsTheFileFirstSevenTenths)
{
    Capture capture;
    FrameRun sound;
    for (int tries = 1;; ++tries) {
        WriteFileBytes(CUE_PATH, LevelFile(LEVEL, -LEVEL, 15435));
        SoundCueLoad();
        Fire();
        capture = Capture();
        ASSERT_NO_FATAL_FAILURE(FinishAndRead(&capture));
        sound = Frames(capture, Sounding);
        if (!Dropout(capture, sound.first, sound.last))
            break;
        ASSERT_NO_FATAL_FAILURE(TryAgain(tries, "silence inside the sound"));
    }

    EXPECT_NEAR(sound.Span(), CUE_FRAMES, EDGE_FRAMES);
    EXPECT_EQ(Frames(capture, [](float l, float) { return l < -TONE; }).count, 0)
        << "the file's sound after 0.7 s was played";
    const FrameRun tone = Frames(capture, [](float l, float) { return l > TONE; });
    ExpectLevel(capture, tone, LEVEL / 32768.0f);
    std::printf("capture: %zu frames, sound from frame %ld, %ld frames\n", capture.left.size(), sound.first,
                sound.count);
}

// A firing while the cue still sounds: the first level stops where the second
// starts, before its 0.7 s are up, and the second then sounds in full.
TEST_F(CaptureTest, RefireCutsOffTheSoundingCue)
{
    // The first cue lasts about 0.2 s of real time here: a stall of the test
    // that long lets it end before the second firing, and such a try shows
    // nothing; nor does one the device ran dry in. Another try starts on a
    // new capture (the device opens anew).
    DWORD cursor = 0;
    Capture capture;
    FrameRun first, second, tail;
    for (int tries = 1;; ++tries) {
        WriteFileBytes(CUE_PATH, LevelFile(LEVEL, LEVEL));
        SoundCueLoad();
        Fire();
        ASSERT_NE(buffer, nullptr);
        ASSERT_TRUE(WaitFor([] {
            DWORD play = 0;
            DWORD write = 0;
            buffer->GetCurrentPosition(&play, &write);
            return play > 0;
        })) << "the first cue does not start";
        buffer->GetCurrentPosition(&cursor, nullptr);
        WriteFileBytes(CUE_PATH, LevelFile(-LEVEL, -LEVEL));
        if (!Playing()) {
            ASSERT_NO_FATAL_FAILURE(TryAgain(tries, "the first cue ended before the second firing"));
            continue;
        }
        Fire();
        capture = Capture();
        ASSERT_NO_FATAL_FAILURE(FinishAndRead(&capture));
        first = Frames(capture, [](float l, float) { return l > TONE; });
        second = Frames(capture, [](float l, float) { return l < -TONE; });
        ASSERT_GT(first.count, 0) << "the first cue never sounded";
        ASSERT_GT(second.count, 0) << "the second cue never sounded";
        tail = Frames(capture, Sounding, second.first);
        // Between the cues the silence is the cut's own.
        if (!Dropout(capture, first.first, first.last) && !Dropout(capture, tail.first, tail.last))
            break;
        ASSERT_NO_FATAL_FAILURE(TryAgain(tries, "silence inside a cue"));
    }

    EXPECT_LT(first.last, second.first) << "the two cues overlap";
    EXPECT_EQ(first.longestGap, 0) << "the first cue is broken up";
    EXPECT_LT(second.first - first.first, CUE_FRAMES) << "the first cue was not cut off";
    EXPECT_EQ(Frames(capture, [](float l, float) { return l > TONE; }, second.first).count, 0)
        << "the first cue sounds again after the second started";

    // From its start, the second cue sounds 0.7 s.
    EXPECT_NEAR(tail.Span(), CUE_FRAMES, EDGE_FRAMES);
    ExpectLevel(capture, first, LEVEL / 32768.0f);
    ExpectLevel(capture, second, -LEVEL / 32768.0f);
    std::printf("capture: refired at play cursor %lu; first cue %ld frames, then %ld silent, then %ld\n", cursor,
                first.count, second.first - first.last - 1, tail.count);
}

// Read while the device is still open: the file device has not yet written
// its sizes, and the reader sets them from the file's length.
TEST_F(CaptureTest, ReadWhileTheDeviceIsOpenHoldsWhatHasPlayed)
{
    Capture capture;
    FrameRun sound;
    for (int tries = 1;; ++tries) {
        WriteFileBytes(CUE_PATH, LevelFile(LEVEL, LEVEL));
        SoundCueLoad();
        Fire();
        ASSERT_NE(buffer, nullptr);
        ASSERT_TRUE(WaitFor([] { return !Playing(); }, 30000)) << "still playing after 30 s";
        ASSERT_TRUE(WaitForCaptureToPass()) << "the capture stopped growing";
        capture = Capture();
        ASSERT_TRUE(ReadCapture(&capture));
        sound = Frames(capture, Sounding);
        if (!Dropout(capture, sound.first, sound.last))
            break;
        ASSERT_NO_FATAL_FAILURE(TryAgain(tries, "silence inside the sound"));
    }
    EXPECT_NEAR(sound.Span(), CUE_FRAMES, EDGE_FRAMES);
    ExpectLevel(capture, Frames(capture, [](float l, float) { return l > TONE; }), LEVEL / 32768.0f);
}

// The reader on files of our own: declared sizes right, never written (0),
// streamed (all ones) or past the end all read the frames the file holds,
// and leave the true sizes in the file for the next reader.
struct SizeCase {
    const char* name;
    int64_t riffSize;  // -1: the true size
    int64_t dataSize;
};

const SizeCase SIZE_CASES[] = {
    {"AsWritten", -1, -1},
    {"NeverWritten", 0, 0},
    {"Streamed", 0xFFFFFFFF, 0xFFFFFFFF},
    {"PastTheEnd", -1, 4000},
};

class CaptureSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(CaptureSizes, ReadsTheFramesTheFileHoldsAndSetsItsSizes)
{
    const SizeCase& c = GetParam();
    ScratchFolder folder;
    Bytes data;
    for (int f = 0; f < 100; ++f) {
        PutU16(data, uint16_t(f * 300));
        PutU16(data, uint16_t(-f * 300));
    }
    WriteFileBytes("capture.wav", Riff({PcmFormat(2, 48000, 16), Chunk("data", data, c.dataSize)}, "WAVE", c.riffSize));

    CapturedPcm pcm;
    ASSERT_EQ(ReadCapturedPcm("capture.wav", &pcm), "");
    EXPECT_EQ(pcm.rate, 48000u);
    ASSERT_EQ(pcm.channels, 2);
    ASSERT_EQ(pcm.Frames(), 100u);
    EXPECT_EQ(pcm.At(99, 0), 99 * 300);
    EXPECT_EQ(pcm.At(99, 1), -99 * 300);

    const Bytes file = ReadBytes("capture.wav");
    ASSERT_EQ(file.size(), 44u + data.size());
    uint32_t riffSize = 0;
    uint32_t dataSize = 0;
    std::memcpy(&riffSize, &file[4], 4);
    std::memcpy(&dataSize, &file[40], 4);
    EXPECT_EQ(riffSize, file.size() - 8);
    EXPECT_EQ(dataSize, data.size());
}

INSTANTIATE_TEST_SUITE_P(Files, CaptureSizes, testing::ValuesIn(SIZE_CASES),
                         [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

// What the reader refuses, and says why, naming the file.
struct RefusedCase {
    const char* name;
    Bytes file;
    const char* why;
};

class CaptureRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(CaptureRefused, SaysWhyAndReadsNothing)
{
    ScratchFolder folder;
    WriteFileBytes("capture.wav", GetParam().file);
    CapturedPcm pcm;
    const std::string problem = ReadCapturedPcm("capture.wav", &pcm);
    EXPECT_NE(problem.find("capture.wav: "), std::string::npos) << problem;
    EXPECT_NE(problem.find(GetParam().why), std::string::npos) << problem;
    EXPECT_TRUE(pcm.samples.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, CaptureRefused,
    testing::Values(
        // What the file device wrote without the plug in front of it.
        RefusedCase{"FloatSamples", Riff({Chunk("fmt ", FormatBody(3, 2, 48000, 32)), Chunk("data", Bytes(64))}),
                    "not 16-bit PCM (format tag 3, 32 bits"},
        RefusedCase{"EightBitPcm", Riff({PcmFormat(2, 48000, 8), Chunk("data", Bytes(64))}), "not 16-bit PCM"},
        RefusedCase{"NoData", Riff({PcmFormat(2, 48000, 16)}), "has no data chunk"},
        RefusedCase{"DataBeforeFormat", Riff({Chunk("data", Bytes(64)), PcmFormat(2, 48000, 16)}),
                    "has no format before its data"},
        RefusedCase{"NotWave", Riff({PcmFormat(2, 48000, 16), Chunk("data", Bytes(64))}, "AVI "),
                    "is no WAVE file"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace
