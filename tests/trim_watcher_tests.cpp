#include <gtest/gtest.h>

#include <vector>

#include "fake_sound_cue.h"
#include "watcher/trim_watcher.h"

namespace {

struct Step {
    double trim;
    double tick;
    bool fires;
};

struct Case {
    const char* name;
    double baseline;
    std::vector<Step> steps;
    double finalLastTrim;
    int finalArmed;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// Starts each case as a freshly loaded module would.
void ResetWatcher()
{
    lastTrim = -1.0;
    lastPlayTick = -1.0;
    armed = 1;
    soundCueCalls.clear();
}

const Case cases[] = {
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

class TrimWatcherCase : public testing::TestWithParam<Case> {};

TEST_P(TrimWatcherCase, FiresExactlyAtQualifyingUpdates)
{
    const Case& c = GetParam();
    ResetWatcher();
    TrimWatcherBaseline(c.baseline);
    EXPECT_EQ(lastTrim, c.baseline);
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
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

INSTANTIATE_TEST_SUITE_P(Sequences, TrimWatcherCase, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(TrimWatcher, RearmHappensAtTheEndOfTheTwelfthTick)
{
    ResetWatcher();
    TrimWatcherBaseline(0);
    TrimWatcherUpdate(400, 100);
    EXPECT_EQ(armed, 0);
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
    TrimWatcherUpdate(5400, 112);
    TrimWatcherUpdate(5799, 113);  // measured from 5400, not from 5000
    EXPECT_EQ(soundCueCalls, "");
    TrimWatcherUpdate(5800, 114);
    EXPECT_EQ(soundCueCalls, "RLP");
}

TEST(TrimWatcher, ArmedWatcherStaysArmedAcrossABaseline)
{
    ResetWatcher();
    TrimWatcherBaseline(-3000);
    TrimWatcherUpdate(-3000, 7);
    TrimWatcherBaseline(2000);
    TrimWatcherUpdate(1600, 8);
    EXPECT_EQ(soundCueCalls, "RLP");
    EXPECT_EQ(lastTrim, 1600);
}

}  // namespace
