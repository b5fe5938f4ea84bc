// The hang watchdog of the mutation run: a case that makes no progress for
// a while is named, with where the main thread stands, and the process
// ends with exit code 4.
#pragma once

#include <cstdint>

// Starts the watchdog for the calling (main) thread.
void WatchdogStart(uint64_t seed, unsigned seconds);
// The main thread is now in case n (or still busy in it, shrinking).
void WatchdogTick(uint64_t n);
