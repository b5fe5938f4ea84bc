// The panel host with the simulator's main window: runs of a fake module
// along a timeline, the FS98MAIN window itself, and the program
// panel_host.exe as people run it. Modules find that window by class across
// the whole desktop, so this program runs under the FS98MAIN lock.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/panel_host.h"
#include "host_support.h"
#include "testrig/built_paths.h"

namespace {

// Keeps the service numbers in call order, repeats included, so one vector comparison covers which
// services were called, how often and in what sequence.
std::vector<unsigned> Indices(const std::vector<ServiceCall>& calls)
{
    std::vector<unsigned> indices;
    for (const ServiceCall& c : calls)
        indices.push_back(c.index);
    return indices;
}

// Does for the module's routines what Indices does for the services: order and repeats are kept
// and the other fields are dropped.
std::vector<std::string> Names(const std::vector<RoutineCall>& calls)
{
    std::vector<std::string> names;
    for (const RoutineCall& c : calls)
        names.push_back(c.name);
    return names;
}

// Every test here starts with a new main window and a fresh host that has loaded fake_well.
// TearDown runs before the fixture's members are destroyed, so the window goes first and the host
// after it.
class PanelHostRun : public testing::Test {
protected:
    void SetUp() override
    {
        HostCreateMainWindow();
        // A fatal failure in SetUp makes GoogleTest skip the test's body but still call TearDown,
        // so the window does not outlive a failed load.
        ASSERT_TRUE(host.Load(Fake("fake_well"))) << host.loadError;
        // The host records arguments as 32-bit words, so both addresses are kept in that form and
        // can be compared with them directly.
        root = Address(host.RootElement());
        header = Address(host.gauge);
    }
    void TearDown() override { HostDestroyMainWindow(); }

