// Helpers shared by the tests that drive the sound cue on the real device.
#pragma once

#include <windows.h>

#include "sound/sound_cue.h"
#include "testrig/wait.h"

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
