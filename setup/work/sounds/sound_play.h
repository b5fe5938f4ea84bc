// Play: a sound file played as the gauge plays it, with the sound cue's own
// load and play, on a DirectSound device of the setup window's own. The
// only code outside the module that drives the sound cue, through its
// routines.
#pragma once

#include "setup/work/sounds/sound_plan.h"

#include <windows.h>

#include <string>

// What Play takes: a file, or a plan made of one.
struct PlayRequest {
    std::string path;
    HWND window = nullptr;  // the device's cooperative level is set on this window alone
    // When set: Copy plays path; Convert plays plan->wav (through
    // a scratch file in %TEMP% that the cue loads and that is deleted
    // again); Refuse plays nothing (NothingToPlay).
    const SoundPlan* plan = nullptr;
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
