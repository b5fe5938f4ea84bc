// Watches a module's DirectSound calls: its import of DirectSoundCreate is
// pointed at a wrapper whose device and buffer objects pass every call on to
// the real ones and record it with the active host.
#pragma once

#include <windows.h>

#include <cstdint>

// False when the module does not import DirectSoundCreate.
bool SoundWatchModule(HMODULE module);
// Points every slot of the module's import table that holds target at
// replacement; false when none does.
bool HostRedirectImport(HMODULE module, uintptr_t target, uintptr_t replacement);
// Whether any buffer the module still holds is playing.
bool SoundWatchPlaying();
