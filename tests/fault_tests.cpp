// Fault runs: the real module in the panel host while its sound file goes
// wrong between firings and comes back (a machine with no sound device is
// fault_nodevice_tests.cpp). Each run fires once with the good file, twice with the fault and
// once more after the file is good again: the host must see each firing
// play or stay silent as the fault demands, the capture must hold exactly
// the audible firings, nothing may stay open, and the longest single update
// is reported (times are never judged: the machines are shared).
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "testrig/child_process.h"
#include "testrig/gauge_driver.h"

#include <mmreg.h>

namespace {

constexpr uint32_t EXAMPLE_BUFFER = 30870;  // 0.7 s of 16-bit mono at 22050 Hz

// Another process holding the sound file, through fault_locker.exe: with no
// sharing ("exclusive") or with all its bytes locked by LockFileEx ("lock").
class FileLocker {
public:
    bool Start(const char* mode, const std::string& path)
    {
        static int count = 0;
        const std::string tag = std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++count);
        const std::string readyName = "trim_fault_ready_" + tag, stopName = "trim_fault_stop_" + tag;
        ready_ = CreateEventA(nullptr, TRUE, FALSE, readyName.c_str());
        stop_ = CreateEventA(nullptr, TRUE, FALSE, stopName.c_str());
        const std::string exe = FromUnix(FAULT_LOCKER_EXE);
        if (!StartChild(exe, std::string(mode) + " \"" + path + "\" " + readyName + " " + stopName, &process_))
            return false;
        HANDLE either[2] = {ready_, process_.hProcess};
        return WaitForMultipleObjects(2, either, FALSE, 10000) == WAIT_OBJECT_0;
    }

    void Stop()
    {
        if (process_.hProcess) {
            SetEvent(stop_);
            WaitForSingleObject(process_.hProcess, 10000);
            CloseHandle(process_.hThread);
            CloseHandle(process_.hProcess);
            process_ = {};
        }
        for (HANDLE* h : {&ready_, &stop_})
            if (*h) {
                CloseHandle(*h);
                *h = nullptr;
            }
    }

    ~FileLocker() { Stop(); }

private:
    PROCESS_INFORMATION process_ = {};
    HANDLE ready_ = nullptr, stop_ = nullptr;
};

// Whether this process can read a file another one has locked: Windows
// refuses reads of locked bytes, Wine lets them through.
bool ReadsPassLocks(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    BYTE head[16];
    DWORD got = 0;
    const bool read = ReadFile(file, head, sizeof head, &got, nullptr) && got == sizeof head;
    CloseHandle(file);
    return read;
}

Bytes WithBytesPerSecond(uint32_t rate)
{
    Bytes format = FormatBody(WAVE_FORMAT_PCM, 1, 22050, 16);
    memcpy(&format[8], &rate, 4);
    return Riff({Chunk("fmt ", format), Chunk("data", Pattern(44100))});
}

// 40 MB of 16-bit stereo at 44100 Hz, almost four minutes: a loud pattern
// for the first half of every second. The silent half keeps its sound apart
// from the next one in the capture.
Bytes TensOfMegabytes()
{
    const size_t second = 44100 * 4;
    Bytes samples(40u << 20);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = i % second < second / 2 ? uint8_t(0x40 + (i * 13) % 0x40) : 0;
    return Riff({PcmFormat(2, 44100, 16), Chunk("data", samples)});
}

enum class During {
    Silent,        // no buffer is made, nothing plays
    SilentBuffer,  // a buffer of silence is made and played: nothing is heard
    Plays,         // the sound plays and is heard
    AsReadsAllow,  // Plays where reads pass byte-range locks, else Silent
};

struct FaultRun {
    std::string soundPath;  // full path of the module's sound file
    FileLocker locker;
};

