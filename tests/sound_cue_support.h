// Helpers shared by the tests that drive the sound cue on the real device.
#pragma once

#include <windows.h>

#include "sound/sound_cue.h"

// Polls until the condition holds; false after the time limit, which only
// a stall reaches (a loaded machine stretches what takes 0.2 s here).
template <typename Condition>
bool WaitFor(Condition condition, DWORD limitMs = 30000)
{
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > limitMs)
            return false;
        Sleep(1);
    }
    return true;
}

// The cue's module-wide state as at module load, before a test's own use.
inline void ResetCueState()
{
    buffer = nullptr;
    device = nullptr;
    hostWindow = nullptr;
    status = 0;
    bytesRead = 0;
    region1 = nullptr;
    length1 = 0;
    description = {};
}

// What the trim watcher does when it fires.
inline void Fire()
{
    SoundCueReleaseBuffer();
    SoundCueLoad();
    SoundCuePlayIfIdle();
}
