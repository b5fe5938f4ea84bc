// The commands' work, below both faces of the program: the console and the
// window call these and only present what they say. Each returns the
// command's exit code (0 done, 1 a problem found) and says what it did,
// one line per finding naming the file, in `said`.
#pragma once

#include "setup/work/findings.h"
#include "setup/work/sounds/sound_check.h"
#include "setup/work/sounds/sound_convert.h"

#include <string>

// Where add puts the gauge: a window and, unless `chosen`, the darkest
// spot of that window's picture.
struct GaugePlacement {
    int window = 0;
    bool chosen = false;
    int x = 0;
    int y = 0;
};

// PANEL: a panel.cfg, a Panel folder or an aircraft folder; a panel that
// shares another's through [fltsim] alias= changes that one.
int AddGauge(const std::string& panel, const GaugePlacement& placement, Findings& said);
int RemoveGauge(const std::string& panel, Findings& said);

// status of a simulator folder ("" the current one).
int Status(const std::string& folder, Findings& said);
// Its first two findings alone: the gauge module and the sound (with the
// check of the sound file behind it). True when each is in place.
bool StatusOfGauge(const std::string& folder, Findings& said);
bool StatusOfSound(const std::string& folder, Findings& said, SoundCheck* check = nullptr);

// make-sound: OUT from IN, whole or not at all.
int MakeSound(const std::string& in, const std::string& out, Findings& said, const SoundOptions& options = {});
