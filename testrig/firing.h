// The firing step of every run that fires the trim sound: an update
// REARM_TICKS after the last, the trim where it stands, re-arms the trim
// watcher (its hold-off after a firing); the next, a tick later, moves the
// trim by FIRING_MOVE, past the watcher's threshold, and fires. The trim
// goes back and forth between 0 and FIRING_MOVE.
#pragma once

// The hold-off and the threshold are the watcher's own: the firing step
// drives the module; what the watcher must do is judged elsewhere, against
// values written out in the tests.
#include "watcher/trim_watcher.h"

constexpr double FIRING_MOVE = 450;
static_assert(FIRING_MOVE > TRIM_STEP, "a firing moves the trim past the watcher's threshold");

struct TrimClock {
    double tick = 0;
    double trim = 0;

    // To the re-arming update's values.
    void Rearm() { tick += REARM_TICKS; }
    // To the firing update's values.
    void Move()
    {
        tick += 1;
        trim = trim == 0 ? FIRING_MOVE : 0;
    }
};
