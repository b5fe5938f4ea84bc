// The real module driven by the panel host for long and failing runs: a
// simulator folder of its own, updates timed one by one, firings told from
// the host's record of DirectSound calls, the sounds that reached the
// capture device, and the process's handle and memory probes.
#pragma once

#include <windows.h>
#include <mmsystem.h>
#include <psapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/panel_host.h"
#include "host/sound_watch.h"

// GCC 12 sees an overflow in the builder's inserts into an empty vector
// once they are inlined here; there is none.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#include "riff_builder.h"
#pragma GCC diagnostic pop
#include "capture_reader.h"

constexpr const char SOAK_SOUND_PATH[] = "Sound\\VELK_Trim_Sound.wav";

// Build paths come as Unix paths; the tests leave the build folder.
inline std::string FromUnix(const char* path)
{
    return std::string("Z:") + path;
}

inline Bytes ReadBytes(const std::string& path)
{
    Bytes bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(GetFileSize(file, nullptr));
    DWORD got = 0;
    ReadFile(file, bytes.data(), DWORD(bytes.size()), &got, nullptr);
    bytes.resize(got);
    CloseHandle(file);
    return bytes;
}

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

// One run of non-zero frames in the capture.
struct HeardSound {
    size_t start, frames;
};

struct Capture {
    bool read = false;  // the file was there and held a data chunk
    DWORD rate = 0;
    size_t frames = 0;
    std::vector<HeardSound> sounds;
};

inline std::string CapturePath()
{
    return CaptureFilePath();
}

// Sounds separated by at least a tenth of a second of digital silence.
inline Capture ReadCapture(const std::string& path)
{
    Capture c;
    CapturedPcm pcm;
    if (!ReadCapturedPcm(path, &pcm).empty())
        return c;
    c.read = true;
    c.rate = pcm.rate;
    c.frames = pcm.Frames();
    const size_t gap = c.rate / 10;
    bool inSound = false;
    size_t start = 0, last = 0;
    for (size_t f = 0; f < c.frames; ++f) {
        if (pcm.Silent(f))
            continue;
        if (inSound && f - last > gap) {
            c.sounds.push_back({start, last - start + 1});
            inSound = false;
        }
        if (!inSound) {
            start = f;
            inSound = true;
        }
        last = f;
    }
    if (inSound)
        c.sounds.push_back({start, last - start + 1});
    return c;
}

// Committed memory (PagefileUsage: under Wine the handle count and private
// usage read 0), the bytes in use in the process heap (where GlobalAlloc
// goes: committed memory moves only by whole pages, this by every block),
// and the value of a fresh handle, which takes the lowest free slot and so
// rises when handles leak.
struct Probe {
    SIZE_T committed;
    SIZE_T heapInUse;
    uintptr_t handle;
};

inline SIZE_T HeapInUse()
{
    HANDLE heap = GetProcessHeap();
    SIZE_T inUse = 0;
    PROCESS_HEAP_ENTRY entry = {};
    HeapLock(heap);
    while (HeapWalk(heap, &entry))
        if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
            inUse += entry.cbData;
    HeapUnlock(heap);
    return inUse;
}

// Without the heap walk where Wine's heap checking is on: there it can hold
// the heap lock for minutes, and the figure counts freed blocks anyway.
inline Probe TakeProbe(bool walkHeap = true)
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    const uintptr_t value = reinterpret_cast<uintptr_t>(event);
    CloseHandle(event);
    return {counters.PagefileUsage, walkHeap ? HeapInUse() : 0, value};
}

// Whether no one holds the file open: it opens with no sharing at all.
inline bool NobodyHolds(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

// What one update did with sound.
struct UpdateOutcome {
    bool ok;             // the host saw no misbehaviour
    bool played;         // Play succeeded: a firing the host saw
    bool asked;          // CreateSoundBuffer was called
    bool created;        // and made a buffer
    uint32_t requested;  // bytes it was asked for
};

// The host, the module and the simulator folder of one run. Updates are
// made one at a time, as Run makes them, so that each can be timed and the
// host's records can be dropped as they pile up.
class GaugeDriver {
public:
    GaugeDriver() { loaded = host.Load(FromUnix(TRIM_MODULE_PATH)); }

    bool Install(double tick, double trim)
    {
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

    // Until the module's buffer has played out: each firing then reaches
    // the capture whole, apart from the next. False if it never stops.
    static bool WaitForSilence()
    {
        const DWORD start = GetTickCount();
        while (SoundWatchPlaying()) {
            if (GetTickCount() - start > 30000)
                return false;
            Sleep(5);
        }
        return true;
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
    bool loaded = false;
    size_t updates = 0;
    size_t firings = 0;
    double longestUpdateMs = 0;
};

inline std::string FirstError(const PanelHost& host)
{
    return host.errors.empty() ? std::string() : host.errors.front();
}
