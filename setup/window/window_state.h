// The state of the setup window that every pane reads: the simulator
// folder, the sound offered and the one in place with their plans, the
// volume, the panels listed. The frame owns it; one window per process.
#pragma once

#include "setup/words/finding_words.h"
#include "setup/work/panels/panel_list.h"
#include "setup/work/sounds/sound_plan.h"

#include <windows.h>

#include <string>
#include <vector>

namespace setup_window {

// The volume slider, in percent: 10 % (20 dB down, quieter than any click
// needs) to 400 % (12 dB up, for a quiet recording), 100 % unchanged. Steps
// of 5 %: under 1 dB from 60 % up, which no ear takes for a jump, and round
// numbers to say; an arrow key moves one step, Page Up and Down five, Home
// and End to either end. The slider's positions are the steps.
constexpr int VOLUME_STEP = 5;
constexpr int VOLUME_LOWEST = 10;
constexpr int VOLUME_HIGHEST = 400;
constexpr int VOLUME_UNCHANGED = 100;
// The slider stays within the volumes the work takes.
static_assert(VOLUME_LOWEST >= SOUND_VOLUME_LEAST && VOLUME_HIGHEST <= SOUND_VOLUME_MOST);

// The one window of the process and what it shows.
struct SetupWindow {
    HWND dialog = nullptr;
    std::string folder;  // the simulator folder, full path; "" while there is none
    std::string startFolder;   // the folder it was started on, "" for the run's own
    std::string startProblem;  // what was wrong with the arguments it was started with
    std::string chosen;  // a sound offered but not yet put in place
    SoundPlan offered;   // its plan at the volume: what the pane shows, Play plays and Put it
                         // in place writes; made when it was offered and at each slider stop
    int volume = VOLUME_UNCHANGED;  // percent, as the slider last stopped
    // The sound in place, looked at with the folder and after each change
    // (null while there is no folder), and its plan at the volume, which
    // the pane shows when nothing is offered: only its loudness is the
    // slider's to change.
    CheckedSound inPlace;
    SoundPlan inPlaceAtVolume;
    Findings soundStatus;  // what status says of it
    std::string versionSaidFor;  // the folder whose gauge of another release the log has named
    std::vector<AircraftPanel> panels;
    bool filling = false;  // the list is being filled: its changes are not the user's
};
extern SetupWindow window;

} // namespace setup_window
