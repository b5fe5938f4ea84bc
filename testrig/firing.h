// The firing step of every run that fires the trim sound: an update
// REARM_TICKS after the last, the trim where it stands, re-arms the trim
// watcher (its hold-off after a firing); the next, a tick later, moves the
// trim by FIRING_MOVE, past the watcher's threshold, and fires. The trim
// goes back and forth between 0 and FIRING_MOVE.
#pragma once

constexpr double REARM_TICKS = 12;
constexpr double FIRING_MOVE = 450;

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
