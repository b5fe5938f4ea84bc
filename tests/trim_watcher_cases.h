// The trim watcher's cases, as sequences of updates after an installation:
// run against the watcher alone and through the panel host with the module.
#pragma once

#include <ostream>
#include <vector>

// One update and its expected outcome; order matters, since each step is judged against the state
// left by the ones before it.
struct WatcherStep {
    double trim;
    double tick;
    bool fires;
};

// The final fields check the state after the last step: the reference trim stays at the baseline
// when nothing fired, and armed is 0 right after a firing.
struct WatcherCase {
    const char* name;
    double baseline;  // the trim at installation
    std::vector<WatcherStep> steps;
    double finalLastTrim;
    int finalArmed;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// WatcherCase.
inline void PrintTo(const WatcherCase& c, std::ostream* os)
{
    *os << c.name;
}

// Movement counts from the recorded trim, not from the previous update: 399 leaves the record at
// 0, so 800 fires. During the hold-off a large move is recorded silently: 900 at tick 105 becomes
// the reference, so 1200 is only 300 away and 1300 fires.
inline const WatcherCase watcherCases[] = {
    {"SmallStepsAccumulate", 0, {{399, 1, false}, {399, 2, false}, {800, 3, true}}, 800, 0},
    {"UpwardBoundInclusive", 0, {{200, 1, false}, {400, 2, true}}, 400, 0},
    {"JustShortOfBound", 0, {{399.9, 1, false}, {-399.9, 2, false}}, 0, 1},
    {"DownwardBoundInclusive", 1000, {{600, 1, true}}, 600, 0},
    {"BackAndForthCancels", 0, {{300, 1, false}, {0, 2, false}, {300, 3, false}, {0, 4, false}}, 0, 1},
    {"HoldOffAbsorbsAndRecords", 0,
     {{450, 100, true}, {900, 105, false}, {900, 111, false}, {900, 112, false},
      {1200, 113, false}, {1300, 114, true}},
     1300, 0},
    {"MovementBeforeRearm", 0, {{400, 100, true}, {800, 112, false}, {800, 113, false}, {1200, 114, true}}, 1200, 0},
    {"TickFallsBack", 0,
     {{400, 100, true}, {400, 50, false}, {800, 60, false}, {1200, 111, false}, {1200, 112, false},
      {1600, 113, true}},
     1600, 0},
    {"FirstMovementFiresAtAnyTick", 5000, {{5400, 0, true}}, 5400, 0},
    {"NoMovementStaysArmed", 10, {{10, 1, false}, {409.9, 2, false}}, 10, 1},
};