struct FaultCase {
    const char* name;
    std::function<bool(FaultRun&)> apply;  // false: the fault could not be made
    During during;
    int64_t requested;  // bytes CreateSoundBuffer is asked for; -1: not called
    bool heldByLocker;  // restored by stopping the locker, not by rewriting the file
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

bool Write(const Bytes& bytes)
{
    WriteFileBytes(TRIM_SOUND_PATH, bytes);
    return GetFileAttributesA(TRIM_SOUND_PATH) != INVALID_FILE_ATTRIBUTES;
}

class SoundFileFault : public testing::TestWithParam<FaultCase> {};

TEST_P(SoundFileFault, SilentWhileBadPlaysOnceGoodNeverStalls)
{
    const FaultCase& c = GetParam();
    const std::string capturePath = CaptureFilePath();
    ASSERT_FALSE(capturePath.empty()) << "TRIM_CAPTURE_WAV names no capture file";
    ASSERT_FALSE(ExampleSound().empty()) << TRIM_EXAMPLE_WAV;
    ScratchFolder folder;
    FaultRun run;
    run.soundPath = folder.Path() + "\\" + TRIM_SOUND_PATH;
    ASSERT_TRUE(Write(ExampleSound()));

    GaugeDriver d;
    ASSERT_TRUE(d.loaded) << d.host.loadError;
    double tick = 0, trim = 0;
    ASSERT_TRUE(d.Install(tick, trim)) << FirstError(d.host);
    // An idle update past the hold-off re-arms the watcher; the next one
    // moves the trim and fires.
    auto fire = [&] {
        d.Update(tick + 15, trim);
        tick += 20;
        trim = trim == 0 ? FIRING_MOVE : 0;
        const UpdateOutcome o = d.Update(tick, trim);
        EXPECT_TRUE(GaugeDriver::WaitForSilence());
        return o;
    };

    const UpdateOutcome before = fire();
    EXPECT_TRUE(before.played && before.requested == EXAMPLE_BUFFER);

    ASSERT_TRUE(c.apply(run)) << "could not make the fault";
    During during = c.during;
    int64_t requested = c.requested;
    if (during == During::AsReadsAllow) {
        during = ReadsPassLocks(run.soundPath) ? During::Plays : During::Silent;
        requested = during == During::Plays ? requested : -1;
    }
    for (int i = 0; i < 2; ++i) {
        const UpdateOutcome o = fire();
        EXPECT_EQ(o.played, during != During::Silent) << "faulty firing " << i;
        EXPECT_EQ(o.created, during != During::Silent) << "faulty firing " << i;
        EXPECT_EQ(o.asked, requested >= 0) << "faulty firing " << i;
        if (requested >= 0) {
            EXPECT_EQ(o.requested, uint32_t(requested)) << "faulty firing " << i;
        }
    }

    if (c.heldByLocker) {
        run.locker.Stop();
    } else {
        ASSERT_TRUE(Write(ExampleSound()));
    }
    const UpdateOutcome after = fire();
    EXPECT_TRUE(after.played && after.requested == EXAMPLE_BUFFER) << "silent after the file was good again";

    ASSERT_TRUE(d.Kill()) << FirstError(d.host);
    EXPECT_TRUE(d.host.errors.empty()) << FirstError(d.host);
    EXPECT_EQ(d.host.liveDevices, 0);
    EXPECT_EQ(d.host.liveBuffers, 0);
    EXPECT_TRUE(NobodyHolds(run.soundPath)) << "the sound file is still open";

    const CaptureSounds capture = ReadCaptureSounds(capturePath, SOUND_GAP_MS);
    ASSERT_TRUE(capture.read) << capturePath;
    EXPECT_EQ(capture.sounds.size(), during == During::Plays ? 4u : 2u) << "sounds heard";

    char summary[160];
    snprintf(summary, sizeof summary, "fault %s: %s while faulty, %zu sounds heard of 4 firings; longest update %.2f ms",
             c.name, during == During::Plays ? "plays" : during == During::Silent ? "silent" : "silent buffer",
             capture.sounds.size(), d.longestUpdateMs);
    printf("%s\n", summary);
    RecordProperty("summary", summary);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SoundFileFault,
    testing::Values(
        FaultCase{"Deleted", [](FaultRun&) { return DeleteFileA(TRIM_SOUND_PATH) != 0; }, During::Silent, -1, false},
        FaultCase{"NotRiff", [](FaultRun&) { return Write(Pattern(4000)); }, During::Silent, -1, false},
        FaultCase{"FormatCutShort",
                  [](FaultRun&) {
                      Bytes format = FormatBody(WAVE_FORMAT_PCM, 1, 22050, 16);
                      format.resize(14);
                      return Write(Riff({Chunk("fmt ", format), Chunk("data", Pattern(30870))}));
                  },
                  During::Silent, -1, false},
        // The data chunk promises a second, the file ends 100 bytes in: the
        // buffer is made and played, but holds silence.
        FaultCase{"DataCutShort",
                  [](FaultRun&) {
                      return Write(Riff({PcmFormat(1, 22050, 16), Chunk("data", Pattern(100), 44100)}));
                  },
                  During::SilentBuffer, EXAMPLE_BUFFER, false},
        FaultCase{"FloatSamples",
                  [](FaultRun&) {
                      Bytes format = FormatBody(WAVE_FORMAT_IEEE_FLOAT, 1, 22050, 32);
                      PutU16(format, 0);
                      return Write(Riff({Chunk("fmt ", format), Chunk("data", Pattern(88200))}));
                  },
                  During::Silent, -1, false},
        FaultCase{"OpenWithNoSharing",
                  [](FaultRun& r) { return r.locker.Start("exclusive", r.soundPath); }, During::Silent, -1, true},
        FaultCase{"BytesLocked", [](FaultRun& r) { return r.locker.Start("lock", r.soundPath); },
                  During::AsReadsAllow, EXAMPLE_BUFFER, true},
        // Only the first 0.7 s is read, however long the file.
        FaultCase{"TensOfMegabytes", [](FaultRun&) { return Write(TensOfMegabytes()); }, During::Plays, 123480,
                  false},
        FaultCase{"ZeroBytesPerSecond", [](FaultRun&) { return Write(WithBytesPerSecond(0)); }, During::Silent, 0,
                  false},
        // 0xFFFFFFFF * 7 wraps to 0xFFFFFFF9; a tenth of that is more than
        // DirectSound makes.
        FaultCase{"AllOnesBytesPerSecond", [](FaultRun&) { return Write(WithBytesPerSecond(0xFFFFFFFF)); },
                  During::Silent, 429496728, false}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
