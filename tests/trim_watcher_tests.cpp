/*
 * Drives the trim watcher through its baseline and update calls and checks when it sounds a cue.
 * The watcher keeps its state in globals, so each test resets them first, then sets a baseline,
 * then feeds trim and tick pairs. Results are read back from those globals and from the call log
 * of the fake sound cue.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fake_sound_cue.h"
#include "trim_watcher_cases.h"
#include "watcher/trim_watcher.h"

namespace {

using Step = WatcherStep;
using Case = WatcherCase;

// Starts each case as a freshly loaded module would.
void ResetWatcher()
{
    lastTrim = -1.0;
    lastPlayTick = -1.0;
    armed = 1;
    soundCueCalls.clear();
}

class TrimWatcherCase : public testing::TestWithParam<Case> {};

TEST_P(TrimWatcherCase, FiresExactlyAtQualifyingUpdates)
{
    const Case& c = GetParam();
    ResetWatcher();
    TrimWatcherBaseline(c.baseline);
    EXPECT_EQ(lastTrim, c.baseline);
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        // Emptied per update, so a cue from an earlier step cannot satisfy or spoil this step's
        // comparison.
        soundCueCalls.clear();
        TrimWatcherUpdate(step.trim, step.tick);
        // A firing is exactly release, load, play, in that order.
        EXPECT_EQ(soundCueCalls, step.fires ? "RLP" : "") << "update " << i << " trim " << step.trim
                                                          << " tick " << step.tick;
        if (step.fires) {
            EXPECT_EQ(lastPlayTick, step.tick);
        }
    }
    EXPECT_EQ(lastTrim, c.finalLastTrim);
    EXPECT_EQ(armed, c.finalArmed);
}

INSTANTIATE_TEST_SUITE_P(Sequences, TrimWatcherCase, testing::ValuesIn(watcherCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(TrimWatcher, RearmHappensAtTheEndOfTheTwelfthTick)
{
    ResetWatcher();
    TrimWatcherBaseline(0);
    TrimWatcherUpdate(400, 100);
    EXPECT_EQ(armed, 0);
    // 11.999 ticks after the firing at 100 is still too early; exactly 12, at 112, rearms.
    TrimWatcherUpdate(400, 111.999);
    EXPECT_EQ(armed, 0);
    TrimWatcherUpdate(400, 112);
    EXPECT_EQ(armed, 1);
}

TEST(TrimWatcher, StateCarriesOverANewBaseline)
{
    // A disarmed watcher stays disarmed across a new installation, and the
    // new baseline replaces the old reference.
    ResetWatcher();
    TrimWatcherBaseline(0);
    TrimWatcherUpdate(400, 100);
    TrimWatcherBaseline(5000);
    EXPECT_EQ(armed, 0);
    EXPECT_EQ(lastPlayTick, 100);
    soundCueCalls.clear();
    TrimWatcherUpdate(5400, 105);  // absorbed: still in the hold-off
    // Tick 112 ends the hold-off begun at 100, and the unchanged trim gives nothing to fire on.
    TrimWatcherUpdate(5400, 112);
    TrimWatcherUpdate(5799, 113);  // measured from 5400, not from 5000
    EXPECT_EQ(soundCueCalls, "");
    // 5800 - 5400 = 400 fires, where 399 did not.
    TrimWatcherUpdate(5800, 114);
    EXPECT_EQ(soundCueCalls, "RLP");
}

TEST(TrimWatcher, ArmedWatcherStaysArmedAcrossABaseline)
{
    ResetWatcher();
    TrimWatcherBaseline(-3000);
    TrimWatcherUpdate(-3000, 7);
    TrimWatcherBaseline(2000);
    // A drop counts like a rise: 1600 - 2000 = -400.
    TrimWatcherUpdate(1600, 8);
    // The log was not cleared since the reset, so this also proves the earlier calls silent.
    EXPECT_EQ(soundCueCalls, "RLP");
    EXPECT_EQ(lastTrim, 1600);
}

}  // namespace
