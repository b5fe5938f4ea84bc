// Trim watcher: decides on each host update whether the trim sound is due.
#pragma once

constexpr double TRIM_STEP = 400.0;   // raw trim units that count as a movement
constexpr double REARM_TICKS = 12.0;  // host ticks of hold-off after a firing

// Module-wide state; it survives a kill and a later install.
extern double lastTrim;
extern double lastPlayTick;
extern int armed;

void TrimWatcherBaseline(double trim);
void TrimWatcherUpdate(double trim, double tick);
