// The commands' work, below both faces of the program: the console and the
// window call these and only present what they say. These return the
// command's exit code (0 done, 1 a problem found) and say what they did,
// one finding each naming the file, in `said`.
#pragma once

#include "setup/work/findings.h"
#include "setup/work/sounds/sound_check.h"
#include "setup/work/sounds/sound_convert.h"

#include <string>

// add and remove: setup/work/panels/panel_edit.h; status: setup/work/status.h;
// uninstall: setup/work/uninstall.h.

// make-sound: OUT from IN, whole or not at all.
int MakeSound(const std::string& in, const std::string& out, Findings& said, const SoundOptions& options = {});
