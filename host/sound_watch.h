// Watches a module's DirectSound calls: its import of DirectSoundCreate is
// pointed at a wrapper whose device and buffer objects pass every call on to
// the real ones and record it with the active host. On request, its file
// opens too, which show its firings where no sound device could play them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

// False when the module does not import DirectSoundCreate.
bool SoundWatchModule(HMODULE module);
// Points every slot of the module's import table that holds target at
// replacement; false when none does.
bool HostRedirectImport(HMODULE module, uintptr_t target, uintptr_t replacement);
// Points the module's mmioOpenA import at a wrapper that records every open
// in the active host's fileOpens; false when the module does not import it.
// The program's, not the tests': they watch that import themselves.
bool SoundWatchFileOpens(HMODULE module);
// Whether any buffer the module still holds is playing.
bool SoundWatchPlaying();

// A buffer request of the module and what it left in that buffer, for runs
// that compare both with what they expect. Kept only while keeping is on.
struct SoundWatchRequest {
    uint32_t result = 0;            // HRESULT of CreateSoundBuffer
    uint32_t number = 0;            // the buffer's number, 0 when none was made
    uint32_t flags = 0;
    uint32_t bytes = 0;             // dwBufferBytes asked for
    std::vector<uint8_t> format;    // the format record: 18 + cbSize bytes
    bool unlocked = false;          // Unlock was called on it
    std::vector<uint8_t> contents;  // region 1 as handed to its last Unlock
};
// Off by default: soak runs make hundreds of thousands of buffers.
void SoundWatchKeepRequests(bool keep);
// The requests kept since the last call, in order; clears the list.
std::vector<SoundWatchRequest> SoundWatchTakeRequests();
