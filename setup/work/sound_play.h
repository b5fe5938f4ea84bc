// Play: a sound file played as the gauge plays it, with the sound cue's own
// load and play, on a DirectSound device of the setup window's own. The
// only code outside the module that touches the sound cue's state.
#pragma once

#include <windows.h>

#include <string>

// What Play takes; room for more than the file (a volume) as it grows.
struct PlayRequest {
    std::string path;
    HWND window = nullptr;  // the device's cooperative level is set on this window alone
};

enum class PlayOutcome {
    Playing,        // the cue made, filled and started its buffer
    NothingToPlay,  // the cue made no buffer of this file: the gauge is silent with it
    NoDevice,       // DirectSound cannot be opened: the gauge is silent on this PC too
};
struct PlayResult {
    PlayOutcome outcome;
    HRESULT error;  // DirectSoundCreate's, for NoDevice
};

PlayResult PlayAsGauge(const PlayRequest& request);
// Releases the buffer and the device that Play opened.
void StopPlaying();
