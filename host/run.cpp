// A run along a timeline: install, one update and draw per row (paced in
// real time or as fast as possible), the firings seen, a wait for playing
// sound, kill; and the readable trace of it.
#include "host/host_parts.h"

#include "host/sound_watch.h"

using namespace host_parts;

namespace {

void PumpMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// " at 1.234 s" after the first update, in a real-time run: when it really
// happened, which a loaded machine may make later than its tick.
std::string SecondsText(const RunOptions& options, const LARGE_INTEGER& start, const LARGE_INTEGER& frequency)
{
    if (!options.realTime)
        return "";
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return Format(" at %.3f s", double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart));
}

}  // namespace

void PanelHost::Trace(const RunOptions& options, const std::string& line) const
{
    if (options.trace)
        options.trace(line);
}

// The sound capture runs behind real time: a device released at once loses
// the end of what it played.
void PanelHost::WaitForSound()
{
    if (!SoundWatchPlaying())
        return;
    DWORD start = GetTickCount();
    while (SoundWatchPlaying() && GetTickCount() - start < 5000) {
        PumpMessages();
        Sleep(20);
    }
    Sleep(300);
}

bool PanelHost::Run(const std::vector<TimelineRow>& rows, const RunOptions& options)
{
    firings.clear();
    if (!gauge) {
        errors.push_back("Run: no gauge module is loaded");
        return false;
    }
    if (rows.empty()) {
        errors.push_back("Run: the timeline has no rows");
        return false;
    }
    size_t errorsBefore = errors.size();
    running = &options;
    bool ok = RunRows(rows, options);
    running = nullptr;
    return ok && errors.size() == errorsBefore;
}

bool PanelHost::RunRows(const std::vector<TimelineRow>& rows, const RunOptions& options)
{
    SetVariable(HOST_TICK_TOKEN, rows[0].tick);
    SetVariable(HOST_TRIM_TOKEN, rows[0].trim);
    Trace(options, Format("install: tick %g, trim %g", rows[0].tick, rows[0].trim));
    if (!ModuleInit() || !Query() || !Install() || !Initialize() || !Generate())
        return false;

    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (options.realTime) {
        // Wall-clock time of the first update, for lining the run up with a
        // sound recording made outside the process.
        FILETIME wall;
        GetSystemTimeAsFileTime(&wall);
        ULONGLONG since1601 = (ULONGLONG(wall.dwHighDateTime) << 32) | wall.dwLowDateTime;
        Trace(options, Format("clock: first update at %.3f s Unix time", (since1601 - 116444736000000000ULL) / 1e7));
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        if (options.realTime) {
            double due = (rows[i].tick - rows[0].tick) / options.ticksPerSecond;
            for (;;) {
                PumpMessages();
                QueryPerformanceCounter(&now);
                double wait = due - double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart);
                if (wait <= 0)
                    break;
                MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(wait * 1000) + 1, QS_ALLINPUT);
            }
        }
        // Paced by the sound, not the clock: the clock a loaded machine
        // stretches lets a firing come before the last sound has ended.
        DWORD waitStart = GetTickCount();
        while (options.soundEndsFirst && SoundWatchPlaying() && GetTickCount() - waitStart < 30000) {
            PumpMessages();
            Sleep(5);
        }
        SetVariable(HOST_TICK_TOKEN, rows[i].tick);
        SetVariable(HOST_TRIM_TOKEN, rows[i].trim);
        currentUpdate = static_cast<int>(i);
        size_t firstSound = sounds.size();
        bool ok = Update() && Draw();
        currentUpdate = -1;
        for (size_t s = firstSound; s < sounds.size(); ++s) {
            if (sounds[s].op == SoundOp::Play && SUCCEEDED(static_cast<HRESULT>(sounds[s].result))) {
                firings.push_back(i);
                Trace(options, Format("fire: tick %g, trim %g (update %zu, buffer %u)", rows[i].tick, rows[i].trim,
                                      i, sounds[s].args[0]) +
                                   SecondsText(options, start, frequency));
                break;
            }
        }
        if (!ok)
            return false;
    }
    if (options.drainSound)
        WaitForSound();
    Trace(options, Format("kill: after %zu updates", rows.size()) + SecondsText(options, start, frequency));
    return Kill() && ModuleDeinit();
}

std::string ServiceCallText(const ServiceCall& call)
{
    const char* name = ServiceName(call.index);
    return Format("service %u (%s): %s -> 0x%08X", call.index, name ? name : "not offered", Hex(call.args).c_str(),
                  call.result);
}

std::string SoundCallText(const SoundCall& call)
{
    const auto& a = call.args;
    std::string text;
    switch (call.op) {
    case SoundOp::DirectSoundCreate:
        text = "DirectSoundCreate";
        break;
    case SoundOp::SetCooperativeLevel:
        text = Format("SetCooperativeLevel window 0x%08X, level %u", a[0], a[1]);
        break;
    case SoundOp::CreateSoundBuffer:
        text = Format("CreateSoundBuffer flags 0x%X, %u bytes, format %u, %u channels, %u Hz, %u bits: buffer %u",
                      a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
        break;
    case SoundOp::Lock:
        text = Format("Lock buffer %u, offset %u, %u bytes, flags 0x%X", a[0], a[1], a[2], a[3]);
        break;
    case SoundOp::Unlock:
        text = Format("Unlock buffer %u, %u + %u bytes", a[0], a[1], a[2]);
        break;
    case SoundOp::Play:
        text = Format("Play buffer %u, flags 0x%X", a[0], a[1]);
        break;
    case SoundOp::Stop:
        text = Format("Stop buffer %u", a[0]);
        break;
    case SoundOp::GetStatus:
        text = Format("GetStatus buffer %u: 0x%X", a[0], a[1]);
        break;
    case SoundOp::ReleaseBuffer:
        text = Format("buffer %u released", a[0]);
        break;
    case SoundOp::ReleaseDevice:
        text = "device released";
        break;
    }
    return call.result ? text + Format(" -> 0x%08X", call.result) : text;
}