    PanelHost host;
    uint32_t root = 0;
    uint32_t header = 0;
};

// The expected lists are built the way a run goes: five routines and eight services up to the
// first update, then two routines and four services for each row, then two of each at the end.
// With four rows that makes 15 routine calls and 26 service calls.
TEST_F(PanelHostRun, CallsTheRoutinesInOrderAndRecordsEveryService)
{
    ASSERT_TRUE(host.Run(fourRows, Fast()));
    EXPECT_TRUE(host.errors.empty());

    std::vector<std::string> routines = {"ModuleInit", "GaugeQuery", "GaugeInstall", "GaugeInitialize",
                                         "GaugeGenerate"};
    std::vector<unsigned> services = {24, 38, 38, 40, 25, 32, 33, 28};
    for (int i = 0; i < 4; ++i) {
        routines.insert(routines.end(), {"GaugeUpdate", "GaugeDraw"});
        services.insert(services.end(), {40, 40, 27, 29});
    }
    routines.insert(routines.end(), {"GaugeKill", "ModuleDeinit"});
    services.insert(services.end(), {34, 31});
    EXPECT_EQ(Names(host.routines), routines);
    // This one is fatal because everything below picks calls by position: 0 to 7 come before the
    // updates, 8 to 23 belong to them, and 24 and 25 to the shutdown.
    ASSERT_EQ(Indices(host.services), services);

    for (const RoutineCall& call : host.routines) {
        EXPECT_TRUE(call.ok) << call.name;
        // A routine that clears its own arguments must remove as many words as it was passed; any
        // other count would leave the caller's stack shifted.
        EXPECT_EQ(call.removedWords, static_cast<int>(call.args.size())) << call.name;
    }
    // GaugeInstall and GaugeGenerate carry the host's arguments on unchanged.
    const auto& s = host.services;
    // These addresses are the module's own, so they are taken from the first calls that pass them
    // (the two calls of 38 and the call of 32). What the checks below prove is that later calls
    // hand over the same ones.
    uint32_t trimVar = s[1].args[0];
    uint32_t tickVar = s[2].args[0];
    uint32_t mouseAreas = s[5].args[0];
    EXPECT_EQ(s[0].args, std::vector<uint32_t>{root});
    EXPECT_EQ(s[3].args, std::vector<uint32_t>{trimVar});
    EXPECT_EQ(s[4].args, (std::vector<uint32_t>{root, host.installArgument}));
    EXPECT_EQ(s[5].args, (std::vector<uint32_t>{mouseAreas, header, Address(host.elementRecord) + 4}));
    EXPECT_EQ(s[6].args, (std::vector<uint32_t>{mouseAreas, header}));
    EXPECT_EQ(s[7].args, (std::vector<uint32_t>{root, host.generateArgument}));
    EXPECT_EQ(s[8].args, std::vector<uint32_t>{trimVar});
    EXPECT_EQ(s[9].args, std::vector<uint32_t>{tickVar});
    // Position 24 of 26, the call of 34: the kill passes the same two words that 33 was given at
    // install.
    EXPECT_EQ(s[s.size() - 2].args, (std::vector<uint32_t>{mouseAreas, header}));
    EXPECT_EQ(host.variableRecords, (std::vector<uint32_t>{trimVar, tickVar}));
    EXPECT_EQ(host.RootElement()[HOST_ELEMENT_RECORD_WORD], Address(host.elementRecord));

    // Service 40 writes the value at byte 12; the last update saw the last row.
    EXPECT_EQ(*reinterpret_cast<const uint32_t*>(trimVar), HOST_TRIM_TOKEN);
    EXPECT_EQ(VariableValue(trimVar), 50.0);
    EXPECT_EQ(VariableValue(tickVar), 13.0);

    // The results of 24, 28 and 29 reach the host through the routines.
    EXPECT_EQ(host.routines[1].result, host.serviceResults[HOST_ELEMENT_QUERY]);
    EXPECT_EQ(host.routines[4].result, host.serviceResults[HOST_ELEMENT_GENERATE]);
    EXPECT_EQ(host.routines[6].result, host.serviceResults[HOST_ELEMENT_DRAW]);

    // Four services belong to each update: calls 8 to 11 must be marked 0, and 20 to 23 must be
    // marked 3.
    for (size_t i = 8; i < 24; ++i)
        EXPECT_EQ(s[i].update, static_cast<int>((i - 8) / 4)) << i;
    EXPECT_EQ(s[3].routine, "GaugeInstall");
    // A service called outside an update carries -1 as its update number, as this one from
    // GaugeInstall does.
    EXPECT_EQ(s[3].update, -1);
}

// The trim starts at 0. Row 1 is 450 away and fires, row 2 is only 100 from that firing and stays
// silent, and row 3 at 50 is 500 away and fires again. Firings are numbered by row from 0, buffers
// from 1.
TEST_F(PanelHostRun, SeesFiringsThroughTheModulesDirectSoundCalls)
{
    std::vector<std::string> trace;
    ASSERT_TRUE(host.Run(fourRows, Fast(&trace))) << testing::PrintToString(host.errors);
    EXPECT_EQ(host.firings, (std::vector<size_t>{1, 3}));
    EXPECT_EQ(trace, (std::vector<std::string>{
                         "install: tick 10, trim 0",
                         "fire: tick 11, trim 450 (update 1, buffer 1)",
                         "fire: tick 13, trim 50 (update 3, buffer 2)",
                         "kill: after 4 updates",
                     }));

    // GetStatus calls are left out, so the expected order does not depend on whether or how often
    // the module asks for a buffer's status.
    std::vector<SoundOp> ops;
    for (const SoundCall& c : host.sounds)
        if (c.op != SoundOp::GetStatus)
            ops.push_back(c.op);
    using enum SoundOp;
    // One device serves the whole run, while each firing has a buffer of its own, released before
    // the next is created. The device is released last, after both buffers.
    EXPECT_EQ(ops, (std::vector<SoundOp>{DirectSoundCreate, SetCooperativeLevel, CreateSoundBuffer, Lock, Unlock, Play,
                                         ReleaseBuffer, CreateSoundBuffer, Lock, Unlock, Play, ReleaseBuffer,
                                         ReleaseDevice}));
    ASSERT_GE(host.sounds.size(), 2u);
    // The window handed to SetCooperativeLevel must be the host's own main window.
    EXPECT_EQ(host.sounds[1].args[0], Address(HostMainWindow()));
    EXPECT_EQ(host.sounds[0].routine, "GaugeInstall");
    EXPECT_EQ(host.sounds.back().routine, "GaugeKill");
    EXPECT_EQ(host.buffersCreated, 2);
    EXPECT_EQ(host.liveBuffers, 0);
    EXPECT_EQ(host.liveDevices, 0);
}

// The trim stays at 0 in these rows, so no firing adds to the time measured. Unsigned subtraction
// keeps the elapsed time right even if GetTickCount wraps in between.
TEST_F(PanelHostRun, PacesUpdatesAtTheTickRateInRealTime)
{
    RunOptions options;
    options.realTime = true;
    DWORD start = GetTickCount();
    ASSERT_TRUE(host.Run({{0, 0}, {9, 0}, {18, 0}}, options));
    DWORD elapsed = GetTickCount() - start;
    // The floor lies 39 ms under the computed time because GetTickCount moves in steps of several
    // milliseconds.
    EXPECT_GE(elapsed, 950u);  // 18 ticks at 18.2 per second: 989 ms
    EXPECT_LT(elapsed, 10000u);  // paced, not stalled: a loaded machine may run late
}

// Install is called without Run, so no timeline row has supplied a value when the module reads a
// variable during its install. The read is answered with 0 and leaves a note; errors stays empty.
TEST_F(PanelHostRun, ReadsAVariableItWasNeverGivenAsZeroAndSaysSo)
{
    ASSERT_TRUE(host.Install());
    uint32_t trimVar = host.services[2].args[0];
    EXPECT_EQ(VariableValue(trimVar), 0.0);
    EXPECT_EQ(host.notes, std::vector<std::string>{"the host knows no variable with token 319; it reads 0"});
    EXPECT_TRUE(host.errors.empty());
}

// The refusal comes before the module is touched: not even ModuleInit has been called.
TEST_F(PanelHostRun, RefusesAnEmptyTimeline)
{
    EXPECT_FALSE(host.Run({}, Fast()));
    EXPECT_TRUE(host.routines.empty());
    EXPECT_EQ(host.errors, std::vector<std::string>{"Run: the timeline has no rows"});
}

// A plain test without the fixture, since it creates and destroys the window itself. The handle is
// kept in a local so that IsWindow can still be asked about it after HostMainWindow has gone back
// to null.
TEST(PanelHostWindow, IsTheSimulatorsMainWindowByClass)
{
    ASSERT_TRUE(HostCreateMainWindow());
    HWND window = HostMainWindow();
    EXPECT_EQ(FindWindowA("FS98MAIN", nullptr), window);
    HostDestroyMainWindow();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(HostMainWindow(), nullptr);
}

// The two texts differ when empty: an empty out checks nothing, because find of an empty string
// succeeds at 0, while an empty err demands a silent stderr.
struct ProgramCase {
    const char* name;
    std::string arguments;
    DWORD exitCode;
    const char* out;  // expected in stdout
    const char* err;  // expected in stderr; empty: stderr stays empty
};

// GoogleTest finds this by argument type and shows the case's name in its messages in place of the
// struct's raw bytes.
void PrintTo(const ProgramCase& c, std::ostream* os)
{
    *os << c.name;
}

class PanelHostProgram : public testing::TestWithParam<ProgramCase> {};

// The timelines and the simulator folder are made anew for each case, whether it uses them or not,
// so no case depends on another having run first.
TEST_P(PanelHostProgram, ExitsAndSaysWhatHappened)
{
    const ProgramCase& c = GetParam();
    std::ofstream("host_bad_timeline.csv") << "tick,trim\n0,0\n1,x\n";
    std::ofstream("host_good_timeline.csv") << "0,0\n1,500\n";
    // RealModuleWithDevice names this same folder in its arguments; the two spellings must stay
    // equal.
    const std::string sim = SimFolderWithSound("host_sim_with_device");
    Outcome o = RunProgram(c.arguments);
    RemoveFolderTree(sim);
    EXPECT_EQ(o.exitCode, c.exitCode) << o.out << o.err;
    EXPECT_NE(o.out.find(c.out), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("\nno sound device: "), std::string::npos) << o.out;
    if (*c.err)
        EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
    else
        EXPECT_EQ(o.err, "");
    // Refusals are one line, starting with the program's name.
    if (c.exitCode >= 2) {
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with test.
        EXPECT_EQ(o.err.rfind("panel_host: ", 0), 0u) << o.err;
        // The first line break must also be the last character. RunProgram has already removed the
        // carriage returns.
        EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
    }
}

const std::string well = Fake("fake_well");

// The rows also set out the exit codes: 0 for a run without errors, 1 for a module that
// misbehaved, 2 for arguments, a timeline or a folder that is refused, and 3 for a module that
// cannot be used. The names become part of the test names, so they must be unique and contain no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Runs, PanelHostProgram,
    testing::Values(
        ProgramCase{"Help", "--help", 0, "Usage: panel_host [options] MODULE", ""},
        ProgramCase{"NoModule", "--fast", 2, "", "panel_host: no module given (see --help)"},
        ProgramCase{"UnknownOption", "--slow " + well, 2, "", "panel_host: unknown option \"--slow\" (see --help)"},
        ProgramCase{"TimelineWithoutFile", well + " --timeline", 2, "",
                    "panel_host: --timeline needs a file (see --help)"},
        ProgramCase{"TwoModules", well + " " + well, 2, "", "one module only"},
        ProgramCase{"BadTimeline", "--fast --timeline host_bad_timeline.csv " + well, 2, "",
                    "panel_host: host_bad_timeline.csv:3: expected \"tick,trim\" with two numbers, found \"1,x\""},
        ProgramCase{"MissingTimeline", "--fast --timeline no_such.csv " + well, 2, "",
                    "panel_host: no_such.csv: cannot read the timeline file"},
        ProgramCase{"MissingFolder", "--fast --folder no_such_folder " + well, 2, "",
                    "panel_host: cannot enter the folder \"no_such_folder\""},
        ProgramCase{"MissingModule", "--fast no_such.gau", 3, "", "no_such.gau: no such file"},
        ProgramCase{"TextFile", "--fast " + Fake("not_a_gauge"), 3, "", "does not load as a library"},
        ProgramCase{"NoLinkage", "--fast " + Fake("fake_no_linkage"), 3, "", "no export named \"Linkage\""},
        // Module and timeline paths are taken before the program enters the folder.
        ProgramCase{"RelativePathsAndFolder",
                    "--fast --folder fake_gauges --timeline host_good_timeline.csv fake_gauges/fake_well.gau", 0,
                    "fake_gauges (it has no Sound folder)\n", ""},
        ProgramCase{"DefaultPilot", "--fast " + well, 0,
                    "fire: tick 18, trim 500 (update 18, buffer 1)\n", ""},
        // With a sound device, the real module's run ends with its summary; the
        // same run without one is in host_nodevice_tests.cpp.
        ProgramCase{"RealModuleWithDevice", "--fast --folder host_sim_with_device " + FromUnix(TRIM_MODULE_PATH), 0,
                    "\nsummary: 271 of 271 updates (ticks 0 to 270), 10 firings, ", ""},
        ProgramCase{"Unoffered", "--fast " + Fake("fake_update_unoffered"), 1, "summary: 1 of 271 updates",
                    "panel_host: error: GaugeUpdate called service 26, which this host does not offer"}),
    [](const testing::TestParamInfo<ProgramCase>& info) { return std::string(info.param.name); });

