// The real module driven by the panel host for long and failing runs: a
// simulator folder of its own, updates timed one by one, firings told from
// the host's record of DirectSound calls, and the firing step the tests and
// the mutation run share.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/panel_host.h"
#include "host/sound_watch.h"
#include "testrig/built_paths.h"
#include "testrig/capture_sounds.h"
#include "testrig/file_bytes.h"
#include "testrig/firing.h"
#include "testrig/gauge_in_host.h"
#include "testrig/probe.h"
#include "testrig/scratch_folder.h"
#include "testrig/wait.h"

// The firings of a run are told apart in the capture by at least a tenth of
// a second of digital silence between them.
constexpr DWORD SOUND_GAP_MS = 100;

// The example trim sound the build makes.
inline const Bytes& ExampleSound()
{
    static const Bytes bytes = ReadBytes(FromUnix(TRIM_EXAMPLE_WAV));
    return bytes;
}

// The offset of the body of the first chunk with this id after the RIFF
// header, or 0; its declared size goes to *size.
inline size_t FindChunk(const Bytes& b, const char id[5], uint32_t* size = nullptr)
{
    if (b.size() < 12 || memcmp(b.data(), "RIFF", 4) != 0)
        return 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        uint32_t declared;
        memcpy(&declared, &b[at + 4], 4);
        if (memcmp(&b[at], id, 4) == 0) {
            if (size)
                *size = declared;
            return at + 8;
        }
        at += 8 + size_t(declared) + (declared & 1);
    }
    return 0;
}

// How long the example's audible part lasts, in seconds, from its first to
// its last non-zero sample: the capture shows each firing as that long a run
// of non-zero frames. The build writes it as 16-bit mono.
inline double ExampleSoundSeconds()
{
    const Bytes& b = ExampleSound();
    const size_t format = FindChunk(b, "fmt ");
    uint32_t size = 0;
    const size_t data = FindChunk(b, "data", &size);
    if (!format || !data || format + 8 > b.size())
        return 0;
    uint32_t rate;
    memcpy(&rate, &b[format + 4], 4);
    size_t first = 0, last = 0;
    bool any = false;
    for (size_t i = data; i + 1 < b.size() && i + 1 < data + size; i += 2)
        if (b[i] || b[i + 1]) {
            first = any ? first : i;
            last = i;
            any = true;
        }
    return double(last - first) / 2 / rate;
}

// What one update did with sound.
struct UpdateOutcome {
    bool ok;             // the host saw no misbehaviour
    bool played;         // Play succeeded: a firing the host saw
    bool asked;          // CreateSoundBuffer was called
    bool created;        // and made a buffer
    uint32_t requested;  // bytes it was asked for
};

inline std::string FirstError(const PanelHost& host)
{
    return host.errors.empty() ? std::string() : host.errors.front();
}

// What one firing step did.
struct FiringOutcome {
    UpdateOutcome rearm, fired;
    // The firing's buffer requests, where the host keeps them
    // (SoundWatchKeepRequests).
    std::vector<SoundWatchRequest> requests;
    // The host saw the module misbehave; the firing did not open the sound
    // file exactly once, or the re-arming update asked for a buffer.
    std::vector<std::string> problems;
};

// The host, the module and the simulator folder of one run. Updates are
// made one at a time, as Run makes them, so that each can be timed and the
// host's records can be dropped as they pile up.
class GaugeDriver {
public:
    GaugeDriver() { loaded = host.Load(TrimModulePath()); }

    // The firing step starts from the installation's tick and trim.
    bool Install(double tick, double trim)
    {
        clock = {tick, trim};
        host.SetVariable(HOST_TICK_TOKEN, tick);
        host.SetVariable(HOST_TRIM_TOKEN, trim);
        return host.ModuleInit() && host.Query() && host.Install() && host.Initialize() && host.Generate();
    }

    UpdateOutcome Update(double tick, double trim)
    {
        host.SetVariable(HOST_TICK_TOKEN, tick);
        host.SetVariable(HOST_TRIM_TOKEN, trim);
        const size_t firstSound = host.sounds.size();
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        const bool ok = host.Update();
        QueryPerformanceCounter(&end);
        longestUpdateMs = std::max(longestUpdateMs, double(end.QuadPart - start.QuadPart) * 1000 / Frequency());
        ++updates;
        UpdateOutcome outcome = {ok && host.Draw(), false, false, false, 0};
        for (size_t i = firstSound; i < host.sounds.size(); ++i) {
            const SoundCall& call = host.sounds[i];
            if (call.op == SoundOp::Play && SUCCEEDED(HRESULT(call.result)))
                outcome.played = true;
            if (call.op == SoundOp::CreateSoundBuffer) {
                outcome.asked = true;
                outcome.requested = call.args[1];
                outcome.created = outcome.created || SUCCEEDED(HRESULT(call.result));
            }
        }
        firings += outcome.played;
        return outcome;
    }

    // One firing step from where the clock stands. The sound file's opens
    // are counted through WatchSoundFileOpens, which must be on; around, if
    // given, runs just before and just after the firing update. The host's
    // records are forgotten after.
    FiringOutcome Fire(const std::function<void()>& around = nullptr)
    {
        FiringOutcome f;
        soundFileOpens.clear();
        clock.Rearm();
        f.rearm = Update(clock.tick, clock.trim);
        clock.Move();
        if (around)
            around();
        f.fired = Update(clock.tick, clock.trim);
        if (around)
            around();
        f.requests = SoundWatchTakeRequests();
        if (!f.rearm.ok || !f.fired.ok)
            f.problems.push_back("the host saw the module misbehave: " + FirstError(host));
        if (f.rearm.asked || soundFileOpens.size() != 1)
            f.problems.push_back("the firing opened the sound file " + std::to_string(soundFileOpens.size()) +
                                 " times, or the re-arming update loaded it");
        ForgetRecords();
        return f;
    }

    // Until the module's buffer has played out: each firing then reaches
    // the capture whole, apart from the next. False if it never stops.
    static bool WaitForSilence()
    {
        return WaitFor([] { return !SoundWatchPlaying(); }, 30000, 5);
    }

    // As Run ends: the last sound played out and carried to the capture
    // (which lags behind), then the kill.
    bool Kill()
    {
        WaitForSilence();
        if (firings)
            WaitForCaptureToPass();
        return host.Kill() && host.ModuleDeinit();
    }

    void ForgetRecords()
    {
        host.services.clear();
        host.sounds.clear();
        host.routines.clear();
    }

    static double Frequency()
    {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return double(f.QuadPart);
    }

    PanelHost host;
    TrimClock clock;
    bool loaded = false;
    size_t updates = 0;
    size_t firings = 0;
    double longestUpdateMs = 0;
};
