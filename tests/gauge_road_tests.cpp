// The road of a trim movement through the built module inside the panel
// host: the trim watcher's cases as timelines, run at the simulator's tick
// rate on Wine's DirectSound, heard in the ALSA capture, and run again
// without the sound file. Built a second time with GAUGE_ROAD_NO_DEVICE for
// a machine with no sound device, where the same timelines must run
// silently and otherwise alike.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "testrig/capture_sounds.h"
#include "testrig/gauge_in_host.h"
#include "testrig/scratch_folder.h"
#include "trim_watcher_cases.h"

namespace {

#ifdef GAUGE_ROAD_NO_DEVICE
constexpr bool soundDevice = false;
#else
constexpr bool soundDevice = true;
#endif

using Step = WatcherStep;
using Case = WatcherCase;

// Row 0 installs the gauge at the baseline and updates it without movement,
// one tick before the case's first step.
std::vector<TimelineRow> Timeline(const Case& c)
{
    std::vector<TimelineRow> rows = {{c.steps[0].tick - 1, c.baseline}};
    for (const Step& s : c.steps)
        rows.push_back({s.tick, s.trim});
    return rows;
}

std::vector<size_t> FiringRows(const Case& c)
{
    std::vector<size_t> rows;
    for (size_t i = 0; i < c.steps.size(); ++i)
        if (c.steps[i].fires)
            rows.push_back(i + 1);
    return rows;
}

// The DirectSound calls of a run, from the firings and what is there to play.
std::vector<std::string> ExpectedSounds(const std::vector<size_t>& firings, bool soundFile)
{
    if (!soundDevice)
        return {"GaugeInstall DirectSoundCreate failed"};
    std::vector<std::string> lines = {"GaugeInstall DirectSoundCreate", "GaugeInstall SetCooperativeLevel"};
    if (soundFile) {
        lines.insert(lines.end(), {"GaugeInstall CreateSoundBuffer 1", "GaugeInstall Lock 1", "GaugeInstall Unlock 1"});
        unsigned number = 1;
        for (size_t row : firings) {
            const std::string where = Where("GaugeUpdate", static_cast<int>(row));
            const std::string next = std::to_string(number + 1);
            lines.insert(lines.end(), {where + " ReleaseBuffer " + std::to_string(number),
                                       where + " CreateSoundBuffer " + next, where + " Lock " + next,
                                       where + " Unlock " + next, where + " GetStatus " + next,
                                       where + " Play " + next});
            ++number;
        }
        lines.push_back("GaugeKill ReleaseBuffer " + std::to_string(number));
    }
    lines.push_back("GaugeKill ReleaseDevice");
    return lines;
}

// A sound's ringing crosses zero as it fades, and 16-bit samples round it
// to silence there: pauses shorter than a millisecond stay inside a sound.
constexpr DWORD PAUSE_MS = 1;

// The heard sounds with the device's dropouts set aside: a sound that stops
// short of its `frames` and goes on after whole device periods of silence
// is one sound, of the frames around that silence (testrig/capture_reader.h).
// Between firings the silence lasts whole periods too, but only after a
// sound that has lasted its frames.
std::vector<HeardSound> WithoutDropouts(const CaptureSounds& heard, size_t frames)
{
    std::vector<HeardSound> sounds;
    size_t end = 0;
    for (const HeardSound& s : heard.sounds) {
        if (!sounds.empty() && sounds.back().frames < frames && (s.start - end) % DEVICE_PERIOD_FRAMES == 0)
            sounds.back().frames += s.frames;
        else
            sounds.push_back(s);
        end = s.start + s.frames;
    }
    return sounds;
}

// A sound still split by silence before it has lasted its frames, with more
// sound after: the device ran dry inside it at a moment that left no whole
// periods. The last sound has nothing after it to tell.
bool Dropout(const std::vector<HeardSound>& sounds, size_t frames)
{
    for (size_t i = 0; i + 1 < sounds.size(); ++i)
        if (sounds[i].frames < frames)
            return true;
    return false;
}

// One run of the case's timeline through the module in the panel host,
// judged by everything but the capture.
void RunTimeline(const Case& c, bool soundFile)
{
    ASSERT_TRUE(HostCreateMainWindow());
    const std::string capture = CaptureFilePath();
    if (soundDevice) {
        ASSERT_FALSE(capture.empty()) << "TRIM_CAPTURE_WAV is not set";
        DeleteFileA(capture.c_str());
    }

    PanelHost host;
    ASSERT_TRUE(host.Load(TrimModulePath())) << host.loadError;
    ASSERT_TRUE(WatchSoundFileOpens(host.module));
    const std::vector<TimelineRow> rows = Timeline(c);
    RunOptions options;
    options.soundEndsFirst = true;  // a sound ends before the next firing releases its buffer
    ASSERT_TRUE(host.Run(rows, options)) << testing::PrintToString(host.errors);
    const std::vector<size_t> firing = FiringRows(c);

    // The same services and routines, sound or no sound.
    EXPECT_EQ(ServiceLines(host.services), ExpectedRun(host, LearnAddresses(host), rows.size()));
    std::vector<std::string> routines = {"ModuleInit", "GaugeQuery", "GaugeInstall", "GaugeInitialize",
                                         "GaugeGenerate"};
    for (size_t i = 0; i < rows.size(); ++i)
        routines.insert(routines.end(), {"GaugeUpdate", "GaugeDraw"});
    routines.insert(routines.end(), {"GaugeKill", "ModuleDeinit"});
    std::vector<std::string> called;
    for (const RoutineCall& call : host.routines) {
        called.push_back(call.name);
        EXPECT_EQ(call.removedWords, ArgumentWords(call.name)) << call.name;
    }
    EXPECT_EQ(called, routines);

    // The same decisions: the watcher reads the sound file afresh at each
    // firing, whether or not there is anything to play it on.
    std::vector<std::string> opens;
    std::vector<std::string> expectedOpens = {"GaugeInstall"};
    for (const SoundFileOpen& o : soundFileOpens)
        opens.push_back(Where(o.routine, o.update) + " " + o.name);
    for (std::string& line : expectedOpens)
        line += std::string(" ") + TRIM_SOUND_PATH;
    for (size_t row : firing)
        expectedOpens.push_back(Where("GaugeUpdate", static_cast<int>(row)) + " " + TRIM_SOUND_PATH);
    EXPECT_EQ(opens, expectedOpens);

    const bool heard = soundDevice && soundFile;
    EXPECT_EQ(SoundLines(host.sounds), ExpectedSounds(firing, soundFile));
    EXPECT_EQ(host.firings, heard ? firing : std::vector<size_t>{});
    if (soundDevice) {
        ASSERT_GE(host.sounds.size(), 2u);
        EXPECT_EQ(host.sounds[1].args[0], Address(HostMainWindow()));
    }
    EXPECT_EQ(host.liveDevices, 0);
    EXPECT_EQ(host.liveBuffers, 0);
    EXPECT_TRUE(host.notes.empty()) << testing::PrintToString(host.notes);
    host.Unload();
    HostDestroyMainWindow();
}

class TrimRoad : public testing::TestWithParam<std::tuple<Case, bool>> {};

TEST_P(TrimRoad, SoundsExactlyAtTheFiringUpdatesAndOtherwiseRunsAlike)
{
    const auto& [c, soundFile] = GetParam();
    ScratchFolder folder;
    if (soundFile)
        WriteTrimSound();
    const bool heard = soundDevice && soundFile;
    const size_t firings = FiringRows(c).size();

    // Each firing is heard whole: 0.7 s of frames without a break, the
    // device's dropouts set aside. A try with other silence inside a sound
    // runs again.
    for (int tries = 1;; ++tries) {
        ASSERT_NO_FATAL_FAILURE(RunTimeline(c, soundFile));
        if (!soundDevice)
            return;
        const std::string capture = CaptureFilePath();
        const CaptureSounds heardCapture = ReadCaptureSounds(capture, PAUSE_MS);
        ASSERT_TRUE(heardCapture.read) << capture;
        EXPECT_EQ(heardCapture.rate, 48000u);
        const size_t frames = heardCapture.rate * 7 / 10;
        const std::vector<HeardSound> sounds = WithoutDropouts(heardCapture, frames);
        if (sounds.size() < heardCapture.sounds.size())
            std::printf("capture: %zu dropouts of the device set aside\n", heardCapture.sounds.size() - sounds.size());
        if (Dropout(sounds, frames)) {
            ASSERT_LT(tries, DROPOUT_TRIES) << "a sound broken up in each of " << DROPOUT_TRIES << " tries";
            std::printf("capture: a sound broken up in try %d; trying again\n", tries);
            continue;
        }
        std::vector<size_t> lengths, starts;
        for (const HeardSound& s : sounds) {
            lengths.push_back(s.frames);
            starts.push_back(s.start);
        }
        EXPECT_EQ(lengths, std::vector<size_t>(heard ? firings : 0, frames))
            << "starts " << testing::PrintToString(starts) << " of " << heardCapture.frames << " frames";
        return;
    }
}

INSTANTIATE_TEST_SUITE_P(WatcherCases, TrimRoad, testing::Combine(testing::ValuesIn(watcherCases), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<Case, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_SoundFile" : "_NoSoundFile");
                         });

}  // namespace