// Any file from an earlier run is deleted first, so the rows read back can only come from this
// one. They are compared exactly, so the written numbers must survive the trip through text.
TEST(PanelHostProgramTrace, WritesTheTimelineItFlies)
{
    DeleteFileA("host_written_timeline.csv");
    Outcome o = RunProgram("--fast --write-timeline host_written_timeline.csv " + well);
    ASSERT_EQ(o.exitCode, 0u) << o.out << o.err;
    std::vector<TimelineRow> written;
    std::string error;
    ASSERT_TRUE(ReadTimeline("host_written_timeline.csv", written, error)) << error;
    const std::vector<TimelineRow> flown = DefaultTimeline();
    ASSERT_EQ(written.size(), flown.size());
    for (size_t i = 0; i < flown.size(); ++i) {
        EXPECT_EQ(written[i].tick, flown[i].tick) << "row " << i;
        EXPECT_EQ(written[i].trim, flown[i].trim) << "row " << i;
    }
}

// Each line of output is reduced to the word before its first colon, and a line without a colon is
// kept whole. A stray or missing line therefore breaks the comparison: 3 opening lines, 15 firings
// and 2 closing lines.
TEST(PanelHostProgramTrace, ShowsInstallEachFiringKillAndSummary)
{
    Outcome o = RunProgram("--fast " + well);
    ASSERT_EQ(o.exitCode, 0u) << o.out << o.err;
    std::istringstream lines(o.out);
    std::vector<std::string> kinds;
    for (std::string line; std::getline(lines, line);)
        kinds.push_back(line.substr(0, line.find(':')));
    // The fake has no hold-off: every step of the pilot's rolls fires.
    std::vector<std::string> expected = {"folder", "module", "install"};
    expected.insert(expected.end(), 15, "fire");
    expected.insert(expected.end(), {"kill", "summary"});
    EXPECT_EQ(kinds, expected) << o.out;
    EXPECT_NE(o.out.find("summary: 271 of 271 updates (ticks 0 to 270), 15 firings, "), std::string::npos) << o.out;
    // One buffer for each of the 15 firings, and all of them released by the end.
    EXPECT_NE(o.out.find("15 buffers created, 0 devices and 0 buffers left unreleased"), std::string::npos) << o.out;
}

}  // namespace
